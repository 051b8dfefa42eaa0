#include "RadioFixture.h"
#include "core/player/ScopeLevels.h"
#include "ui/widgets/TLedScope.h"

#include <QMouseEvent>

namespace {

std::vector<qint16> Constant(qint16 value) {
    return std::vector<qint16>(ScopeLevels::cScopeSamples, value);
}

std::vector<int> Levels(const TLedScope& scope) {
    std::vector<int> v;
    for (int i = 0; i < scope.ChannelCount(); ++i)
        v.push_back(scope.Channel(i).Value);
    return v;
}

} // namespace

TEST(ScopeLevels, ConstantBlocksGiveTheExpectedLevel) {
    struct Case {
        qint16 sample;
        int level;
    };
    const Case cases[] = {{0, 10}, {32767, 19}, {-32768, 0}, {16384, 15}, {-16384, 5}};
    for (const Case& c : cases) {
        const auto levels = ScopeLevels::ComputeScopeLevels(Constant(c.sample), 24, 20);
        ASSERT_EQ(levels.size(), 24u);
        for (int level : levels)
            EXPECT_EQ(level, c.level) << "sample " << c.sample;
    }
}

TEST(ScopeLevels, ColumnsFollowTheirSamplePairAndOuterColumnsRepeatNeighbours) {
    // Column i reads samples k and k + 1 with k the rounded i * 1024 / 23: 45, 89, 134, ...
    std::vector<qint16> samples = Constant(0);
    samples[45] = samples[46] = 32767;   // column 1 to the top
    samples[89] = samples[90] = -32768;  // column 2 to the bottom
    samples[979] = samples[980] = 32767; // column 22
    const auto levels = ScopeLevels::ComputeScopeLevels(samples, 24, 20);
    EXPECT_EQ(levels[1], 19);
    EXPECT_EQ(levels[0], 19);
    EXPECT_EQ(levels[2], 0);
    EXPECT_EQ(levels[3], 10);
    EXPECT_EQ(levels[22], 19);
    EXPECT_EQ(levels[23], 19);
}

TEST(ScopeLevels, ShortBlockCountsAsSilence) {
    const auto levels = ScopeLevels::ComputeScopeLevels(std::vector<qint16>(10, 32767), 24, 20);
    EXPECT_EQ(levels[12], 10);
}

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
    Minimized = true;
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_TRUE(Frame->Spectrum()->flScopePaused);
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 0));

    Minimized = false;
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_FALSE(Frame->Spectrum()->flScopePaused);
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 15));
}

TEST_F(Scope, StoppedChannelOrFailedReadLeavesTheLastLevels) {
    StartAndPlay();
    auto* scope = Find<TLedScope>("Scope");
    Player().Levels = Constant(16384);
    Frame->Spectrum()->TimerSpecTimer();
    Player().Levels.clear(); // a read that gives nothing
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 15));
    Player().Levels = Constant(0);
    Player().Report(IStreamPlayer::EState::Stopped); // the stream ended by itself
    Frame->Spectrum()->TimerSpecTimer();
    EXPECT_EQ(Levels(*scope), std::vector<int>(24, 15));
}
