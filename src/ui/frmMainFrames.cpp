// The frames the window itself provides, and drops onto it.
#include "core/log/VyrDebug.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioFrameFactory.h"
#include "ui/frmMain.h"

#include <QDragEnterEvent>
#include <QDropEvent>

// The lambdas keep a pointer to this window and build each frame as a child of the widget p they
// are given.
void TfrmMain::RegisterFrames() {
    FFrameStand->SetFactory(TFrameSlot::Home,
                            [this](QWidget* p) { return new TFrameHome(FSkin.ColAccent, p); });
    FFrameStand->SetFactory(TFrameSlot::Radio, [this](QWidget* p) -> QWidget* {
        // A creator supplied in FServices takes precedence; without one the radio slot still gets
        // a standalone frame.
        if (FServices.CreateRadioFrame)
            return FServices.CreateRadioFrame(p);
        return CreateStandaloneRadioFrame(p, {});
    });
}

TFrameHome* TfrmMain::GetFS_Home() {
    return static_cast<TFrameHome*>(FFrameStand->Get(TFrameSlot::Home));
}

// The cast is unchecked, so whatever creates the radio frame must return a TFrameRadio.
TFrameRadio* TfrmMain::GetFS_Radio() {
    return static_cast<TFrameRadio*>(FFrameStand->Get(TFrameSlot::Radio));
}

void TfrmMain::DragDrop(const QObject* source) {
    LogPair(this, "DragDrop",
            "Source = " + (source ? QString(source->metaObject()->className()) : QString("nil")));
    // The source matters for the log alone; station positions are updated whichever widget was
    // dropped.
    GetFS_Radio()->StationsUpdatePos();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* e) {
    // Qt gives a null source for drags from other applications, so those are not accepted.
    if (e->source())
        e->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* e) {
    DragDrop(e->source());
    e->acceptProposedAction();
}
