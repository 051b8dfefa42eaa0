/*
 * Checks the level meter by feeding it fixed samples and reading its column values back. Each
 * drawing test puts a block into the fake player's Levels and calls TimerSpecTimer() itself
 * instead of waiting for the 64 ms timer, so one call is one redraw. Levels() then copies the
 * columns out for comparison. Ten is the line of silence and zero is a cleared column, so the two
 * outcomes cannot be confused.
 */
#include "RadioFixture.h"
#include "core/player/ScopeLevels.h"
#include "ui/widgets/TLedScope.h"

#include <QMouseEvent>

namespace {

// A full block in which each sample has the same value, so the expected level is the same in all
// columns, wherever a column reads.
std::vector<qint16> Constant(qint16 value) {
    return std::vector<qint16>(ScopeLevels::kValues, value);
}

std::vector<int> Levels(const TLedScope& scope) {
    std::vector<int> v;
    for (int i = 0; i < scope.ChannelCount(); ++i)
        v.push_back(scope.Channel(i).Value);
    return v;
}

} // namespace

using Scope = RadioFixture;

TEST_F(Scope, SetupGivesTwentyFourColumnsOfTwentySegments) {
    auto* scope = Find<TLedScope>("Scope");
    ASSERT_EQ(scope->ChannelCount(), 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(scope->Channel(i).Steps, 20);
        EXPECT_FALSE(scope->Channel(i).ShowPeak);
    }
    EXPECT_EQ(Frame->Spectrum()->TimerSpec().interval(), 64);
    EXPECT_EQ(Find<QWidget>("LayoutSpectrum")->height(), 50);
}

TEST_F(Scope, SilenceDrawsEveryColumnAtTen) {
    StartAndPlay();
    Player().Levels = Constant(0);
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*Find<TLedScope>("Scope")), std::vector<int>(24, 10));
}

// Loud samples are drawn first, so the zeros can only come from NullScope(). It clears to 0, not
// to the silent level 10.
TEST_F(Scope, NullScopeClearsEveryColumn) {
    StartAndPlay();
    Player().Levels = Constant(16384);
    Frame->Spectrum()->TimerSpecTimer();
    Frame->Spectrum()->NullScope();
    EXPECT_EQ(Levels(*Find<TLedScope>("Scope")), std::vector<int>(24, 0));
}

TEST_F(Scope, ClickSwitchesTheDisplayOffAndOnWithoutTouchingTheTimer) {
    StartAndPlay();
    auto* scope = Find<TLedScope>("Scope");
    Player().Levels = Constant(0);
    Frame->Spectrum()->TimerSpecTimer();

    // Only a release is sent, with no press before it. The same event object serves both clicks,
    // and sendEvent delivers it before returning, so the checks need no wait.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(10, 10),
                      scope->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(scope, &click);
    EXPECT_FALSE(Frame->Spectrum()->SpectrumEnabled);
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0)) << "drawing while switched off";
    EXPECT_TRUE(Frame->Spectrum()->TimerSpec().isActive());

    QCoreApplication::sendEvent(scope, &click);
    EXPECT_TRUE(Frame->Spectrum()->SpectrumEnabled);
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 10));
}

TEST_F(Scope, MinimisedWindowClearsOnceThenResumes) {
    StartAndPlay();
    auto* scope = Find<TLedScope>("Scope");
    Player().Levels = Constant(16384);
    Host->Minimized = true;
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_TRUE(Frame->Spectrum()->flScopePaused);
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));

    Host->Minimized = false;
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_FALSE(Frame->Spectrum()->flScopePaused);
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 15));
}

// The meter shows only what the listener hears: a stream that stalls (the engine has no heard
// samples), reconnects or ends by itself drops every column to zero, and heard audio draws again.
TEST_F(Scope, NothingHeardDropsTheMeterToZero) {
    using State = IStreamPlayer::EState;
    const struct {
        const char* what;
        bool stalled;
        State reported;
    } cases[] = {
        {"stalled stream", true, State::Playing},
        {"reconnecting", false, State::Reconnecting},
        {"ended by itself", false, State::Stopped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartAndPlay();
        auto* scope = Find<TLedScope>("Scope");
        Player().Levels = Constant(16384);
        Frame->Spectrum()->TimerSpecTimer();
        ASSERT_EQ(Levels(*scope), std::vector<int>(24, 15));
        // Only the stalled case empties the samples. In the other two they stay at 16384, so the
        // drop to zero must come from the reported state.
        if (c.stalled)
            Player().Levels.clear();
        if (c.reported != State::Playing) {
            Player().Report(c.reported);
            Deliver();
        }
        Frame->Spectrum()->TimerSpecTimer();
        EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));
        // Stops the stream so that the next case starts afresh and has to reach 15 again before
        // its own drop.
        Frame->StopPlay();
    }
}

// The player reports no state change here: an empty block gives zeros, and the next full block
// draws without a new start.
TEST_F(Scope, HeardAudioAfterAStallDrawsAgain) {
    StartAndPlay();
    auto* scope = Find<TLedScope>("Scope");
    Player().Levels.clear();
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));
    Player().Levels = Constant(16384);
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 15));
}
