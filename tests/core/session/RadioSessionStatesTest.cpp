// The play state machine of the radio session, driven by a hand-driven engine and observed
// through its signals only: no screen takes part.
#include "../../ui/radiopanel/RadioFakes.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

using EState = IStreamPlayer::EState;

const QString cUrlA = QStringLiteral("http://127.0.0.1:1/a");
const QString cUrlB = QStringLiteral("http://127.0.0.1:1/b");

TStationRec Station(const QString& name, const QString& uuid) {
    TStationRec station;
    station.Name = name;
    station.UUID = uuid;
    return station;
}

class RadioSessionStates : public ::testing::Test {
protected:
    void SetUp() override { Build(true); }
    void Build(bool withEngine) {
        FSession.reset();
        FPlayer = nullptr;
        TRadioSessionParts parts;
        if (withEngine)
            parts.Players = [this]() -> std::unique_ptr<IStreamPlayer> {
                auto player = std::make_unique<FakePlayer>();
                FPlayer = player.get();
                ++FPlayersBuilt;
                return player;
            };
        FSession = std::make_unique<TRadioSession>(std::move(parts));
        FSession->Init();
        FStates = std::make_unique<QSignalSpy>(FSession.get(), &TRadioSession::PlaybackChanged);
    }
    TRadioSession& Session() { return *FSession; }
    FakePlayer& Player() { return *FPlayer; }
    // The engine's results reach the session queued, as they do from its worker.
    static void Deliver() { QCoreApplication::processEvents(); }
    std::vector<EState> States() const {
        std::vector<EState> states;
        for (const QList<QVariant>& args : *FStates)
            states.push_back(args[0].value<EState>());
        return states;
    }
    void PlayA() {
        Session().Play(Station(QStringLiteral("Alpha"), QStringLiteral("u-a")), cUrlA);
        Player().FinishLast(true);
        Deliver();
    }

    std::unique_ptr<TRadioSession> FSession;
    std::unique_ptr<QSignalSpy> FStates;
    FakePlayer* FPlayer = nullptr;
    // Counted rather than compared by address: a new engine may take the freed one's memory.
    int FPlayersBuilt = 0;
};

} // namespace

// A start connects until the engine's answer arrives, then plays: the stretch begins, the
// one-second clock runs, and a minute of it counts one play of the station (the click report).
TEST_F(RadioSessionStates, AStartConnectsThenPlaysAndAMinuteOfItCountsOnePlay) {
    QSignalSpy counted(&Session().Stats(), &PlayStats::PlayCounted);
    Session().Play(Station(QStringLiteral("Alpha"), QStringLiteral("u-a")), cUrlA);

    EXPECT_EQ(Session().State(), EState::Opening);
    EXPECT_TRUE(Session().Connecting());
    EXPECT_FALSE(Session().IsPlaying());
    EXPECT_EQ(Player().OpenedUrls, QStringList{cUrlA});
    EXPECT_EQ(Session().Stats().CurrentStation().UUID, QStringLiteral("u-a"));
    EXPECT_FALSE(Session().PlayTimer().isActive());

    Player().FinishLast(true);
    EXPECT_EQ(Session().State(), EState::Opening) << "the answer arrives queued";
    Deliver();

    EXPECT_EQ(States(), (std::vector<EState>{EState::Opening, EState::Playing}));
    EXPECT_TRUE(Session().IsPlaying());
    EXPECT_FALSE(Session().Connecting());
    EXPECT_TRUE(Session().PlayTimer().isActive());
    EXPECT_TRUE(Session().TimerRadio().isActive());
    for (int second = 0; second < PlayStats::cPlaySecsForClick; ++second)
        Session().PlayTimerTimer();
    ASSERT_EQ(counted.size(), 1);
    EXPECT_EQ(counted.first().first().value<TStationRec>().UUID, QStringLiteral("u-a"));
}

// Every way a start can fail ends Failed, keeps the station for the message and says why when
// the engine can tell; nothing counts play seconds.
TEST_F(RadioSessionStates, AFailedStartEndsFailedAndSaysWhy) {
    const struct {
        const char* what;
        bool engine;
        std::function<void(FakePlayer&)> answer;
        QString reason;
        bool noOutput;
    } cases[] = {
        {"refused", true,
         [](FakePlayer& p) {
             p.Reason = QStringLiteral("HTTP 403");
             p.FinishLast(false);
         },
         QStringLiteral("HTTP 403"), false},
        {"no sound output", true,
         [](FakePlayer& p) {
             p.Report(EState::Failed, StreamPlayer::kTextNoOutput);
             p.FinishLast(false);
         },
         QString(), true},
        {"ok but nothing plays", true,
         [](FakePlayer& p) { Q_EMIT p.PlayResult(p.LastSession(), true); }, QString(), false},
        {"no engine", false, [](FakePlayer&) {}, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build(c.engine);
        Session().Play(Station(QStringLiteral("Dead"), QStringLiteral("u-d")), cUrlA);
        if (FPlayer)
            c.answer(Player());
        Deliver();
        EXPECT_EQ(Session().State(), EState::Failed);
        ASSERT_FALSE(FStates->isEmpty());
        EXPECT_EQ(FStates->last()[0].value<EState>(), EState::Failed);
        EXPECT_EQ(FStates->last()[1].value<TStationRec>().UUID, QStringLiteral("u-d"));
        EXPECT_FALSE(Session().Connecting());
        EXPECT_FALSE(Session().PlayTimer().isActive());
        EXPECT_EQ(Session().FailReason(), c.reason);
        EXPECT_EQ(Session().NoOutput(), c.noOutput);
        EXPECT_EQ(Session().Url(), cUrlA);

        if (!FPlayer)
            continue;
        Session().Stop(); // the next start begins without the old reason
        EXPECT_TRUE(Session().FailReason().isEmpty());
        EXPECT_FALSE(Session().NoOutput());
    }
}

// Stopping a start that still connects (the stop button, the sleep timer, a remote) drops the
// engine's late success and stops its stream, so nothing plays that the listener stopped.
TEST_F(RadioSessionStates, StopWhileConnectingDropsTheLateSuccessAndStopsItsStream) {
    Session().Play(Station(QStringLiteral("Slow"), QStringLiteral("u-s")), cUrlA);
    const quint64 stopped = Player().LastSession();
    Session().Stop();
    Player().Finish(stopped, true);
    Deliver();

    EXPECT_EQ(Session().State(), EState::Stopped);
    EXPECT_EQ(States(), (std::vector<EState>{EState::Opening, EState::Stopped}));
    EXPECT_EQ(Player().StoppedSessions, std::vector<quint64>{stopped});
    EXPECT_EQ(Player().PlayingSession(), 0u);
    EXPECT_FALSE(Session().PlayTimer().isActive());
    EXPECT_TRUE(Session().Stats().CurrentStation().UUID.isEmpty());
}

// The engine answers the listener's starts in any order: an earlier start's success is dropped
// (its stream stopped) and its failure fails nothing; only the latest start plays.
TEST_F(RadioSessionStates, AResultOfAnEarlierStartIsIgnoredAfterANewStart) {
    Session().Play(Station(QStringLiteral("Alpha"), QStringLiteral("u-a")), cUrlA);
    const quint64 first = Player().LastSession();
    Session().Play(Station(QStringLiteral("Beta"), QStringLiteral("u-b")), cUrlB);
    const quint64 second = Player().LastSession();

    Player().Finish(first, true);
    Player().Finish(first, false);
    Deliver();
    EXPECT_EQ(Session().State(), EState::Opening);
    EXPECT_EQ(Session().Station().UUID, QStringLiteral("u-b"));
    EXPECT_EQ(Player().StoppedSessions, std::vector<quint64>{first});

    Player().Finish(second, true);
    Deliver();
    EXPECT_EQ(Session().State(), EState::Playing);
    EXPECT_EQ(Session().Stats().CurrentStation().UUID, QStringLiteral("u-b"));
    EXPECT_EQ(States(), (std::vector<EState>{EState::Opening, EState::Stopped, EState::Opening,
                                             EState::Playing}));
}

// A stream the engine ends by itself ends the stretch: no more play seconds are counted for a
// station nobody hears, and every screen shows it stopped.
TEST_F(RadioSessionStates, AStreamThatEndsByItselfEndsTheStretch) {
    PlayA();
    Player().Report(EState::Stopped);
    EXPECT_EQ(Session().State(), EState::Stopped);
    EXPECT_FALSE(Session().IsPlaying());
    EXPECT_FALSE(Session().PlayTimer().isActive());
    EXPECT_EQ(Session().Stats().cCurPlaySecs(), 0);
}

// An engine replaced while its answer is on its way (the screen's Init again after a login)
// takes the answer with it: the new engine and the state never hear of it.
TEST_F(RadioSessionStates, AnAnswerOfAReplacedEngineNeverArrives) {
    Session().Play(Station(QStringLiteral("Alpha"), QStringLiteral("u-a")), cUrlA);
    Player().FinishLast(true);
    const int built = FPlayersBuilt;
    Session().Init();
    ASSERT_EQ(FPlayersBuilt, built + 1);
    Session().Play(Station(QStringLiteral("Beta"), QStringLiteral("u-b")), cUrlB);
    Deliver();
    EXPECT_EQ(Session().State(), EState::Opening);
    EXPECT_TRUE(Player().StoppedSessions.empty());
    EXPECT_EQ(FakePlayer::sAlive, 1);
}

// Remotes that only know "play" (a media key, the tray) play the station of the latest start
// again, after a stop as after a failure; with none started they do nothing.
TEST_F(RadioSessionStates, PlayAgainOpensTheLatestStationOnceMore) {
    EXPECT_FALSE(Session().PlayAgain());
    EXPECT_TRUE(Player().OpenedUrls.isEmpty());
    PlayA();
    Session().Stop();
    ASSERT_TRUE(Session().PlayAgain());
    EXPECT_EQ(Player().OpenedUrls, (QStringList{cUrlA, cUrlA}));
    EXPECT_EQ(Session().Station().UUID, QStringLiteral("u-a"));
    EXPECT_EQ(Session().State(), EState::Opening);
}

// Giving up on a station that went away stops its stream and ends the stretch: Failed is where
// it stays until the listener starts again.
TEST_F(RadioSessionStates, GivingUpOnALostStationEndsTheStretchFailed) {
    Session().SetRetryPauses({});
    PlayA();
    Player().Report(EState::Failed);
    EXPECT_EQ(Session().State(), EState::Failed);
    EXPECT_EQ(States(), (std::vector<EState>{EState::Opening, EState::Playing, EState::Reconnecting,
                                             EState::Failed}));
    EXPECT_FALSE(Session().PlayTimer().isActive());
    EXPECT_EQ(Player().State(), EState::Stopped);
    EXPECT_TRUE(Session().Stats().CurrentStation().UUID.isEmpty());
}
