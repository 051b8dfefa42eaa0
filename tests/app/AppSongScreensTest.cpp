// The history and favourites screens in the application as BuildApplication assembles it: the
// radio screen's buttons open them, their rows lead to the configured sites and the share text,
// and the badges follow what the listener removes.
#include "AppFixture.h"
#include "IcyTestServer.h"
#include "NamedChild.h"
#include "core/store/StoreSongs.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/songs/TSongListFrame.h"
#include "ui/frames/songs/TSongListModel.h"
#include "ui/widgets/TBadgeButton.h"

#include <QApplication>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The station name goes into the stored history rows and is read back through StationRole. No test
// looks the station up in the library, whose entry is made separately by StoreLibrary.
const QString kStation = "Loopback FM";
const QString kStationUuid = "0b5f4a0e-1111-4c6e-9a55-000000000001";

class AppSongScreens : public AppFixture {
protected:
    // Writes the site addresses and the library before Start, so that both are in place when the
    // application comes up. Tests add their songs to the database afterwards, but before they open
    // a screen, because Open waits for an exact number of rows.
    void StartWithSites() {
        WriteUpdateConfig({"Homepage=https://home.example.test",
                           "SpotifySearchURL=https://spotify.example.test/search/",
                           "YouTubeSearchURL=https://yt.example.test/results?search_query=",
                           "DiscogsWebsite=https://discogs.example.test"});
        // The last argument is the number of favourite songs put into the library: the badge test
        // passes 3 and reads "3". With 0 here, the favourites a test inserts itself are the only
        // rows on that screen.
        StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
        Start();
    }

    // Clicks the radio screen's button and waits until the screen shows its stored rows.
    TSongListFrame* Open(const char* button, TFrameSlot slot, int rows) {
        auto* badgeButton = Find<TBadgeButton>(button);
        // The checks are EXPECT because the method returns a value, which gtest's ASSERT macros do
        // not allow. The missing button is therefore handled by hand with a null return, and
        // callers assert the returned pointer.
        EXPECT_TRUE(badgeButton && badgeButton->isVisible());
        if (!badgeButton)
            return nullptr;
        QTest::mouseClick(badgeButton, Qt::LeftButton);
        TFrameStand& stand = App->Window().FrameStand();
        // The frame is fetched only after its slot has become visible, so the wait comes before
        // the call to Frame.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stand.IsVisible(slot); }, 5000));
        auto* frame = qobject_cast<TSongListFrame*>(stand.Frame(slot));
        EXPECT_TRUE(frame);
        if (frame) {
            // The count must match exactly, not just reach rows. After a timeout the failure is
            // recorded with the real count, but the frame is still returned, so a caller's null
            // check does not stop on a wrong number of rows.
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Model()->rowCount() == rows; }, 5000))
                << frame->Model()->rowCount();
        }
        return frame;
    }

    // The row's centre, once it is scrolled into view and clicked; an empty point when no row
    // shows that title.
    static QPoint ClickRowTitled(TSongListFrame* frame, const QString& shown) {
        // Compares the text as displayed, so callers pass "Simon & Garfunkel - Cecilia" and not
        // the stored form with "&&". The first match wins.
        for (int row = 0; row < frame->Model()->rowCount(); ++row) {
            const QModelIndex index = frame->Model()->index(row);
            if (index.data().toString() != shown)
                continue;
            // Scrolling must come before visualRect: the rectangle is in viewport coordinates and
            // moves with the scroll position. For the same reason the returned point is good for a
            // later click only while the list stays where it is.
            OnlyChild<QListView>(*frame)->scrollTo(index);
            const QPoint at = OnlyChild<QListView>(*frame)->visualRect(index).center();
            QTest::mouseClick(OnlyChild<QListView>(*frame)->viewport(), Qt::LeftButton, {}, at);
            return at;
        }
        ADD_FAILURE() << "no row " << shown.toStdString();
        return {};
    }

    // The address the browser received with the count-th opening, as the opener got it.
    QString OpenedAs(qsizetype count) const {
        // Turns a wrong number of openings into a readable mismatch: with 2 addresses where 3 were
        // due, the result is "2 openings", which equals no expected address. One opening too many
        // fails the same way. The count has to start at 1, as last() needs a list that is not
        // empty.
        const QStringList opened = OpenedUrls(count);
        return opened.size() == count ? opened.last() : QString("%1 openings").arg(opened.size());
    }

    // Call it after the click on BtnClear has returned; the question must therefore be one that
    // does not hold up that click. A failed ASSERT here leaves only this helper, and the test
    // itself runs on to its next check.
    static void AnswerClear(bool yes) {
        QMessageBox* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The visibility test passes over a box that was answered earlier and still
                // exists, which matters when a test asks twice. The loop does not stop at a match,
                // so the last visible box is taken.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                        box = b;
                return box != nullptr;
            },
            5000));
        QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
    }
};

} // namespace

// The title is stored with "&&" and must be shown with a single "&". The rows are sorted before
// the comparison, so the test does not depend on which song the list puts first; both have the
// same station, so row 0 serves for the station check.
TEST_F(AppSongScreens, HistoryButtonShowsTheStoredSongsAndBackLeaves) {
    StartWithSites();
    ASSERT_TRUE(
        Store::History::Append(*Db(), "First && Co - Opener", "1999", kStationUuid, kStation));
    ASSERT_TRUE(Store::History::Append(*Db(), "Second - Closer", "", kStationUuid, kStation));
    TSongListFrame* history = Open("BtnHistory", TFrameSlot::RadioHistory, 2);
    ASSERT_TRUE(history);
    QStringList shown;
    for (int row = 0; row < 2; ++row)
        shown << history->Model()->index(row).data().toString();
    shown.sort();
    EXPECT_EQ(shown, QStringList({"First & Co - Opener", "Second - Closer"}));
    EXPECT_EQ(history->Model()->index(0).data(TSongListModel::StationRole).toString(), kStation);

    auto* back = Find<QToolButton>("BtnBack");
    ASSERT_TRUE(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !App->Window().FrameStand().IsVisible(TFrameSlot::RadioHistory); }, 5000));
}

// Each of the four titles is stored in both tables. The history opens four addresses per title and
// the favourites two, so one running counter over both screens ends at 16 + 8 = 24. An address
// that opens twice, or not at all, shifts the count and fails at that step.
TEST_F(AppSongScreens, RowButtonsOpenTheConfiguredSitesForAwkwardTitles) {
    struct Case {
        QString Stored; // display form, as the player stores it
        QString Shown;
        QString Spotify, YouTube, Discogs;
    };
    // In the expected searches " - " becomes one space and a "&" vanishes between its two spaces,
    // hence "Simon%20%20Garfunkel%20Cecilia". The slash in "AC/DC" turns into a space, "(Live)" is
    // dropped and the dots stay. Quotes are percent-encoded and "ó" is encoded as its UTF-8 bytes,
    // C3 B3. For Discogs the configured website is extended with the search path and "&type=all".
    const QList<Case> cases = {
        {"Simon && Garfunkel - Cecilia", "Simon & Garfunkel - Cecilia",
         "https://spotify.example.test/search/Simon%20%20Garfunkel%20Cecilia",
         "https://yt.example.test/results?search_query=Simon%20%20Garfunkel%20Cecilia",
         "https://discogs.example.test/search/?q=Simon%20%20Garfunkel%20Cecilia&type=all"},
        {"Guns N' Roses - \"Patience\"", "Guns N' Roses - \"Patience\"",
         "https://spotify.example.test/search/Guns%20N%27%20Roses%20%22Patience%22",
         "https://yt.example.test/results?search_query=Guns%20N%27%20Roses%20%22Patience%22",
         "https://discogs.example.test/search/?q=Guns%20N%27%20Roses%20%22Patience%22&type=all"},
        {"Sigur Rós - Hoppípolla", "Sigur Rós - Hoppípolla",
         "https://spotify.example.test/search/Sigur%20R%C3%B3s%20Hopp%C3%ADpolla",
         "https://yt.example.test/results?search_query=Sigur%20R%C3%B3s%20Hopp%C3%ADpolla",
         "https://discogs.example.test/search/?q=Sigur%20R%C3%B3s%20Hopp%C3%ADpolla&type=all"},
        {"AC/DC - T.N.T. (Live)", "AC/DC - T.N.T. (Live)",
         "https://spotify.example.test/search/AC%20DC%20T.N.T.",
         "https://yt.example.test/results?search_query=AC%20DC%20T.N.T.",
         "https://discogs.example.test/search/?q=AC%20DC%20T.N.T.&type=all"},
    };
    StartWithSites();
    for (const Case& c : cases) {
        ASSERT_TRUE(Store::History::Append(*Db(), c.Stored, "", kStationUuid, kStation));
        Store::FavSongRow favourite;
        favourite.songTitle = c.Stored;
        ASSERT_TRUE(Store::Favourites::Insert(*Db(), favourite));
    }
    qsizetype opened = 0;
    TSongListFrame* history = Open("BtnHistory", TFrameSlot::RadioHistory, int(cases.size()));
    ASSERT_TRUE(history);
    for (const Case& c : cases) {
        SCOPED_TRACE("history: " + c.Stored.toStdString());
        // The click selects the row that the buttons then act on. The point is kept for the double
        // click further down.
        const QPoint row = ClickRowTitled(history, c.Shown);
        // Buttons are looked up inside the frame because the history and the favourites use the
        // same button names.
        QTest::mouseClick(NamedChild<QToolButton>(*history, "BtnSpotify"), Qt::LeftButton);
        EXPECT_EQ(OpenedAs(++opened), c.Spotify);
        QTest::mouseClick(NamedChild<QToolButton>(*history, "BtnYT"), Qt::LeftButton);
        EXPECT_EQ(OpenedAs(++opened), c.YouTube);
        QTest::mouseClick(NamedChild<QToolButton>(*history, "BtnDiscogs"), Qt::LeftButton);
        EXPECT_EQ(OpenedAs(++opened), c.Discogs);
        QTest::mouseDClick(OnlyChild<QListView>(*history)->viewport(), Qt::LeftButton, {}, row);
        EXPECT_EQ(OpenedAs(++opened), c.Spotify); // a double click searches on Spotify
    }
    // Open expects its button to be visible, so the history is left before the favourites are
    // opened from the radio screen.
    QTest::mouseClick(Find<QToolButton>("BtnBack"), Qt::LeftButton);
    TSongListFrame* favourites =
        Open("BtnFavHistory", TFrameSlot::RadioFavSongs, int(cases.size()));
    ASSERT_TRUE(favourites);
    for (const Case& c : cases) {
        SCOPED_TRACE("favourites: " + c.Stored.toStdString());
        ClickRowTitled(favourites, c.Shown);
        QTest::mouseClick(NamedChild<QToolButton>(*favourites, "BtnSpotify"), Qt::LeftButton);
        EXPECT_EQ(OpenedAs(++opened), c.Spotify);
        QTest::mouseClick(NamedChild<QToolButton>(*favourites, "BtnYT"), Qt::LeftButton);
        EXPECT_EQ(OpenedAs(++opened), c.YouTube);
    }
    // Catches an address that arrives after the last step was checked.
    EXPECT_EQ(OpenedUrls().size(), opened);
}

// Title and station are both stored with "&&" and must reach the message with a single "&". The
// year 1950 does not appear in the text, and the closing address is the Homepage set in
// StartWithSites.
TEST_F(AppSongScreens, ShareOfARowCopiesItsTitleAndStation) {
    StartWithSites();
    ASSERT_TRUE(Store::History::Append(*Db(), "Tom && Jerry - Chase", "1950", kStationUuid,
                                       "Cats && Dogs FM"));
    TSongListFrame* history = Open("BtnHistory", TFrameSlot::RadioHistory, 1);
    ASSERT_TRUE(history);
    // No row is clicked first: with one stored song the button has to work on that song without
    // the test selecting it.
    QTest::mouseClick(NamedChild<QToolButton>(*history, "BtnShare"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, 10000));
    EXPECT_EQ(Messages.last(), "The following text has been copied to clipboard:\r\n\r\n"
                               "Now playing #NP\r\nCats & Dogs FM\r\nTom & Jerry - Chase\r\n"
                               "via https://home.example.test");
}

// Follows the badge from "3" to "2" after a delete, then to hidden after clearing; an empty list
// hides the badge.
TEST_F(AppSongScreens, FavouritesBadgeFollowsDeletesAndClearing) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 3);
    Start();
    auto* badge = Find<TBadgeButton>("BtnFavHistory");
    ASSERT_TRUE(badge);
    ASSERT_EQ(badge->BadgeText(), "3");
    TSongListFrame* favourites = Open("BtnFavHistory", TFrameSlot::RadioFavSongs, 3);
    ASSERT_TRUE(favourites);

    QTest::mouseClick(NamedChild<QToolButton>(*favourites, "BtnDel"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge->BadgeText() == "2"; }, 5000));
    EXPECT_TRUE(badge->BadgeVisible());
    EXPECT_EQ(Store::Favourites::Count(*Db()), 2);

    QTest::mouseClick(NamedChild<QToolButton>(*favourites, "BtnClear"), Qt::LeftButton);
    // Answering No must leave both remaining songs. The count is read straight after the click,
    // with no wait.
    AnswerClear(false);
    EXPECT_EQ(Store::Favourites::Count(*Db()), 2);
    QTest::mouseClick(NamedChild<QToolButton>(*favourites, "BtnClear"), Qt::LeftButton);
    AnswerClear(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !badge->BadgeVisible(); }, 5000));
    EXPECT_EQ(Store::Favourites::Count(*Db()), 0);
    // Once its last song is gone, the favourites screen closes without a click on the back button.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !App->Window().FrameStand().IsVisible(TFrameSlot::RadioFavSongs); }, 5000));
}

// The history badge counts this run's songs; clearing the history empties it and leaves the
// favourites (and their badge) alone.
TEST_F(AppSongScreens, ClearingTheHistoryEmptiesTheHistoryBadgeOnly) {
    IcyTestServer server;
    server.Add("/live", fakes::TitledStation("Live Artist - Live Song", 64000));
    WriteUpdateConfig({"DiscogsURL=http://127.0.0.1:9"}); // the lookup fails at once
    StoreLibrary("Jazz", server.Url("/live"), 2);
    Start();
    // The history row is not inserted by the test: playing the station delivers its title, which
    // is stored and counted, so the badge reaches "1" only after the stream has connected.
    DoubleClickStation(0);
    auto* historyBadge = Find<TBadgeButton>("BtnHistory");
    ASSERT_TRUE(historyBadge);
    ASSERT_TRUE(QTest::qWaitFor([&] { return historyBadge->BadgeText() == "1"; }, 20000));
    EXPECT_TRUE(historyBadge->BadgeVisible());

    TSongListFrame* history = Open("BtnHistory", TFrameSlot::RadioHistory, 1);
    ASSERT_TRUE(history);
    EXPECT_EQ(history->Model()->index(0).data().toString(), "Live Artist - Live Song");
    QTest::mouseClick(NamedChild<QToolButton>(*history, "BtnClear"), Qt::LeftButton);
    AnswerClear(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !historyBadge->BadgeVisible(); }, 5000));
    EXPECT_TRUE(Store::History::Recent(*Db()).isEmpty());
    // The two favourites from StoreLibrary are checked in the database and on the badge, so a
    // clear that touched the wrong table or only refreshed the wrong badge would show.
    EXPECT_EQ(Store::Favourites::Count(*Db()), 2);
    EXPECT_EQ(Find<TBadgeButton>("BtnFavHistory")->BadgeText(), "2");
    // Stops playback while the server still exists; it is a local of this test and is destroyed
    // before the fixture's TearDown runs.
    Radio()->StopPlay();
}
