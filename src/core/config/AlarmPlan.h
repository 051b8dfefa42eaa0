#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

class TIniFile;

// The listener's wake-up alarm as app.ini keeps it in [Alarm].
struct TAlarmPlan {
    bool Enabled = false;
    QTime Time = QTime(7, 0);
    // Bit 0 is Monday ... bit 6 is Sunday; none: rings once, at the next time of day.
    int Days = 0;
    QString StationUUID;
    QString StationName;
    QString StationUrl;
    // Where the volume starts, in percent; it rises to the listener's volume.
    int StartVolume = 20;
    // Keep the desktop from suspending while the alarm is set.
    bool KeepAwake = false;

    static constexpr int cAllDays = 0x7f;
    bool Once() const { return (Days & cAllDays) == 0; }
    bool RingsOn(Qt::DayOfWeek day) const { return Once() || (Days >> (int(day) - 1)) & 1; }
    bool HasStation() const { return !StationUrl.isEmpty(); }
    bool operator==(const TAlarmPlan&) const = default;
};

// The first moment after `now` (in now's time zone) that the plan rings; invalid when it is
// off, has no station or no valid time. On a day the clocks skip the time, it rings when the
// clocks go on; on a day they repeat it, at its first pass.
QDateTime NextAlarm(const TAlarmPlan& plan, const QDateTime& now);
// "Alarm: Mon 07:00" for the next ring, "Alarm: off" when none; the day name is the C locale's
// short name translated like the rest of the window.
QString NextAlarmText(const TAlarmPlan& plan, const QDateTime& now);

TAlarmPlan ReadAlarmPlan(const TIniFile& ini);
void WriteAlarmPlan(TIniFile& ini, const TAlarmPlan& plan);
