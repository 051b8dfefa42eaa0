/*
 * Runs the alarm clock on a working radio session and a stream host on the loopback, and checks
 * when it rings, what then plays and how the volume moves. The clock takes its time from a field
 * of the fixture, so a test moves that field and then turns the event loop until the clock's
 * periodic check notices. A ring starts the plan's station in the session, or the chime if the
 * station fails; stopping or snoozing ends playback. A plan has to be set before a test rings or
 * moves the time.
 */
#include "FakeStreamHost.h"
#include "core/alarm/TAlarmClock.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using EState = IStreamPlayer::EState;

// The real session on the real engine (no sound device), an alarm clock whose time the test
// sets, and a station on the loopback.
class AlarmClock : public ::testing::Test {
protected:
    AlarmClock() {
        fakes::FakeStreamHost::Route live;
        live.body = fakes::TestToneMp3();
        live.bytesPerSecond = 32000;
        Server.Add("/live", live);
        Session.SetRetryPauses({});
        // This is the listener's own volume, and so the level at which the rise has to end.
        Session.SetVolume(0.8);
        Clock.SetClock([this] { return Now; });
        // Short timings keep the tests quick: the time is looked at every 10 ms, and a rise of 400
        // ms in steps of 50 ms has about eight steps.
        TAlarmClock::TTimings timings;
        timings.CheckMs = 10;
        timings.RampMs = 400;
        timings.RampStepMs = 50;
        timings.GraceMs = 3000;
        Clock.SetTimings(timings);
    }
    // The player is built here and not in the constructor because gtest's ASSERT macros cannot be
    // used in a constructor.
    void SetUp() override { ASSERT_NE(Session.RebuildPlayer(), nullptr); }
    TAlarmPlan Plan(const QString& url) const {
        TAlarmPlan plan;
        plan.Enabled = true;
        plan.Time = QTime(7, 0);
        // All seven day bits are set, so the alarm repeats daily.
        plan.Days = 0x7f;
        plan.StationUUID = QStringLiteral("uuid-live");
        plan.StationName = QStringLiteral("Morning FM");
        plan.StationUrl = url;
        // A percentage: 10 here is a session volume of 0.1.
        plan.StartVolume = 10;
        return plan;
    }
    bool WaitPlaying() {
        return QTest::qWaitFor([&] { return Session.State() == EState::Playing; }, 15000);
    }
    // The state Playing does not prove that there is sound. This waits for a sample beyond 500 in
    // either direction, out of a 16-bit range of about 32767, which silence never reaches.
    bool WaitHeard() {
        return QTest::qWaitFor(
            [&] {
                const auto level = Session.LevelData();
                return std::any_of(level.begin(), level.end(),
                                   [](qint16 s) { return s > 500 || s < -500; });
            },
            15000);
    }

    fakes::FakeStreamHost Server;
    TRadioSession Session{{[]() -> std::unique_ptr<IStreamPlayer> {
                               return std::make_unique<StreamPlayer>(QStringLiteral("null"));
                           },
                           {},
                           {},
                           {}}};
    // Declared after the session it refers to, so it is destroyed before it.
    TAlarmClock Clock{Session};
    // A Monday, ten seconds before the plan's 07:00.
    QDateTime Now = QDateTime(QDate(2026, 1, 5), QTime(6, 59, 50));
};

} // namespace

TEST_F(AlarmClock, TheStationPlaysAtTheTimeWithTheVolumeRisingToTheListeners) {
    Clock.SetPlan(Plan(Server.Url("/live")));
    QSignalSpy volumes(&Session, &TRadioSession::VolumeChanged);
    // Long enough for several checks at 06:59:50, so an alarm that rang early would show.
    QTest::qWait(100);
    EXPECT_EQ(Session.State(), EState::Stopped);
    EXPECT_FALSE(Clock.Ringing());

    Now = Now.addSecs(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Clock.Ringing(); }, 2000));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Session.Station().UUID, QStringLiteral("uuid-live"));
    EXPECT_EQ(Session.Url(), Server.Url("/live"));
    EXPECT_FALSE(Clock.PlaysChime());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Session.Volume() >= 0.8; }, 5000));
    ASSERT_GE(volumes.size(), 3);
    // The first change must be the jump down to the start volume, before the listener hears
    // anything louder.
    EXPECT_DOUBLE_EQ(volumes.first().first().toDouble(), 0.1);
    EXPECT_EQ(Clock.Next(), QDateTime(QDate(2026, 1, 6), QTime(7, 0)));

    Clock.Stop();
    EXPECT_EQ(Session.State(), EState::Stopped);
    EXPECT_DOUBLE_EQ(Session.Volume(), 0.8);

    // A volume the listener sets while it rises is theirs: the ramp stops and leaves it.
    Clock.Ring();
    // Above 0.15 the volume has left its start of 0.1, so the rise is under way when the listener
    // steps in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Session.Volume() > 0.15; }, 5000));
    Session.SetVolume(0.5);
    // Longer than the whole rise of 400 ms, so a rise still running would have overwritten the 0.5
    // by now.
    QTest::qWait(600);
    EXPECT_DOUBLE_EQ(Session.Volume(), 0.5);
    Clock.Stop();
    EXPECT_DOUBLE_EQ(Session.Volume(), 0.5);
}

// A station that refuses or never answers still wakes the listener: the built-in chime plays
// through the same session, and is heard.
TEST_F(AlarmClock, ADeadStationGivesTheChime) {
    // The address comes from a function because the silent route is added to the server only when
    // its turn comes.
    const struct {
        const char* what;
        std::function<QString()> url;
    } cases[] = {
        {"refused", [] { return QStringLiteral("http://127.0.0.1:1/gone"); }},
        {"silent",
         [this] {
             fakes::FakeStreamHost::Route silent;
             silent.hang = true;
             Server.Add("/silent", silent);
             return Server.Url("/silent");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the chime of the row before, so that PlaysChime below can only be true because of
        // this row.
        Clock.Stop();
        Clock.SetPlan(Plan(c.url()));
        // Rings at once, whatever the clock's time is.
        Clock.Ring();
        // The limit leaves room for the full grace time of 3000 ms, which the silent station may
        // use up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Clock.PlaysChime(); }, 8000));
        ASSERT_TRUE(WaitPlaying());
        EXPECT_TRUE(Session.Url().endsWith(QStringLiteral("/alarm.wav")));
        EXPECT_TRUE(WaitHeard());
        EXPECT_TRUE(Clock.Ringing());
    }
}

TEST_F(AlarmClock, SnoozeRingsAgainTenMinutesOnAndAOnceAlarmSwitchesItselfOff) {
    TAlarmPlan plan = Plan(Server.Url("/live"));
    // No day bits means the alarm rings once, at the next 07:00.
    plan.Days = 0;
    Clock.SetPlan(plan);
    QSignalSpy onceRang(&Clock, &TAlarmClock::OnceRang);
    Now = Now.addSecs(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Clock.Ringing(); }, 2000));
    // The signal comes with the ring itself, not when the listener stops it.
    EXPECT_EQ(onceRang.size(), 1);
    ASSERT_TRUE(WaitPlaying());

    Clock.Snooze();
    EXPECT_FALSE(Clock.Ringing());
    EXPECT_EQ(Session.State(), EState::Stopped);
    EXPECT_EQ(Clock.Next(), QDateTime(QDate(2026, 1, 5), QTime(7, 10)));
    EXPECT_EQ(Clock.NextText(), QStringLiteral("Alarm: snoozed until 07:10"));
    // 07:00 plus nine minutes is 07:09, one minute short of the snooze's end; the next step
    // reaches 07:10 exactly.
    Now = Now.addSecs(9 * 60);
    QTest::qWait(100);
    EXPECT_FALSE(Clock.Ringing());
    Now = Now.addSecs(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Clock.Ringing(); }, 2000));
    ASSERT_TRUE(WaitPlaying());
    EXPECT_EQ(Session.Station().UUID, QStringLiteral("uuid-live"));

    Clock.Stop();
    EXPECT_FALSE(Clock.Next().isValid());
    EXPECT_EQ(Clock.NextText(), QStringLiteral("Alarm: off"));
}

// The machine slept through the time: waking an hour later does not blare out of nowhere.
TEST_F(AlarmClock, ARingMissedByMoreThanAnHourIsSkipped) {
    Clock.SetPlan(Plan(Server.Url("/live")));
    // Ninety minutes late. The skipped ring is not made up for, and the next one is the following
    // day's.
    Now = QDateTime(QDate(2026, 1, 5), QTime(8, 30));
    QTest::qWait(100);
    EXPECT_FALSE(Clock.Ringing());
    EXPECT_EQ(Clock.Next(), QDateTime(QDate(2026, 1, 6), QTime(7, 0)));
}
