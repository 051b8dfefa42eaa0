#include "../../ui/radiopanel/RadioFakes.h"
#include "FakeStreamHost.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace {

// Records on which thread each write arrived.
class ThreadRecordingStore : public FakeSongStore {
public:
    bool AddSongHistory(const nowplaying::SongHistoryRow& row) override {
        WriteThreads.push_back(QThread::currentThread());
        return FakeSongStore::AddSongHistory(row);
    }
    qint64 AddFavSong(const nowplaying::FavSongRow& row) override {
        WriteThreads.push_back(QThread::currentThread());
        return FakeSongStore::AddFavSong(row);
    }
    // Has no lock, so a test must let the workers finish before it reads this or causes another
    // write.
    std::vector<QThread*> WriteThreads;
};

TStationRec Station(const QString& name, const QString& uuid) {
    TStationRec station;
    station.Name = name;
    station.UUID = uuid;
    return station;
}

class RadioSession : public ::testing::Test {
protected:
    TRadioSession& Session() { return *FSession; }
    FakePlayer& Player() { return *FPlayer; }
    void Build(TRadioSessionParts parts) {
        parts.Players = [this]() -> std::unique_ptr<IStreamPlayer> {
            auto player = std::make_unique<FakePlayer>();
            FPlayer = player.get();
            return player;
        };
        FSession = std::make_unique<TRadioSession>(std::move(parts));
        ASSERT_NE(Session().RebuildPlayer(), nullptr);
    }
    void SetUp() override { Build({{}, Songs, {}, {}}); }
    // The listener starts `station` and the engine opens it.
    void Play(const TStationRec& station) {
        Session().Play(station, QStringLiteral("http://127.0.0.1:1/live"));
        Player().FinishLast(true);
        Deliver();
    }
    // The engine's results reach the session queued, as they do from its worker.
    static void Deliver() { QCoreApplication::processEvents(); }

    // Shared with the session, so a test can still inspect the store after the session is gone.
    std::shared_ptr<ThreadRecordingStore> Songs = std::make_shared<ThreadRecordingStore>();
    std::unique_ptr<TRadioSession> FSession;
    // Not owned: the session holds the player, so this dangles once FSession is reset.
    FakePlayer* FPlayer = nullptr;
};

} // namespace

TEST_F(RadioSession, NowPlayingHearsTheEngineTitleWithoutAScreen) {
    QSignalSpy decided(&Session(), &TRadioSession::TitleDecided);
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));

    Player().Title("Queen - Bohemian Rhapsody");

    EXPECT_EQ(Session().NowPlayingCore().LabelSong(), QStringLiteral("Queen - Bohemian Rhapsody"));
    // Stops the test here if nothing was decided, since first() on an empty list is invalid.
    ASSERT_EQ(decided.size(), 1);
    EXPECT_TRUE(decided.first().first().value<nowplaying::TitleDecision>().IsSong);
}

TEST_F(RadioSession, TitlesOfAnOlderStartOrAfterStopAreNotHeard) {
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    const quint64 first = Player().LastSession();
    Session().Play(Station(QStringLiteral("Radio Two"), QStringLiteral("uuid-2")),
                   QStringLiteral("http://127.0.0.1:1/two"));
    Q_EMIT Player().BroadcastMeta(first, "Old - Song");
    EXPECT_TRUE(Session().NowPlayingCore().LabelSong().isEmpty());

    Player().FinishLast(true);
    Deliver();
    Session().Stop();
    Player().Title("Late - Song");
    EXPECT_TRUE(Session().NowPlayingCore().LabelSong().isEmpty());
}

TEST_F(RadioSession, ReportsPlaybackWithTheStation) {
    QSignalSpy changed(&Session(), &TRadioSession::PlaybackChanged);
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    Player().Report(IStreamPlayer::EState::Reconnecting);
    Session().Stop();

    const std::vector<IStreamPlayer::EState> expected{
        IStreamPlayer::EState::Opening, IStreamPlayer::EState::Playing,
        IStreamPlayer::EState::Reconnecting, IStreamPlayer::EState::Stopped};
    // The size must match before the loop, which indexes both lists together. Every report has to
    // name the station, including the one for the stop.
    ASSERT_EQ(changed.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype i = 0; i < changed.size(); ++i) {
        EXPECT_EQ(changed[i][0].value<IStreamPlayer::EState>(), expected[size_t(i)]) << i;
        EXPECT_EQ(changed[i][1].value<TStationRec>().UUID, QStringLiteral("uuid-1")) << i;
    }
}

TEST_F(RadioSession, HistoryAndFavouritesAreWrittenOffTheUiThread) {
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    Player().Title("Queen - Bohemian Rhapsody");
    // Lets the history write finish before the favourite is added, so the two writes cannot touch
    // the unlocked list at once.
    Session().NowPlayingCore().WaitForWorkers();
    QSignalSpy added(&Session().NowPlayingCore(), &nowplaying::NowPlaying::FavSongAdded);
    EXPECT_TRUE(Session().NowPlayingCore().BtnFavClick(QStringLiteral("Rock"), QImage()));
    Session().NowPlayingCore().WaitForWorkers();

    EXPECT_EQ(added.size(), 1);
    // One write is the history row for the title, the other the favourite.
    ASSERT_EQ(Songs->WriteThreads.size(), 2u);
    for (QThread* thread : Songs->WriteThreads)
        EXPECT_NE(thread, QThread::currentThread());
}

// A lookup that hangs on the network must not hold the session's end: the destructor returns
// while the lookup still waits, and the late result is dropped without touching the store.
TEST_F(RadioSession, EndsWhileALookupHangsAndDropsItsResult) {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = gate->get_future().share();
    auto entered = std::make_shared<std::atomic_bool>(false);
    auto token = std::make_shared<int>(0); // lives as long as the lookup function
    std::weak_ptr<int> lookupAlive = token;
    TRadioSessionParts parts{{}, Songs, {}, {}};
    parts.Lookup = [released, entered, token](const QString&) {
        return QtConcurrent::run([released, entered, token] {
            *entered = true;
            released.wait();
            return TDiscogsRec{};
        });
    };
    token.reset();
    Build(std::move(parts));
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    Player().Title("Queen - Bohemian Rhapsody");
    ASSERT_TRUE(QTest::qWaitFor([&] { return entered->load(); }));

    FSession.reset(); // returns although the lookup still waits

    gate->set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookupAlive.expired(); }));
    EXPECT_TRUE(Songs->History.empty());
}

// While the first screen is built the engine's output waits: it opens when the start has been
// shown, unless a stream the listener started meanwhile opened it already (opening it again
// would cut that stream); engines built later open it at once.
TEST_F(RadioSession, TheOutputHeldForTheStartOpensWhenTheStartIsShown) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        int initsAfterShown;
    };
    const Case cases[] = {
        {"nothing played", [] {}, 1},
        {"a start still opening",
         [this] {
             Session().Play(Station(QStringLiteral("One"), QStringLiteral("u1")),
                            QStringLiteral("http://127.0.0.1:1/live"));
         },
         0},
        {"a station playing",
         [this] { Play(Station(QStringLiteral("One"), QStringLiteral("u1"))); }, 0},
        {"a start that failed",
         [this] {
             Session().Play(Station(QStringLiteral("One"), QStringLiteral("u1")),
                            QStringLiteral("http://127.0.0.1:1/live"));
             Player().FinishLast(false);
             Deliver();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{}, Songs, {}, {}});
        Session().HoldOutputForStart();
        ASSERT_NE(Session().RebuildPlayer(), nullptr);
        EXPECT_EQ(Player().Inits, 0);
        c.meanwhile();
        Session().StartShown();
        EXPECT_EQ(Player().Inits, c.initsAfterShown);
        Session().StartShown(); // only once
        EXPECT_EQ(Player().Inits, c.initsAfterShown);
        ASSERT_NE(Session().RebuildPlayer(), nullptr);
        EXPECT_EQ(Player().Inits, 1) << "a later engine opens its output at once";
    }
}

// The listener takes back a start that still opens: the engine stops it, the session is Stopped,
// and whatever the engine says about that start afterwards (its result, its state, a title) is
// dropped. A playing station, or nothing at all, is not a start to take back.
TEST_F(RadioSession, CancelledOpeningEndsStoppedAndItsLateWordsAreDropped) {
    QSignalSpy changed(&Session(), &TRadioSession::PlaybackChanged);
    EXPECT_FALSE(Session().CancelOpening());
    Session().Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")),
                   QStringLiteral("http://127.0.0.1:1/live"));
    const quint64 cancelled = Player().LastSession();
    EXPECT_TRUE(Session().Connecting());
    const int stopsBefore = Player().Stops;

    EXPECT_TRUE(Session().CancelOpening());

    EXPECT_FALSE(Session().Connecting());
    EXPECT_EQ(Player().Stops, stopsBefore + 1);
    EXPECT_EQ(Session().State(), IStreamPlayer::EState::Stopped);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last()[0].value<IStreamPlayer::EState>(), IStreamPlayer::EState::Stopped);
    const qsizetype reported = changed.size();
    Player().Finish(cancelled, true);
    Player().Report(IStreamPlayer::EState::Playing);
    Player().Title("Late - Song");
    EXPECT_EQ(Session().State(), IStreamPlayer::EState::Stopped);
    EXPECT_EQ(changed.size(), reported);
    EXPECT_TRUE(Session().NowPlayingCore().LabelSong().isEmpty());
    EXPECT_FALSE(Session().CancelOpening());

    Play(Station(QStringLiteral("Radio Two"), QStringLiteral("uuid-2")));
    EXPECT_FALSE(Session().CancelOpening());
    EXPECT_EQ(Session().State(), IStreamPlayer::EState::Playing);
}

namespace {
const QString cLiveUrl = QStringLiteral("http://127.0.0.1:1/live");
using EState = IStreamPlayer::EState;
} // namespace

// A playing station the engine gave up on is opened again after each pause of the schedule,
// Reconnecting meanwhile; when it answers it plays on, and a later outage starts the schedule
// afresh. When it never answers the session ends Failed after the last pause, and opens nothing
// more.
TEST_F(RadioSession, AStationThatWentAwayIsOpenedAgainUntilItAnswersOrTheScheduleEnds) {
    Session().SetRetryPauses({5, 5, 5});
    QSignalSpy changed(&Session(), &TRadioSession::PlaybackChanged);
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    Player().Report(EState::Reconnecting);
    Player().Report(EState::Failed); // the engine's own reconnecting gave up

    EXPECT_EQ(Session().State(), EState::Reconnecting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Player().OpenedUrls.size() == 2; }));
    EXPECT_EQ(Player().OpenedUrls.last(), cLiveUrl);
    EXPECT_EQ(Session().OpenSession(), Player().LastSession());
    Player().FinishLast(false);
    Player().Report(EState::Failed);
    EXPECT_EQ(Session().State(), EState::Reconnecting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Player().OpenedUrls.size() == 3; }));
    Player().FinishLast(true);
    Player().Report(EState::Playing);
    EXPECT_EQ(Session().State(), EState::Playing);
    Player().Title("Queen - Bohemian Rhapsody");
    EXPECT_EQ(Session().NowPlayingCore().LabelSong(), QStringLiteral("Queen - Bohemian Rhapsody"));

    Player().Report(EState::Failed); // a new outage, for good this time
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Player().OpenedUrls.size() == 3 + attempt; }));
        Player().FinishLast(false);
        Player().Report(EState::Failed);
    }
    EXPECT_EQ(Session().State(), EState::Failed);
    QTest::qWait(50);
    EXPECT_EQ(Player().OpenedUrls.size(), 6);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last()[0].value<EState>(), EState::Failed);
}

// Retrying belongs to the station the listener chose: Stop, or another station, ends it at once.
// A start that never played is not retried.
TEST_F(RadioSession, RetryingEndsWithStopOrAnotherStationAndNeverFollowsAFailedStart) {
    const struct {
        const char* what;
        std::function<void()> listener;
        qsizetype opened;
    } cases[] = {
        {"stop", [this] { Session().Stop(); }, 1},
        {"another station",
         [this] {
             Session().Play(Station(QStringLiteral("Two"), QStringLiteral("u2")),
                            QStringLiteral("http://127.0.0.1:1/two"));
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build({{}, Songs, {}, {}});
        Session().SetRetryPauses({20, 20, 20});
        Play(Station(QStringLiteral("One"), QStringLiteral("u1")));
        Player().Report(EState::Failed);
        ASSERT_EQ(Session().State(), EState::Reconnecting);
        c.listener();
        QTest::qWait(100);
        EXPECT_EQ(Player().OpenedUrls.size(), c.opened);
        EXPECT_NE(Session().State(), EState::Reconnecting);
    }

    Build({{}, Songs, {}, {}});
    Session().SetRetryPauses({5});
    Session().Play(Station(QStringLiteral("One"), QStringLiteral("u1")), cLiveUrl);
    Player().Report(EState::Failed);
    Player().FinishLast(false);
    EXPECT_EQ(Session().State(), EState::Failed);
    QTest::qWait(50);
    EXPECT_EQ(Player().OpenedUrls.size(), 1);
}

// The real engine against a station that goes down for longer than the engine reconnects by
// itself and then comes back: the session keeps opening it in the background and it plays again.
TEST(RadioSessionOnTheEngine, AStationBackAfterALongOutagePlaysAgain) {
    fakes::FakeStreamHost server;
    fakes::FakeStreamHost::Route live;
    live.body = fakes::TestToneMp3();
    live.bytesPerSecond = 32000;
    server.Add("/live", live);
    TRadioSession session({[]() -> std::unique_ptr<IStreamPlayer> {
                               auto player = std::make_unique<StreamPlayer>(QStringLiteral("null"));
                               player->SetReconnectWindowMs(500);
                               return player;
                           },
                           {},
                           {},
                           {}});
    ASSERT_NE(session.RebuildPlayer(), nullptr);
    session.SetRetryPauses({100, 200, 400, 800, 800, 800, 800, 800, 800, 800});
    session.Play(Station(QStringLiteral("Live"), QStringLiteral("u-live")), server.Url("/live"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session.State() == IStreamPlayer::EState::Playing; }, 10000));

    server.SetDown(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return session.Player()->State() == IStreamPlayer::EState::Failed; }, 10000));
    EXPECT_EQ(session.State(), IStreamPlayer::EState::Reconnecting);
    const int before = server.Requests("/live");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests("/live") >= before + 2; }, 10000))
        << "the station was not opened again";
    EXPECT_EQ(session.State(), IStreamPlayer::EState::Reconnecting);

    server.SetDown(false);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session.State() == IStreamPlayer::EState::Playing; }, 15000));
    EXPECT_TRUE(session.Player()->IsPlay());
    EXPECT_EQ(server.ActiveStreams(), 1);
    session.Stop();
}
