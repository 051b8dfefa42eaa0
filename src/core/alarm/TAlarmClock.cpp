/*
 * Polls a clock against the next due time and, once it has come, reschedules first and then starts
 * the session at a low volume. One timer polls, one raises the volume, and a single-shot one swaps
 * a station that is not playing for the chime. Playback changes come back from the same session
 * the alarm drives, so FStartingAlarm masks those reported while the alarm itself is inside Play.
 * A snooze time, while set, takes the place of the plan's next time.
 */
#include "core/alarm/TAlarmClock.h"

#include "core/alarm/AlarmTone.h"
#include "core/session/TRadioSession.h"

#include <algorithm>
#include <cmath>

TAlarmClock::TAlarmClock(TRadioSession& session, QObject* parent)
    : QObject(parent), FSession(session), FTone(new TAlarmToneServer(this)),
      FClock([] { return QDateTime::currentDateTime(); }) {
    FCheckTimer.setObjectName(QStringLiteral("AlarmCheck"));
    connect(&FCheckTimer, &QTimer::timeout, this, &TAlarmClock::Check);
    FGraceTimer.setSingleShot(true);
    connect(&FGraceTimer, &QTimer::timeout, this, [this] {
        if (FRinging && !FPlaysChime && FSession.State() != IStreamPlayer::EState::Playing)
            PlayChime();
    });
    connect(&FRampTimer, &QTimer::timeout, this, &TAlarmClock::RampStep);
    connect(&FSession, &TRadioSession::PlaybackChanged, this,
            [this](IStreamPlayer::EState state, const TStationRec&) { OnPlayback(state); });
}

TAlarmClock::~TAlarmClock() = default;

void TAlarmClock::SetClock(TClock clock) {
    FClock = std::move(clock);
    Schedule(Now());
}

QDateTime TAlarmClock::Now() const {
    return FClock();
}

void TAlarmClock::SetPlan(const TAlarmPlan& plan) {
    FPlan = plan;
    FSnoozeUntil = {};
    Schedule(Now());
}

void TAlarmClock::Schedule(const QDateTime& from) {
    FNext = NextAlarm(FPlan, from);
    // A snooze keeps the check timer running even when the plan itself has no further ring.
    if (FNext.isValid() || FSnoozeUntil.isValid())
        FCheckTimer.start(FTimings.CheckMs);
    else
        FCheckTimer.stop();
    Q_EMIT NextChanged();
}

QDateTime TAlarmClock::Next() const {
    return FSnoozeUntil.isValid() ? FSnoozeUntil : FNext;
}

QString TAlarmClock::NextText() const {
    if (FSnoozeUntil.isValid())
        return tr("Alarm: snoozed until %1").arg(FSnoozeUntil.time().toString(u"HH:mm"));
    return NextAlarmText(FPlan, Now());
}

void TAlarmClock::Check() {
    const QDateTime now = Now();
    const QDateTime due = Next();
    if (!due.isValid() || now < due)
        return;
    // With LateMinutes at 60, an alarm due at 07:00 still rings at 08:00:00 and is skipped from
    // 08:00:01.
    const bool missed = due.secsTo(now) > qint64(FTimings.LateMinutes) * 60;
    const bool snoozed = FSnoozeUntil.isValid();
    FSnoozeUntil = {};
    if (!snoozed && FPlan.Once()) {
        FPlan.Enabled = false;
        Q_EMIT OnceRang();
    }
    Schedule(now);
    if (!missed)
        Ring();
}

void TAlarmClock::Ring() {
    if (!FPlan.HasStation())
        return;
    // The listener's volume, not whatever a ramp left behind when it rings again.
    if (!FRinging)
        FTargetVolume = FSession.Volume();
    // The start never lies above the target, so the ramp cannot fall: a listener at 0.1 with a 20
    // percent start begins at 0.1.
    FStartVolume = std::min(FTargetVolume, FPlan.StartVolume / 100.0);
    FRinging = true;
    FPlaysChime = false;
    FRampDoneMs = 0;
    FRampVolume = FStartVolume;
    FSession.SetVolume(FStartVolume);
    TStationRec station;
    station.UUID = FPlan.StationUUID;
    station.Name = FPlan.StationName;
    // A Stopped reported while Play replaces the current stream would otherwise count as the
    // listener ending the alarm.
    FStartingAlarm = true;
    FSession.Play(station, FPlan.StationUrl);
    FStartingAlarm = false;
    FGraceTimer.start(FTimings.GraceMs);
    FRampTimer.start(FTimings.RampStepMs);
    Q_EMIT RingingChanged(true);
}

void TAlarmClock::OnPlayback(IStreamPlayer::EState state) {
    if (!FRinging || FStartingAlarm)
        return;
    if (state == IStreamPlayer::EState::Failed && !FPlaysChime) {
        PlayChime(); // a dead station wakes nobody: no need to wait out the grace time
    } else if (state == IStreamPlayer::EState::Stopped) {
        // The listener stopped it from elsewhere (the window, a media key): the alarm is over.
        EndRinging();
    }
}

void TAlarmClock::PlayChime() {
    const QString url = FTone->Url();
    if (url.isEmpty())
        return;
    // Set before Play, so a chime that fails does not make OnPlayback start it again.
    FPlaysChime = true;
    FGraceTimer.stop();
    TStationRec chime;
    chime.Name = tr("Alarm");
    FStartingAlarm = true;
    FSession.Play(chime, url);
    FStartingAlarm = false;
    Q_EMIT RingingChanged(true);
}

void TAlarmClock::RampStep() {
    // The listener set a volume of their own meanwhile: theirs holds, the ramp ends.
    if (std::abs(FSession.Volume() - FRampVolume) > 0.005) {
        // Adopted as the target so that EndRinging puts back this volume and not the one from
        // before the alarm.
        FTargetVolume = FSession.Volume();
        FRampTimer.stop();
        return;
    }
    FRampDoneMs += FTimings.RampStepMs;
    const double part = std::min(1.0, double(FRampDoneMs) / std::max(1, FTimings.RampMs));
    // From 0.2 to 1.0 over 60000 ms, 15 steps of 1000 ms give part 0.25 and volume 0.4.
    FRampVolume = FStartVolume + (FTargetVolume - FStartVolume) * part;
    FSession.SetVolume(FRampVolume);
    if (part >= 1.0)
        FRampTimer.stop();
}

void TAlarmClock::Snooze() {
    if (!FRinging)
        return;
    FSnoozeUntil = Now().addSecs(qint64(FTimings.SnoozeMinutes) * 60);
    EndRinging();
    Schedule(Now());
}

void TAlarmClock::Stop() {
    if (FRinging)
        EndRinging();
}

void TAlarmClock::EndRinging() {
    // Cleared before the session stops, so the resulting Stopped does not lead back in here
    // through OnPlayback.
    FRinging = false;
    FPlaysChime = false;
    FGraceTimer.stop();
    FRampTimer.stop();
    FStartingAlarm = true;
    FSession.Stop();
    FStartingAlarm = false;
    // Restored only after the stop, so the quiet ramp does not jump to full volume while still
    // sounding.
    FSession.SetVolume(FTargetVolume);
    Q_EMIT RingingChanged(false);
}
