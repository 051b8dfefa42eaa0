#include "../../ui/radiopanel/RadioFakes.h"
#include "core/session/TRadioSession.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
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
        Session().Open(station, QStringLiteral("http://127.0.0.1:1/live"));
        Player().FinishLast(true);
        Session().BeginPlaying();
    }

    std::shared_ptr<ThreadRecordingStore> Songs = std::make_shared<ThreadRecordingStore>();
    std::unique_ptr<TRadioSession> FSession;
    FakePlayer* FPlayer = nullptr;
};

} // namespace

TEST_F(RadioSession, NowPlayingHearsTheEngineTitleWithoutAScreen) {
    QSignalSpy decided(&Session(), &TRadioSession::TitleDecided);
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));

    Player().Title("Queen - Bohemian Rhapsody");

    EXPECT_EQ(Session().NowPlayingCore().LabelSong(), QStringLiteral("Queen - Bohemian Rhapsody"));
    ASSERT_EQ(decided.size(), 1);
    EXPECT_TRUE(decided.first().first().value<nowplaying::TitleDecision>().IsSong);
}

TEST_F(RadioSession, TitlesOfAnOlderStartOrAfterStopAreNotHeard) {
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    const quint64 first = Player().LastSession();
    Session().Open(Station(QStringLiteral("Radio Two"), QStringLiteral("uuid-2")),
                   QStringLiteral("http://127.0.0.1:1/two"));
    Q_EMIT Player().BroadcastMeta(first, "Old - Song");
    EXPECT_TRUE(Session().NowPlayingCore().LabelSong().isEmpty());

    Player().FinishLast(true);
    Session().BeginPlaying();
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
    ASSERT_EQ(changed.size(), static_cast<qsizetype>(expected.size()));
    for (qsizetype i = 0; i < changed.size(); ++i) {
        EXPECT_EQ(changed[i][0].value<IStreamPlayer::EState>(), expected[size_t(i)]) << i;
        EXPECT_EQ(changed[i][1].value<TStationRec>().UUID, QStringLiteral("uuid-1")) << i;
    }
}

TEST_F(RadioSession, HistoryAndFavouritesAreWrittenOffTheUiThread) {
    Play(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")));
    Player().Title("Queen - Bohemian Rhapsody");
    Session().NowPlayingCore().WaitForWorkers();
    QSignalSpy added(&Session().NowPlayingCore(), &nowplaying::NowPlaying::FavSongAdded);
    EXPECT_TRUE(Session().NowPlayingCore().BtnFavClick(QStringLiteral("Rock"), QImage()));
    Session().NowPlayingCore().WaitForWorkers();

    EXPECT_EQ(added.size(), 1);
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
        *entered = true;
        released.wait();
        return TDiscogsRec{};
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
             Session().Open(Station(QStringLiteral("One"), QStringLiteral("u1")),
                            QStringLiteral("http://127.0.0.1:1/live"));
         },
         0},
        {"a station playing",
         [this] { Play(Station(QStringLiteral("One"), QStringLiteral("u1"))); }, 0},
        {"a start that failed",
         [this] {
             Session().Open(Station(QStringLiteral("One"), QStringLiteral("u1")),
                            QStringLiteral("http://127.0.0.1:1/live"));
             Player().FinishLast(false);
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
    Session().Open(Station(QStringLiteral("Radio One"), QStringLiteral("uuid-1")),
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
