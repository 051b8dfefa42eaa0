// Keys and the mouse back button of the main window.
#include "core/log/VyrDebug.h"
#include "ui/KeyActions.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>

namespace {
TFrameBase* AsFrame(QWidget* w) {
    return qobject_cast<TFrameBase*>(w);
}
} // namespace

void TfrmMain::keyPressEvent(QKeyEvent* e) {
    // A press that a control used up (the station list's arrows) never arrives here, so its
    // release must not act a second time.
    FPressesSeen.insert(e->key());
    if (FormKeyDown(e->key(), e->modifiers()))
        e->accept();
    else
        QMainWindow::keyPressEvent(e);
}

void TfrmMain::keyReleaseEvent(QKeyEvent* e) {
    const bool pressSeen = FPressesSeen.remove(e->key());
    if (pressSeen && !e->isAutoRepeat() && FormKeyUp(e->key()))
        e->accept();
    else
        QMainWindow::keyReleaseEvent(e);
}

bool TfrmMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    LogPair(this, "KeyDown", QString::number(key));
    const TKeyAction action = KeyActionOf(key);
    TFrameBase* results = AsFrame(FrameStand().Frame(TFrameSlot::SearchResults));
    if (action == TKeyAction::Home) {
        // Where the listener starts stations (the radio screen, the search results over it),
        // Escape first takes back a start that is still connecting.
        const bool startsHere = FrameVisible(TFrameSlot::SearchResults) || !OtherFrameVis();
        if (startsHere && FrameVisible(TFrameSlot::Radio) && GetFS_Radio()->CancelStart())
            return true;
        Log(this, "BtnHomeClick by ESC");
        // An open inner panel (an input over a list) closes first; the screen stays.
        for (TFrameSlot slot : {TFrameSlot::SearchResults, TFrameSlot::RadioCat})
            if (FrameVisible(slot) && AsFrame(FrameStand().Frame(slot))->CloseInnerPanel())
                return true;
        BtnHomeClick();
        return true;
    }
    if (FrameVisible(TFrameSlot::SearchResults))
        return results->FrameKeyDown(key, modifiers);
    TFrameBase* catEdit = AsFrame(FrameStand().Frame(TFrameSlot::RadioCat));
    if (FrameVisible(TFrameSlot::RadioCat) && catEdit->TakesKeys())
        return catEdit->FrameKeyDown(key, modifiers);
    // Pause and jumps of the playing station on the radio screen; the release of a Shift+arrow
    // that jumped changes no category.
    if (!OtherFrameVis() && FrameVisible(TFrameSlot::Radio) &&
        GetFS_Radio()->ShiftKey(key, modifiers)) {
        FPressesSeen.remove(key);
        return true;
    }
    // Media keys reach the radio screen when nothing lies over it.
    if (IsMediaAction(action) && !OtherFrameVis() && FrameVisible(TFrameSlot::Radio))
        return GetFS_Radio()->FrameKeyDown(key, modifiers);
    return false;
}

bool TfrmMain::FormKeyUp(int key) {
    const TKeyAction action = KeyActionOf(key);
    if (action == TKeyAction::CloseApp) {
        AskToClose();
        return true;
    }
    if (action != TKeyAction::PreviousCategory && action != TKeyAction::NextCategory)
        return false;
    if (OtherFrameVis() || !FrameVisible(TFrameSlot::Radio))
        return false;
    GetFS_Radio()->StepCategory(action == TKeyAction::PreviousCategory ? -1 : 1);
    return true;
}

void TfrmMain::AskToClose() {
    auto* box =
        new QMessageBox(QMessageBox::Question, Cfg().Name(), tr("Close %1?").arg(Cfg().Name()),
                        QMessageBox::Yes | QMessageBox::Cancel, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this](int r) {
        if (r == QMessageBox::Yes)
            close();
    });
    box->open();
}

bool TfrmMain::eventFilter(QObject* obj, QEvent* e) {
    if (obj == this && e->type() == QEvent::Paint && !FIconGiven) {
        // The system draws the icon at four sizes from its SVG: after the first frame, not
        // before it. The application gets it too, for its dialogs; the window takes its own
        // first, so that it is drawn once. The start's network work waits for that frame too.
        FIconGiven = true;
        QTimer::singleShot(0, this, [this] {
            const QIcon icon(QStringLiteral(":/icons/app.svg"));
            setWindowIcon(icon);
            QApplication::setWindowIcon(icon);
            FStart->FirstFrameShown();
        });
    }
    if (e->type() == QEvent::MouseButtonPress && obj->isWidgetType()) {
        auto* me = static_cast<QMouseEvent*>(e);
        QWidget* w = static_cast<QWidget*>(obj);
        if (me->button() == Qt::BackButton && w->window() == this) {
            BtnBackClick(); // the mouse's back button is this desktop's back gesture
            return true;
        }
        if (me->button() == Qt::LeftButton && obj == TitleImage) {
            TitleImageClick();
            return true;
        }
    }
    if (obj == LayoutFrame && e->type() == QEvent::Resize) {
        // Full-size frames follow the client area; the overlays follow the radio screen's lists
        // (the navigator).
        for (TFrameSlot s : {TFrameSlot::Home, TFrameSlot::Radio, TFrameSlot::Welcome,
                             TFrameSlot::Login, TFrameSlot::RadioWizard, TFrameSlot::Settings,
                             TFrameSlot::About, TFrameSlot::Alarm, TFrameSlot::Debug})
            if (QWidget* f = FrameStand().Frame(s))
                f->setGeometry(LayoutFrame->rect());
    }
    return QMainWindow::eventFilter(obj, e);
}
