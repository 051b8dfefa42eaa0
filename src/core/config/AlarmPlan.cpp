/*
 * Works out when the alarm rings next, words that for display, and loads and stores the plan in
 * the ini file's Alarm section. NextAlarm is a pure calculation from the plan and the given
 * moment, and NextAlarmText builds on it, so the two agree. ReadAlarmPlan and WriteAlarmPlan share
 * their key names and the HH:mm time format, which must change together.
 */
#include "core/config/AlarmPlan.h"

#include "core/config/IniFile.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Alarm");

// One day ahead of `date` at `time`; a time the clocks skip that day moves past the gap.
QDateTime AtTime(const QDate& date, const QTime& time, const QTimeZone& zone) {
    // If 02:00 to 03:00 is skipped and the alarm is set to 02:30, the loop stops after 30 steps at
    // 03:00. With nothing valid within 180 minutes the result stays invalid and NextAlarm passes
    // over that day.
    QDateTime at(date, time, zone);
    if (!at.isValid()) // within a skipped hour: the first valid minute after it
        for (int minutes = 1; minutes <= 180 && !at.isValid(); ++minutes)
            at = QDateTime(date, time.addSecs(60 * minutes), zone);
    return at;
}

QString DayName(Qt::DayOfWeek day) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Alarm", "Mon"), QT_TRANSLATE_NOOP("Alarm", "Tue"),
        QT_TRANSLATE_NOOP("Alarm", "Wed"), QT_TRANSLATE_NOOP("Alarm", "Thu"),
        QT_TRANSLATE_NOOP("Alarm", "Fri"), QT_TRANSLATE_NOOP("Alarm", "Sat"),
        QT_TRANSLATE_NOOP("Alarm", "Sun")};
    // Qt counts Monday as 1 and Sunday as 7, so the table must start with Monday.
    return QCoreApplication::translate("Alarm", names[int(day) - 1]);
}

} // namespace

QDateTime NextAlarm(const TAlarmPlan& plan, const QDateTime& now) {
    if (!plan.Enabled || !plan.HasStation() || !plan.Time.isValid() || !now.isValid())
        return {};
    const QTimeZone zone = now.timeZone();
    const QDate today = now.date();
    // Eight days, today included: a Monday alarm at 07:00, asked about on Monday at 08:00, is
    // found at ahead = 7.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        const QDate date = today.addDays(ahead);
        if (!plan.RingsOn(Qt::DayOfWeek(date.dayOfWeek())))
            continue;
        const QDateTime at = AtTime(date, plan.Time, zone);
        // Strictly later, so asking at the very minute it rings gives the following occurrence,
        // not the same one again.
        if (at.isValid() && at > now)
            return at;
    }
    return {};
}

QString NextAlarmText(const TAlarmPlan& plan, const QDateTime& now) {
    const QDateTime next = NextAlarm(plan, now);
    if (!next.isValid())
        return QCoreApplication::translate("Alarm", "Alarm: off");
    return QCoreApplication::translate("Alarm", "Alarm: %1 %2")
        .arg(DayName(Qt::DayOfWeek(next.date().dayOfWeek())), next.time().toString(u"HH:mm"));
}

TAlarmPlan ReadAlarmPlan(const TIniFile& ini) {
    TAlarmPlan plan;
    plan.Enabled = ini.ReadBool(kSection, QStringLiteral("Enabled"), false);
    const QTime time =
        QTime::fromString(ini.ReadString(kSection, QStringLiteral("Time"), {}), u"HH:mm");
    // A missing or unreadable time leaves the plan's default in place.
    if (time.isValid())
        plan.Time = time;
    // Stray bits beyond the weekdays are masked off, and the volume below is clamped, so a
    // hand-edited 150 loads as 100.
    plan.Days = ini.ReadInteger(kSection, QStringLiteral("Days"), 0) & TAlarmPlan::cAllDays;
    plan.StationUUID = ini.ReadString(kSection, QStringLiteral("StationUUID"), {});
    plan.StationName = ini.ReadString(kSection, QStringLiteral("StationName"), {});
    plan.StationUrl = ini.ReadString(kSection, QStringLiteral("StationUrl"), {});
    plan.StartVolume =
        std::clamp(ini.ReadInteger(kSection, QStringLiteral("StartVolume"), 20), 0, 100);
    plan.KeepAwake = ini.ReadBool(kSection, QStringLiteral("KeepAwake"), false);
    return plan;
}

void WriteAlarmPlan(TIniFile& ini, const TAlarmPlan& plan) {
    ini.WriteBool(kSection, QStringLiteral("Enabled"), plan.Enabled);
    // Seconds are dropped. An invalid time is written as empty text, which reads back as the
    // default.
    ini.WriteString(kSection, QStringLiteral("Time"), plan.Time.toString(u"HH:mm"));
    ini.WriteInteger(kSection, QStringLiteral("Days"), plan.Days & TAlarmPlan::cAllDays);
    ini.WriteString(kSection, QStringLiteral("StationUUID"), plan.StationUUID);
    ini.WriteString(kSection, QStringLiteral("StationName"), plan.StationName);
    ini.WriteString(kSection, QStringLiteral("StationUrl"), plan.StationUrl);
    ini.WriteInteger(kSection, QStringLiteral("StartVolume"), plan.StartVolume);
    ini.WriteBool(kSection, QStringLiteral("KeepAwake"), plan.KeepAwake);
}
