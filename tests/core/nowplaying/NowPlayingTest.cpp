/*
 * Feeds raw stream titles to NowPlaying and checks the label, year, cover, history, favourites and
 * share text that follow, mostly with fakes for lookup and storage. A title enters through
 * BroadcastMetaProc and its lookup answers through a future; a late answer still goes into the
 * history but decorates the display only if its song is showing. WaitForWorkers brings the pending
 * work to its end, and a second call is needed for a cover, since its download starts only once
 * the lookup has answered. Where the order of answers matters, a promise acts as a gate that holds
 * one lookup back.
 */
#include "core/nowplaying/NowPlaying.h"

#include "FakeDiscogsPeer.h"
#include "FakeFrontPeer.h"
#include "FakePicturePeer.h"
#include "FakeSongStore.h"
#include "core/nowplaying/DiscogsClient.h"
#include "core/nowplaying/TitleText.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>

using namespace nowplaying;

namespace {

// A fake that takes its time, answering as the HTTP client does: later, from another thread.
template <class Fn> auto OnWorker(Fn fn) {
    // Wraps a plain function of a string into one that returns a future, so the same helper serves
    // lookups and covers. The function is copied for each run, but whatever it reaches through a
    // pointer must outlive the worker.
    return [fn](const QString& arg) { return QtConcurrent::run(fn, arg); };
}

// Counts lookups and answers with a fixed record.
struct CountingLookup {
    // Shared, so that the copy of the function held by NowPlaying and the test count in the same
    // place.
    std::shared_ptr<std::atomic_int> calls = std::make_shared<std::atomic_int>(0);
    TDiscogsRec answer;
    NowPlaying::LookupFn fn() const {
        // The answer is copied when fn() is called; changing it afterwards has no effect on a
        // NowPlaying already built. That is why SetUp fills it in first.
        return [calls = calls, answer = answer](const QString&) {
            ++*calls;
            return QtFuture::makeReadyFuture(answer);
        };
    }
};

// The object under test is declared last and so destroyed first, while the store it was given
// still exists. It gets no cover function, so these tests cover everything but the download.
class NowPlayingTest : public ::testing::Test {
protected:
    void SetUp() override {
        lookup.answer.Year = "1990";
        lookup.answer.URI = "/release/42";
        np = std::make_unique<NowPlaying>(store, lookup.fn(), nullptr);
        np->SetStation("Radio & Co", "uuid-1");
        np->StreamStarted();
    }
    // Returns only after the lookup and the writes it caused have finished, so a test can check
    // results on the next line.
    void Play(const QByteArray& raw) {
        np->BroadcastMetaProc(raw);
        np->WaitForWorkers();
    }

    FakeSongStore store;
    CountingLookup lookup;
    std::unique_ptr<NowPlaying> np;
};

} // namespace

TEST_F(NowPlayingTest, SameSongTwiceInStretchGivesOneLookupAndOneRow) {
    QSignalSpy badge(np.get(), &NowPlaying::SongHistoryChanged);
    Play("Tom & Jerry - Song");
    Play("Other - Song");
    Play("Tom & Jerry - Song");
    // The third title is the first one again within the same stretch: it brings no lookup, no row
    // and no badge signal, which leaves two of each.
    EXPECT_EQ(*lookup.calls, 2);
    ASSERT_EQ(store.History.size(), 2);
    const SongHistoryRow& row = store.History.first();
    // The ampersand is doubled in the stored title, as a Qt label would otherwise take a single
    // one for a shortcut mark. The station name is stored with its single ampersand.
    EXPECT_EQ(row.SongTitle, "Tom && Jerry - Song");
    EXPECT_EQ(row.SongYear, "1990");
    EXPECT_EQ(row.StationName, "Radio & Co");
    EXPECT_EQ(row.StationUUID, "uuid-1");
    // Newest first; hearing a song again does not move it to the front.
    EXPECT_EQ(np->SongHistory(), (QStringList{"Other - Song", "Tom && Jerry - Song"}));
    EXPECT_EQ(badge.size(), 2);
    EXPECT_EQ(np->LabelSong(), "Tom && Jerry - Song");
}

TEST_F(NowPlayingTest, CompletionShowsYearAndReleasePage) {
    QSignalSpy done(np.get(), &NowPlaying::DiscogsCompleted);
    Play("Artist - Song");
    ASSERT_EQ(done.size(), 1);
    const auto display = done.first().first().value<DiscogsDisplay>();
    EXPECT_EQ(display.Year, "1990");
    EXPECT_EQ(display.TitleState, tsYear);
    // The record holds only the path "/release/42"; the site's address is put in front of it.
    EXPECT_EQ(np->CoverHint(), "https://www.discogs.com/release/42");
    EXPECT_EQ(np->LabelYear(), "1990");
}

TEST_F(NowPlayingTest, LookupOffWritesNoRowAndKeepsBadge) {
    np->SetSettings({.UseDiscogs = false});
    QSignalSpy badge(np.get(), &NowPlaying::SongHistoryChanged);
    Play("Artist - Song");
    EXPECT_EQ(*lookup.calls, 0);
    EXPECT_TRUE(store.History.isEmpty());
    EXPECT_TRUE(badge.isEmpty());
    // The title is still recognised as a song; it only never reaches the state with a year.
    EXPECT_EQ(np->TitleState(), tsSong);
}

TEST_F(NowPlayingTest, FailedHistoryWriteKeepsDisplay) {
    store.Fail = true;
    Play("Artist - Song");
    EXPECT_EQ(np->LabelYear(), "1990");
    // The list for this run is kept in memory and grows even when the row could not be stored.
    EXPECT_EQ(np->SongHistory().size(), 1);
}

TEST_F(NowPlayingTest, LateLookupRecordsItsSongButDoesNotDecorateTheNextOne) {
    std::promise<void> gate;
    // A shared future can be copied, which the lambda needs because it is copied itself; a plain
    // future can only be moved.
    std::shared_future<void> opened = gate.get_future().share();
    np = std::make_unique<NowPlaying>(store, OnWorker([opened](const QString& plain) {
                                          TDiscogsRec rec;
                                          // Lookups get the plain title, in which "First - Song"
                                          // has become "First Song".
                                          if (plain == "First Song") {
                                              opened.wait();
                                              rec.Year = "1971";
                                          }
                                          return rec;
                                      }),
                                      nullptr);
    np->SetStation("R", "u");
    QSignalSpy done(np.get(), &NowPlaying::DiscogsCompleted);
    np->BroadcastMetaProc("First - Song");
    // Sent without waiting, so the second song is on screen while the first lookup is still held.
    np->BroadcastMetaProc("Second - Song");
    // The gate must open before the wait, or the wait would never end.
    gate.set_value();
    np->WaitForWorkers();
    EXPECT_EQ(store.History.size(), 2);
    EXPECT_EQ(done.size(), 1); // only the song still shown
    // The second song's record is empty, so a year here could only be the 1971 of the first.
    EXPECT_TRUE(np->LabelYear().isEmpty());
}

namespace {

// Answers per plain title with its own year, release and cover; the lookup of one title can
// be held back until the test lets it go.
struct PerTitleDiscogs {
    std::promise<void> gate;
    // Initialised from the gate and therefore declared after it.
    std::shared_future<void> opened = gate.get_future().share();
    QString held;
    std::shared_ptr<std::atomic_int> lookups = std::make_shared<std::atomic_int>(0);

    NowPlaying::LookupFn Lookup() {
        // The worker uses this object through its pointer, so a test declares it before the
        // NowPlaying that calls it. The held title has to be set before the first lookup as well.
        return OnWorker([this](const QString& plain) {
            // Counted before the wait, so a lookup that is being held is already included.
            ++*lookups;
            if (plain == held)
                opened.wait();
            TDiscogsRec rec;
            if (plain == "Alpha One" || plain == "Beta Two") {
                const bool alpha = plain.startsWith('A');
                rec.Year = alpha ? "1971" : "1985";
                rec.URI = alpha ? "/release/a" : "/release/b";
                // The thumb address is a colour name that Cover() paints the picture with, so a
                // single pixel tells whose cover is shown.
                rec.ThumbURL = alpha ? "red" : "blue";
            }
            return rec;
        });
    }
    NowPlaying::CoverFn Cover() {
        return OnWorker([downloads = covers](const QString& url) {
            ++*downloads;
            QImage img(8, 8, QImage::Format_RGB32);
            img.fill(QColor(url));
            return img;
        });
    }
    std::shared_ptr<std::atomic_int> covers = std::make_shared<std::atomic_int>(0);
};

struct SequenceCase {
    const char* name;
    QList<QByteArray> titles;
    QString held; // plain title whose lookup answers only after the whole sequence
    int covers;   // downloads: one per song shown when its answer came, none to show it again
};

} // namespace

// The year, cover and favourite follow the song on screen when a song comes back within one
// playing stretch, also when a lookup answers late or a station promo came in between.
TEST(NowPlayingSequence, SongComingBackShowsItsOwnYearAndCover) {
    // In the first case both songs are on screen when their answers come, which makes two
    // downloads. In the second, B answers when A is back, so only A's cover is fetched. "Radio X"
    // is the station's own name and counts as a promo, which has no lookup; the last two cases
    // therefore need one download, also when A's answer comes only after its return.
    const SequenceCase cases[] = {
        {"A-B-A, B answers before A is back", {"Alpha - One", "Beta - Two", "Alpha - One"}, "", 2},
        {"A-B-A, B answers after A is back",
         {"Alpha - One", "Beta - Two", "Alpha - One"},
         "Beta Two",
         1},
        {"song, promo, same song", {"Alpha - One", "Radio X", "Alpha - One"}, "", 1},
        {"promo while the song's lookup runs",
         {"Alpha - One", "Radio X", "Alpha - One"},
         "Alpha One",
         1},
    };
    for (const SequenceCase& c : cases) {
        FakeSongStore store;
        PerTitleDiscogs discogs;
        discogs.held = c.held;
        NowPlaying np(store, discogs.Lookup(), discogs.Cover());
        np.SetStation("Radio X", "uuid-x");
        np.StreamStarted();
        // Stands in for the picture on screen: a reset empties it and an arriving cover replaces
        // it.
        QImage shownCover;
        QObject::connect(&np, &NowPlaying::CoverReset, [&] { shownCover = QImage(); });
        QObject::connect(&np, &NowPlaying::CoverArrived, [&](const QImage& i) { shownCover = i; });
        const auto settle = [&] {
            np.WaitForWorkers(); // lookup
            np.WaitForWorkers(); // cover
        };
        bool holding = false;
        for (const QByteArray& title : c.titles) {
            np.BroadcastMetaProc(title);
            // Once the held title has been sent, the rest of the sequence goes out without
            // waiting, because a wait would hang on the closed gate.
            holding = holding || GetPlainSongTitle(QString::fromUtf8(title)) == c.held;
            if (!holding)
                settle();
        }
        // Opened after the whole sequence; it changes nothing in the cases where no lookup is
        // held.
        discogs.gate.set_value();
        settle();

        EXPECT_EQ(np.LabelSong(), "Alpha - One") << c.name;
        EXPECT_EQ(np.TitleState(), tsYear) << c.name;
        EXPECT_EQ(np.LabelYear(), "1971") << c.name;
        EXPECT_EQ(np.CoverHint(), "https://www.discogs.com/release/a") << c.name;
        EXPECT_EQ(shownCover.pixelColor(0, 0), QColor("red")) << c.name;
        ASSERT_TRUE(np.BtnFavClick("Rock", shownCover)) << c.name;
        np.WaitForWorkers(); // the favourite is written on a worker
        ASSERT_EQ(store.Favs.size(), 1) << c.name;
        EXPECT_EQ(store.Favs.first().Year, "1971") << c.name;
        // Two lookups if the middle title is a song, one if it is the promo; the returning song
        // never adds another.
        EXPECT_EQ(*discogs.lookups, c.titles.at(1).contains(" - ") ? 2 : 1) << c.name;
        EXPECT_EQ(*discogs.covers, c.covers) << c.name;
    }
}

// A promo between songs shows nothing of the song before it, not even when that song's
// lookup answers while the promo is on screen.
TEST(NowPlayingSequence, PromoKeepsNoYearOrCoverOfTheSongBefore) {
    FakeSongStore store;
    PerTitleDiscogs discogs;
    // Holds the song's answer until the promo has replaced it on screen.
    discogs.held = "Alpha One";
    NowPlaying np(store, discogs.Lookup(), discogs.Cover());
    np.SetStation("Radio X", "uuid-x");
    QSignalSpy covers(&np, &NowPlaying::CoverArrived);
    np.BroadcastMetaProc("Alpha - One");
    np.BroadcastMetaProc("Radio X");
    discogs.gate.set_value();
    np.WaitForWorkers();
    np.WaitForWorkers();
    EXPECT_EQ(np.LabelSong(), "Radio X");
    EXPECT_EQ(np.TitleState(), tsNoSong);
    EXPECT_TRUE(np.LabelYear().isEmpty());
    EXPECT_TRUE(np.CoverHint().isEmpty());
    // The thumb was found, but no cover may arrive for a song that is no longer showing.
    EXPECT_TRUE(covers.isEmpty());
    EXPECT_EQ(store.History.size(), 1) << "the song's lookup still records it";
}

TEST_F(NowPlayingTest, FavouriteAddedOnceAndBadgeGrowsOnlyThen) {
    QTemporaryDir covers;
    // With a cache folder set, the cover of a new favourite is saved there under the favourite's
    // id, which the last check reads back.
    np->SetSettings({.CoverCachePath = covers.path()});
    np->SetFavBadge(3);
    QSignalSpy added(np.get(), &NowPlaying::FavSongAdded);
    Play("Tom & Jerry - Song");
    QImage cover(200, 200, QImage::Format_RGB32);
    cover.fill(Qt::red);

    EXPECT_TRUE(np->BtnFavClick("Rock", cover));
    // This click returns true as well, because the store refuses only later, on the worker. The
    // refusal shows in the single signal and in the badge, which goes from 3 to 4 and not to 5.
    EXPECT_TRUE(np->BtnFavClick("Rock", cover)); // the store refuses the second one
    np->WaitForWorkers();
    ASSERT_EQ(added.size(), 1);
    const qint64 id = added.first().first().toLongLong();
    EXPECT_GT(id, 0);
    ASSERT_EQ(store.Favs.size(), 1);
    EXPECT_EQ(store.Favs.first().SongTitle, "Tom && Jerry - Song");
    EXPECT_EQ(store.Favs.first().CategoryName, "Rock");
    EXPECT_EQ(store.Favs.first().Year, "1990");
    EXPECT_EQ(np->FavBadge(), 4);
    EXPECT_EQ(added.size(), 1);
    EXPECT_FALSE(QImage(covers.filePath(QString::number(id) + ".png")).isNull());
}

// The heart follows the song on screen: the store's answer for every new title, the listener's
// own addition, and removals made on the favourites screen.
TEST_F(NowPlayingTest, FavouriteStateFollowsTheShownSong) {
    // Stored with the doubled ampersand, the form in which the shown title is compared.
    store.Favs.append({.SongTitle = "Tom && Jerry - Song"});
    QSignalSpy changed(np.get(), &NowPlaying::FavouriteStateChanged);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool favourite;
    };
    // The steps build on each other and cannot be reordered: the song added in the third is the
    // one that returns in the fifth and is removed in the sixth.
    const std::vector<Step> steps = {
        {"a stored favourite comes", [&] { Play("Tom & Jerry - Song"); }, true},
        {"a new song comes", [&] { Play("Other - Song"); }, false},
        {"the listener adds it", [&] { np->BtnFavClick("Rock", {}), np->WaitForWorkers(); }, true},
        {"a promo comes", [&] { Play("Radio & Co"); }, false},
        {"the added song comes back", [&] { Play("Other - Song"); }, true},
        {"it is removed elsewhere",
         [&] {
             // Takes the favourite out of the store directly, as another screen would, so
             // NowPlaying has to be told before it asks again.
             store.Favs.removeLast();
             np->FavouritesChanged();
             np->WaitForWorkers();
         },
         false},
        {"a new station starts", [&] { Play("Tom & Jerry - Song"), np->StreamStarted(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(np->ShownSongIsFavourite(), step.favourite) << step.what;
        ASSERT_FALSE(changed.isEmpty()) << step.what;
        // The list of signals is not emptied between steps, so only the latest one is compared.
        EXPECT_EQ(changed.last().first().toBool(), step.favourite) << step.what;
    }
}

// An answer about a title that has left the screen is dropped; a failed query keeps the heart.
TEST_F(NowPlayingTest, FavouriteAnswerForAnEarlierTitleIsDropped) {
    store.Favs.append({.SongTitle = "Loved - Song"});
    np->BroadcastMetaProc("Loved - Song");
    // No wait in between, so the query about the loved song may still be running when the title
    // changes.
    np->BroadcastMetaProc("Other - Song");
    np->WaitForWorkers();
    EXPECT_FALSE(np->ShownSongIsFavourite());

    Play("Loved - Song");
    ASSERT_TRUE(np->ShownSongIsFavourite());
    // The store fails only after the heart is set, to show that a failed query is not read as "no
    // favourite".
    store.Fail = true;
    np->FavouritesChanged();
    np->WaitForWorkers();
    EXPECT_TRUE(np->ShownSongIsFavourite());
}

TEST_F(NowPlayingTest, FavouriteRefusedForNonSongAndFailedStore) {
    QSignalSpy added(np.get(), &NowPlaying::FavSongAdded);
    Play("Just talking");
    // A title that is no song is refused at once, by the return value.
    EXPECT_FALSE(np->BtnFavClick("", QImage()));
    Play("Artist - Song");
    store.Fail = true;
    np->BtnFavClick("", QImage());
    // For a real song the failure happens on the worker, so it can be seen only by the badge
    // staying at 0 and the missing signal.
    np->WaitForWorkers();
    EXPECT_EQ(np->FavBadge(), 0);
    EXPECT_EQ(added.size(), 0);
}

// The whole path against the fake Discogs service: a found thumb is fetched and scaled,
// a result without one starts no picture download.
TEST(NowPlayingDiscogs, CoverFollowsThumbOnly) {
    fakes::FakeServerHost host;
    auto discogs = std::make_shared<fakes::FakeDiscogsPeer>("k", "s");
    host.AddPeer(discogs);
    host.AddPeer(std::make_shared<fakes::FakePicturePeer>());
    ASSERT_TRUE(host.Start());
    discogs->SetPictureBase(host.HttpBaseUrl());
    discogs->SetAnswer("artist song",
                       {{"A", "1999", 7, "{pictures}/pictures/600x400.jpg", "/r/7"}});
    discogs->SetAnswer("bare song", {{"B", "2001", 8, "", "/r/8"}});
    RateLimiter limiter(60, std::chrono::minutes(1));
    DiscogsClient client(
        {.BaseURL = QString::fromStdString(host.HttpBaseUrl()), .Key = "k", .Secret = "s"},
        limiter);
    FakeSongStore store;
    // Both functions use the client by reference, so client, limiter and host are declared before
    // this object and outlive it.
    NowPlaying np(
        store, [&](const QString& s) { return client.Lookup(s); },
        [&](const QString& url) { return client.FetchCover(url); });
    np.SetStation("R", "u");
    QSignalSpy covers(&np, &NowPlaying::CoverArrived);

    np.BroadcastMetaProc("Artist - Song");
    np.WaitForWorkers(); // lookup
    np.WaitForWorkers(); // cover
    ASSERT_EQ(covers.size(), 1);
    EXPECT_EQ(covers.first().first().value<QImage>().size(), QSize(200, 200));

    np.BroadcastMetaProc("Bare - Song");
    np.WaitForWorkers();
    np.WaitForWorkers();
    // Still the one download of the first song.
    EXPECT_EQ(host.Requests().CountUnder("/pictures/"), 1u);
    EXPECT_TRUE(np.LabelYear().isEmpty()); // a result without a picture is skipped
    // The second song gets its history row even though its result was skipped.
    EXPECT_EQ(store.History.size(), 2);
}

TEST_F(NowPlayingTest, ShareSongAsksFrontServiceWithoutWaiting) {
    fakes::FakeServerHost host;
    auto front = std::make_shared<fakes::FakeFrontPeer>();
    host.AddPeer(front);
    ASSERT_TRUE(host.Start());
    front->SetAnswer(200, R"({"SongID":"S0NG1D"})");
    QSignalSpy ready(np.get(), &NowPlaying::ShareTextReady);
    Play("Tom & Jerry - Song");
    const ShareSettings settings{.FrontApiURL = QString::fromStdString(host.HttpBaseUrl()),
                                 .Homepage = "https://home",
                                 .UseShareID = true};
    np->ShareSong(settings, {.InstID = "inst", .StationName = "Radio & Co"});
    // Nothing can have arrived yet, because the event loop has not run since the click; the wait
    // below runs it for up to ten seconds.
    EXPECT_EQ(ready.size(), 0); // the answer comes later, the click goes on at once
    ASSERT_TRUE(ready.wait(10000));
    ASSERT_EQ(ready.size(), 1);
    // The ampersand is single again in the shared text, and the link is built from the service
    // address and the SongID in its answer.
    EXPECT_EQ(ready.first().first().toString(),
              "Now playing #NP\r\nRadio & Co\r\nTom & Jerry - Song\r\nvia " + settings.FrontApiURL +
                  "/song/S0NG1D");
    const auto posted = front->PostedSongs();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NE(posted[0].find("\"SongYear\":\"1990\""), std::string::npos);
}

TEST_F(NowPlayingTest, StoredSongIsSharedWithItsOwnTitleAndStation) {
    QSignalSpy ready(np.get(), &NowPlaying::ShareTextReady);
    // A different song is playing, so the test would notice if its title or station slipped into
    // the shared text.
    Play("Playing Now - Other Song");
    // Without the share id switched on, the text ends with the homepage instead of a song link.
    np->ShareStoredSong({.Homepage = "https://home"},
                        {.SongTitle = "Tom && Jerry - Old", .StationName = "Jazz & Blues"});
    np->WaitForWorkers();
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(ready.first().first().toString(),
              "Now playing #NP\r\nJazz & Blues\r\nTom & Jerry - Old\r\nvia https://home");
}

TEST_F(NowPlayingTest, ForgottenHistoryTitlesLeaveTheBadge) {
    Play("First Artist - One");
    Play("Second Artist - Two");
    // Created after both songs have played, so it sees only the removals.
    QSignalSpy badge(np.get(), &NowPlaying::SongHistoryChanged);
    np->ForgetSongHistory("First Artist - One");
    np->ForgetSongHistory("Never Heard - Zero"); // not of this run: the badge stays
    np->ClearSongHistory();
    ASSERT_EQ(badge.size(), 2);
    // The signal carries the new count: one after the first title is forgotten, none after
    // clearing. The unknown title sends no signal, hence two in all.
    EXPECT_EQ(badge[0].first().toInt(), 1);
    EXPECT_EQ(badge[1].first().toInt(), 0);
    EXPECT_TRUE(np->SongHistory().isEmpty());
}
