/*
 * Counts played time with timers called by hand, so no test waits for a real minute. Each
 * PlayTimerTimer call is one played second, and the sixtieth in a stretch runs the hooks for the
 * total, the ad radio start and the station click. TimerRadioTimer adds the minutes the program
 * has run, from which the hour mark follows. The hooks only raise counters or note the UUID, and
 * the tests read those.
 */
#include "RadioFixture.h"

#include <stdexcept>

namespace {

class PlayCounting : public RadioFixture {
protected:
    // The base SetUp goes first, so these hooks are the ones in force when a test begins.
    void SetUp() override {
        RadioFixture::SetUp();
        Stats.SetHooks({[this] { ++TotalPlays; }, [this] { ++AdRadioStarts; },
                        [this](const TStationRec& s) { Clicks.append(s.UUID); },
                        [this] { ++HourMarks; }});
    }
    void PlaySeconds(int seconds) {
        for (int i = 0; i < seconds; ++i)
            Session.PlayTimerTimer();
    }

    int TotalPlays = 0;
    int AdRadioStarts = 0;
    int HourMarks = 0;
    QStringList Clicks;
};

} // namespace

TEST_F(PlayCounting, OneMinuteOfPlayCountsOncePerStretch) {
    StartAndPlay(QStringLiteral("Radio One"), QStringLiteral("uuid-1"));
    PlaySeconds(59);
    EXPECT_EQ(TotalPlays, 0);
    EXPECT_TRUE(Clicks.isEmpty());

    PlaySeconds(1);
    EXPECT_EQ(TotalPlays, 1);
    EXPECT_EQ(AdRadioStarts, 1);
    EXPECT_EQ(Clicks, QStringList{QStringLiteral("uuid-1")});

    // 60 + 120 = 180 seconds are added up, but the stretch has already been counted once.
    PlaySeconds(120);
    EXPECT_EQ(TotalPlays, 1);
    EXPECT_EQ(Stats.cTotalPlaySecs(), 180);

    // A new start is a new stretch and counts again after another minute.
    StartAndPlay(QStringLiteral("Radio Two"), QStringLiteral("uuid-2"));
    EXPECT_EQ(Stats.cCurPlaySecs(), 0);
    PlaySeconds(60);
    EXPECT_EQ(TotalPlays, 2);
    EXPECT_EQ(Clicks, (QStringList{QStringLiteral("uuid-1"), QStringLiteral("uuid-2")}));
}

TEST_F(PlayCounting, StopBeforeAMinuteCountsNothing) {
    StartAndPlay();
    // 59 + 59 = 118 seconds in all, yet neither stretch reaches 60, so nothing is carried over a
    // stop.
    PlaySeconds(59);
    Frame->StopPlay();
    StartAndPlay();
    PlaySeconds(59);
    EXPECT_EQ(TotalPlays, 0);
    EXPECT_TRUE(Clicks.isEmpty());
}

TEST_F(PlayCounting, StationAddedByHandCountsButIsNotReported) {
    TStationRec custom;
    custom.Name = QStringLiteral("My own stream");
    custom.UUID = QStringLiteral("b0f1c2d3-0000-4000-8000-000000000001");
    // The station has a UUID like any other, so it is this flag that keeps the click from being
    // reported.
    custom.Custom = true;
    Frame->StartPlay(custom, QStringLiteral("http://127.0.0.1:1/mine"));
    Player().FinishLast(true);
    Deliver();
    PlaySeconds(60);
    EXPECT_EQ(TotalPlays, 1);
    EXPECT_TRUE(Clicks.isEmpty());
}

TEST_F(PlayCounting, FailingSaveSkipsTheRestSilently) {
    // The first hook throws, so the two after it must not run, and the exception may not leave the
    // timer call or stop the play.
    Stats.SetHooks({[] { throw std::runtime_error("disk full"); },
                    [this] { ++AdRadioStarts; },
                    [this](const TStationRec& s) { Clicks.append(s.UUID); },
                    {}});
    StartAndPlay();
    PlaySeconds(60);
    EXPECT_EQ(AdRadioStarts, 0);
    EXPECT_TRUE(Clicks.isEmpty());
    EXPECT_TRUE(Frame->IsPlaying());
}

TEST_F(PlayCounting, MinuteTimerCountsRunTimeAndMarksTheHour) {
    StartAndPlay();
    for (int i = 0; i < 60; ++i)
        Session.TimerRadioTimer();
    EXPECT_EQ(Stats.cRunMinutes(), 60);
    // The sixty minutes are only noted by the ticks; the next played second makes the hour mark
    // and sets cUpdMinutes back to zero.
    PlaySeconds(1);
    EXPECT_EQ(HourMarks, 1);
    EXPECT_EQ(Stats.cUpdMinutes(), 0);
}
