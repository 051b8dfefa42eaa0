#include "ui/frames/radio/TRadioRecordingView.h"

#include "core/session/TRadioSession.h"
#include "ui/frames/radio/RadioSeams.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"

#include <QElapsedTimer>
#include <QToolButton>

namespace {

TRadioRecordingView::Clock SteadyClock() {
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

} // namespace

TRadioRecordingView::TRadioRecordingView(TRadioPlayerPanel* panel, TRadioSession* session,
                                         QObject* parent)
    : QObject(parent), FPanel(panel), FSession(session), FClock(SteadyClock()) {
    FRecTimer.setInterval(cRecTimerMs);
    connect(&FRecTimer, &QTimer::timeout, this, &TRadioRecordingView::RecTimerTimer);
    connect(FSession, &TRadioSession::RecordingChanged, this,
            &TRadioRecordingView::RecordingChanged);
    // The folder is a setting that may change at any time.
    connect(FSession, &TRadioSession::RecordFolderChanged, this, &TRadioRecordingView::ShowFolder);
    FPanel->ShowRecording(FSession->Recording(), 0);
    ShowFolder();
}

void TRadioRecordingView::ShowFolder() {
    FPanel->SetRecordFolder(FSession->RecordingFolder(), FSession->Recording());
}

void TRadioRecordingView::RecordingChanged(bool on) {
    ShowFolder();
    if (!on) {
        FRecTimer.stop();
        FPanel->ShowRecording(false);
        return;
    }
    FStartedMs = FClock();
    FPanel->ShowRecording(true, 0);
    // The mark and the record button name the folder in their tool tips: a message box at
    // every start, even one from the desktop's media controls, would stand in the way.
    FRecTimer.start();
}

qint64 TRadioRecordingView::RecordedSeconds() const {
    return (FClock() - FStartedMs) / 1000;
}

void TRadioRecordingView::RecTimerTimer() {
    if (!FSession->Recording()) {
        FRecTimer.stop();
        FPanel->ShowRecording(false);
        return;
    }
    FPanel->ShowRecording(true, RecordedSeconds());
}
