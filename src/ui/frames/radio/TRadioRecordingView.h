#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class TRadioPlayerPanel;
class TRadioSession;

// What the play panel shows about recording: "REC" with the time recorded so far, ticking once
// a second only while the session records, and the folder the files go to in the record
// button's tool tip and in a short message when recording starts.
class TRadioRecordingView : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // milliseconds, never going back

    static constexpr int cRecTimerMs = 1000;

    TRadioRecordingView(TRadioPlayerPanel* panel, TRadioSession* session,
                        QObject* parent = nullptr);

    // The time the mark counts from; a steady clock unless set.
    void SetClock(Clock clock) { FClock = std::move(clock); }
    QTimer& RecTimer() { return FRecTimer; }
    // The one-second tick: the mark shows the time recorded so far.
    void RecTimerTimer();

private:
    // The record button's tool tip names the folder the files go to now.
    void ShowFolder();
    void RecordingChanged(bool on);
    qint64 RecordedSeconds() const;

    TRadioPlayerPanel* FPanel;
    TRadioSession* FSession;
    Clock FClock;
    QTimer FRecTimer;
    qint64 FStartedMs = 0;
};
