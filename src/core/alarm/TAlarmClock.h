#pragma once

#include "core/config/AlarmPlan.h"
#include "core/player/IStreamPlayer.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

class TRadioSession;
class TAlarmToneServer;

// Wakes the listener: at the plan's time it starts the plan's station through the radio
// session, whichever window or tray runs it, with the volume rising from the plan's start
// volume to the listener's own. A station that does not play within the grace time gives way
// to the built-in chime, so the listener wakes either way. While it rings the listener snoozes
// it (it rings again ten minutes on) or stops it. Lives on the UI thread.
class TAlarmClock : public QObject {
    Q_OBJECT
public:
    using TClock = std::function<QDateTime()>;
    struct TTimings {
        int CheckMs = 1000; // how often the clock is read
        int RampMs = 60000; // start volume to the listener's volume
        int RampStepMs = 1000;
        int GraceMs = 20000; // the station's time to play before the chime
        int SnoozeMinutes = 10;
        int LateMinutes = 60; // a ring missed by more (the machine slept) is skipped
    };

    explicit TAlarmClock(TRadioSession& session, QObject* parent = nullptr);
    ~TAlarmClock() override;

    // The time source; the system clock unless a test sets one.
    void SetClock(TClock clock);
    void SetTimings(const TTimings& timings) { FTimings = timings; }
    const TTimings& Timings() const { return FTimings; }

    void SetPlan(const TAlarmPlan& plan);
    const TAlarmPlan& Plan() const { return FPlan; }
    // The next ring: a snooze's, else the plan's; invalid when none.
    QDateTime Next() const;
    QString NextText() const;

    bool Ringing() const { return FRinging; }
    // The chime plays because the station did not.
    bool PlaysChime() const { return FPlaysChime; }
    // Rings now, as if the time had come.
    void Ring();
    // Quiet now, again SnoozeMinutes from now.
    void Snooze();
    // Ends the ringing; the plan's next time stays.
    void Stop();
    // Reads the clock: rings when the time came. The check timer calls it.
    void Check();

Q_SIGNALS:
    void RingingChanged(bool ringing);
    // The next ring moved (a new plan, a ring done, a snooze).
    void NextChanged();
    // A plan for one ring rang; the owner switches the stored plan off.
    void OnceRang();

private:
    QDateTime Now() const;
    void Schedule(const QDateTime& from);
    void OnPlayback(IStreamPlayer::EState state);
    void RampStep();
    void PlayChime();
    void EndRinging();

    TRadioSession& FSession;
    TAlarmToneServer* FTone;
    TClock FClock;
    TTimings FTimings;
    TAlarmPlan FPlan;
    QDateTime FNext;
    QDateTime FSnoozeUntil;
    bool FRinging = false;
    bool FPlaysChime = false;
    bool FStartingAlarm = false;
    double FTargetVolume = 1.0;
    double FStartVolume = 0.2;
    double FRampVolume = 0.2; // what the ramp set last
    int FRampDoneMs = 0;
    QTimer FCheckTimer;
    QTimer FGraceTimer;
    QTimer FRampTimer;
};
