/*
 * Checks the rules behind an alarm plan: which moment comes next, how that moment is put into
 * words, and how the plan gets through the ini file. The current time is passed in as an argument,
 * so each case fixes its own "now" and no clock or event loop is needed. Times are built in one
 * fixed zone, which makes the daylight saving cases independent of the machine's own zone.
 */
#include "core/config/AlarmPlan.h"

#include "core/config/IniFile.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QTimeZone kBerlin("Europe/Berlin");

// Only the date and the time of day are taken from the parsed text; they are then read as Berlin
// wall-clock time.
QDateTime At(const char* text) {
    return QDateTime(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).date(),
                     QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).time(), kBerlin);
}

TAlarmPlan Plan(QTime time, int days) {
    TAlarmPlan plan;
    plan.Enabled = true;
    plan.Time = time;
    plan.Days = days;
    // A plan without a station address has no next ring, so the helper fills one in.
    plan.StationUrl = QStringLiteral("http://127.0.0.1:1/live");
    return plan;
}

// One bit for each day, from Monday as 1 to Sunday as 64; the weekdays are 1 + 2 + 4 + 8 + 16 =
// 31.
constexpr int kMon = 1, kWed = 4, kSat = 32, kSun = 64, kWeekdays = 31;

} // namespace

// 2026-03-29 is the Sunday Berlin's clocks jump from 02:00 to 03:00; 2026-10-25 the Sunday
// they fall back from 03:00 to 02:00. 2026-01-05 is a Monday.
TEST(AlarmPlan, NextRingFollowsDaysOnceMidnightAndDaylightSaving) {
    // An example of the day search: 2026-01-09 is a Friday, and at 08:00 its 07:00 ring is over.
    // Saturday (32) and Sunday (64) are not in 31, so Monday the 12th is next.
    const struct {
        const char* what;
        TAlarmPlan plan;
        const char* now;
        const char* next; // nullptr: none
        // Berlin's distance from UTC at the ring: 1 in winter, 2 in summer.
        int offsetHours;
    } cases[] = {
        {"later today", Plan({7, 0}, kWeekdays), "2026-01-05T06:59:00", "2026-01-05T07:00:00", 1},
        {"the minute itself has passed", Plan({7, 0}, kWeekdays), "2026-01-05T07:00:00",
         "2026-01-06T07:00:00", 1},
        {"weekdays skip the weekend", Plan({7, 0}, kWeekdays), "2026-01-09T08:00:00",
         "2026-01-12T07:00:00", 1},
        {"one day a week", Plan({7, 0}, kWed), "2026-01-07T07:30:00", "2026-01-14T07:00:00", 1},
        {"across midnight", Plan({0, 15}, kSat | kSun), "2026-01-09T23:50:00",
         "2026-01-10T00:15:00", 1},
        {"once, still today", Plan({22, 0}, 0), "2026-01-05T21:00:00", "2026-01-05T22:00:00", 1},
        {"once, tomorrow", Plan({6, 30}, 0), "2026-01-05T21:00:00", "2026-01-06T06:30:00", 1},
        {"a skipped hour rings when the clocks go on", Plan({2, 30}, kSun), "2026-03-29T01:00:00",
         "2026-03-29T03:00:00", 2},
        {"summer time starts overnight", Plan({7, 0}, kSun), "2026-03-28T22:00:00",
         "2026-03-29T07:00:00", 2},
        {"winter time starts overnight", Plan({7, 0}, kSun), "2026-10-24T22:00:00",
         "2026-10-25T07:00:00", 1},
        {"off",
         [] {
             auto p = Plan({7, 0}, kMon);
             // The plan is complete apart from the switch, so only that can suppress the ring.
             p.Enabled = false;
             return p;
         }(),
         "2026-01-05T06:00:00", nullptr, 0},
        {"no station",
         [] {
             auto p = Plan({7, 0}, kMon);
             p.StationUrl.clear();
             return p;
         }(),
         "2026-01-05T06:00:00", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDateTime next = NextAlarm(c.plan, At(c.now));
        if (!c.next) {
            EXPECT_FALSE(next.isValid());
            continue;
        }
        ASSERT_TRUE(next.isValid());
        EXPECT_EQ(next, At(c.next)) << next.toString(Qt::ISODate).toStdString();
        // Comparing two QDateTime values compares instants, which says nothing about the zone the
        // result is expressed in. The offset checks that too: the ring moved from 02:30 to 03:00
        // must already be in summer time, 2 * 3600 seconds ahead.
        EXPECT_EQ(next.offsetFromUtc(), c.offsetHours * 3600);
    }
}

TEST(AlarmPlan, TextNamesTheDayAndTimeOfTheNextRing) {
    // 2026-01-04 is a Sunday, so the Monday alarm is the next day's. In the case below it is
    // Monday noon, 07:05 has passed, and a plan without days moves on to Tuesday.
    EXPECT_EQ(NextAlarmText(Plan({7, 0}, kMon), At("2026-01-04T12:00:00")),
              QStringLiteral("Alarm: Mon 07:00"));
    EXPECT_EQ(NextAlarmText(Plan({7, 5}, 0), At("2026-01-05T12:00:00")),
              QStringLiteral("Alarm: Tue 07:05"));
    TAlarmPlan off = Plan({7, 0}, kMon);
    off.Enabled = false;
    EXPECT_EQ(NextAlarmText(off, At("2026-01-04T12:00:00")), QStringLiteral("Alarm: off"));
}

TEST(AlarmPlan, SurvivesTheIniFileAndBadValuesFallBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.ini"));
    TAlarmPlan plan = Plan({6, 45}, kWeekdays);
    plan.StationUUID = QStringLiteral("uuid-1");
    // The name holds characters that have a meaning in ini files: the equals sign, the semicolon
    // and the brackets.
    plan.StationName = QStringLiteral("Radio = One; [x]");
    plan.StartVolume = 35;
    plan.KeepAwake = true;
    {
        // The file does not exist yet, and loading it must still succeed. The scope ends before
        // the second object reads the path, so the plan compared below comes from the disk.
        TIniFile ini;
        ASSERT_TRUE(ini.Load(path));
        WriteAlarmPlan(ini, plan);
        ASSERT_TRUE(ini.SaveAs(path));
    }
    TIniFile read;
    ASSERT_TRUE(read.Load(path));
    EXPECT_EQ(ReadAlarmPlan(read), plan);

    // These values are changed only in memory and read back from the same object.
    read.WriteString(QStringLiteral("Alarm"), QStringLiteral("Time"), QStringLiteral("25:99"));
    read.WriteInteger(QStringLiteral("Alarm"), QStringLiteral("StartVolume"), 400);
    read.WriteInteger(QStringLiteral("Alarm"), QStringLiteral("Days"), 0xfff);
    const TAlarmPlan bad = ReadAlarmPlan(read);
    // Each bad value is handled by itself: the impossible time becomes 07:00, 400 percent is cut
    // to 100, and the bits beyond the seven days are dropped.
    EXPECT_EQ(bad.Time, QTime(7, 0));
    EXPECT_EQ(bad.StartVolume, 100);
    EXPECT_EQ(bad.Days, TAlarmPlan::cAllDays);
}
