// The radio screen as the application assembles it: settings from the data folder, the
// window's services, the stored library.
#include "AppFixture.h"
#include "FakePicturePeer.h"
#include "FakeServerHost.h"
#include "FakeStreamHost.h"
#include "core/config/Settings.h"
#include "core/library/TStationListModel.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreSongs.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/widgets/TBadgeButton.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <atomic>

namespace {

using fakes::FakeStreamHost;
using fakes::TitledStation;

class AppWiring : public AppFixture {
protected:
    // Belongs to the derived fixture, so it is destroyed before the members of AppFixture; the
    // tests that play a station therefore end with StopPlay while the host still answers.
    FakeStreamHost Server;
};

} // namespace

TEST_F(AppWiring, FavouritesBadgeShowsTheStoredCountAfterStart) {
    // The last argument is the number of favourites stored, here 3, which is the text the badge
    // must show. The library has to be in place before Start.
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 3);
    Start();
    auto* badge = Find<TBadgeButton>("BtnFavHistory");
    ASSERT_TRUE(badge);
    // Checked without waiting: the count must already be on the badge when Start returns.
    EXPECT_TRUE(badge->BadgeVisible());
    EXPECT_EQ(badge->BadgeText(), QStringLiteral("3"));
}

// The badge's count is read with the first stations on the start's worker: the UI thread
// builds the first frame from it and asks User.sdb nothing for it.
TEST_F(AppWiring, TheFavouritesCountIsNotReadOnTheUiThreadAtStart) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 2);
    QThread* const uiThread = QThread::currentThread();
    // Atomic because the observer runs on whichever thread writes the log line, and the counts are
    // read here on the UI thread.
    std::atomic<int> counted = 0;
    std::atomic<int> countedOnUiThread = 0;
    VyrDebug::SetLineObserver([&](const QString& line) {
        // The query is recognised by its log text alone. Should that wording change, counted stays
        // 0 and the first expectation below fails, so the test cannot pass without having seen the
        // query.
        if (!line.contains(QLatin1String("OpenQuery Favourites.Count")))
            return;
        ++counted;
        if (QThread::currentThread() == uiThread)
            ++countedOnUiThread;
    });
    Start();
    // The observer holds references to locals of this test, so it is taken out before they go out
    // of scope.
    VyrDebug::SetLineObserver({});
    // Without this check, a start that never read the count would also satisfy the zero for the UI
    // thread.
    EXPECT_GE(counted.load(), 1);
    EXPECT_EQ(countedOnUiThread.load(), 0);
    auto* badge = Find<TBadgeButton>("BtnFavHistory");
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->BadgeVisible());
    EXPECT_EQ(badge->BadgeText(), QStringLiteral("2"));
}

TEST_F(AppWiring, PlayingStationUsesTheConfiguredAddressesAndCategory) {
    Server.Add("/live", TitledStation("Wired Artist - Wired Song", 64000));
    // Written before Start, so that the application built there finds both addresses in its
    // configuration.
    WriteUpdateConfig({"Homepage=https://home.example.test",
                       "SpotifySearchURL=https://spotify.example.test/search/"});
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    EXPECT_EQ(App->AppSettings().App().Homepage, QStringLiteral("https://home.example.test"));
    PlayFirstStation("Wired Artist - Wired Song");

    QTest::mouseClick(Find<QToolButton>("BtnSpotify"), Qt::LeftButton);
    const QStringList opened = OpenedUrls(1);
    // An assertion, not an expectation, because first() below must not be called on an empty list.
    // Exactly one address also shows that the click opened nothing else.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().startsWith("https://spotify.example.test/search/"))
        << opened.first().toStdString();

    QTest::mouseClick(Find<QToolButton>("BtnShare"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, 10000));
    EXPECT_TRUE(Messages.first().startsWith("The following text has been copied to clipboard:"));
    // Only the fixed opening and the configured homepage at the end are compared; the text between
    // them is left open.
    EXPECT_TRUE(Messages.first().endsWith("via https://home.example.test"))
        << Messages.first().toStdString();

    QTest::mouseClick(Find<QToolButton>("BtnFav"), Qt::LeftButton);
    // The library was stored with 0 favourites, so a count of 1 can only come from this click. The
    // database is polled because the row need not be there when mouseClick returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Store::Favourites::Count(*Db()) == 1; }, 10000));
    const auto favourites = Store::Favourites::NewestFirst(*Db());
    ASSERT_EQ(favourites.size(), 1);
    // The category is the one given to StoreLibrary, so the favourite has to carry the category of
    // the station that was playing.
    EXPECT_EQ(favourites.first().categoryName, QStringLiteral("Jazz"));
    Radio()->StopPlay();
}

// The heart asks User.sdb whether the song on screen is a favourite.
TEST_F(AppWiring, HeartIsFilledForASongStoredAsFavourite) {
    Server.Add("/live", TitledStation("Stored Artist - Song 0", 64000));
    StoreLibrary("Jazz", Server.Url("/live"), 1); // "Stored Artist - Song 0" is a favourite
    Start();
    PlayFirstStation("Stored Artist - Song 0");
    auto* heart = Find<QToolButton>("BtnFav");
    ASSERT_TRUE(heart);
    // The accessible name tells the two states of the heart apart. It is polled because the
    // store's answer may come after the title is already shown.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return heart->accessibleName() == QStringLiteral("In your favourites"); }, 10000))
        << heart->accessibleName().toStdString();
    EXPECT_EQ(heart->toolTip(), QStringLiteral("In your favourites"));
    Radio()->StopPlay();
}

TEST_F(AppWiring, HeartFillsWhenTheListenerAddsTheSong) {
    Server.Add("/live", TitledStation("Fresh Artist - Fresh Song", 64000));
    // Neither of the two stored favourites is the song played below, so the heart has to start out
    // empty.
    StoreLibrary("Jazz", Server.Url("/live"), 2);
    Start();
    PlayFirstStation("Fresh Artist - Fresh Song");
    auto* heart = Find<QToolButton>("BtnFav");
    ASSERT_TRUE(heart);
    Radio()->NowPlayingCore().WaitForWorkers(); // the store has answered for the title
    // Before the store has answered, this name would prove nothing about the song, which is why
    // the workers are waited for first.
    EXPECT_EQ(heart->accessibleName(), QStringLiteral("Add to favourites"));
    QTest::mouseClick(heart, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return heart->accessibleName() == QStringLiteral("In your favourites"); }, 10000));
    // Two favourites stored at the start plus the one added by the click.
    EXPECT_EQ(Store::Favourites::Count(*Db()), 3);
    Radio()->StopPlay();
}

TEST_F(AppWiring, ChangedSettingsReachTheRadioScreenWithoutRestart) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    Start();
    App->AppSettings().Update([](TAppCfg& app, TUserCfg&) {
        app.SpotifySearchURL = QStringLiteral("https://changed.example.test/s/");
    });
    // Read straight after Update with no event loop in between, so the change must reach the radio
    // screen before Update returns.
    EXPECT_EQ(Radio()->Cfg().SpotifySearchBase, QStringLiteral("https://changed.example.test/s/"));
}

// A stored station's picture address: the picture is fetched, cached by station and shown in
// the list without a reload.
TEST_F(AppWiring, StationPicturesAreFetchedCachedAndShown) {
    fakes::FakeServerHost pictures;
    pictures.AddPeer(std::make_shared<fakes::FakePicturePeer>());
    // The picture address below is built from the running server's base URL, so the server has to
    // start before the library is stored.
    ASSERT_TRUE(pictures.Start());
    StoreLibrary("Pictures", "http://127.0.0.1:9/none", 0,
                 QString::fromStdString(pictures.HttpBaseUrl()) + "/pictures/loopback.png");
    Start();
    // The cache file is named after the station's uuid and ends in .jpg, although the address
    // fetched ends in .png.
    const QString cached = QDir(App->DM()->ImgCachePath).filePath(QString(cStationUuid) + ".jpg");
    auto* list = Find<QListView>("lb");
    ASSERT_TRUE(list);
    // This index is kept across the wait below, so it relies on the model not being reset
    // meanwhile; the picture has to arrive as changed data of the same row.
    const QModelIndex row = list->model()->index(0, 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !row.data(TStationListModel::ThumbRole).value<QPixmap>().isNull(); }, 20000));
    EXPECT_TRUE(QFileInfo::exists(cached));
}
