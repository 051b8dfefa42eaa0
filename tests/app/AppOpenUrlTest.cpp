// Links of the radio screen as they leave the application that BuildApplication assembles:
// what the desktop's opener (a recording xdg-open first on PATH) receives.
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "core/config/Settings.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

using fakes::FakeStreamHost;
using fakes::TitledStation;

class AppOpenUrl : public AppFixture {
protected:
    void UseSites() {
        WriteUpdateConfig({"SpotifySearchURL=https://spotify.example.test/search/",
                           "YouTubeSearchURL=https://yt.example.test/results?search_query="});
    }

    // One category of stations, each with its homepage.
    void StoreStationsWithHomepages(const QStringList& homepages) {
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        const auto catId = Store::Categories::Insert(*db, "Jazz", 10, true);
        ASSERT_TRUE(catId);
        int pos = 0;
        for (const QString& homepage : homepages) {
            Store::StationRow station;
            station.categoryId = *catId;
            station.listPos = pos += 10;
            station.uuid = QString("0b5f4a0e-1111-4c6e-9a55-%1").arg(pos, 12, 10, QChar('0'));
            station.name = QString("Station %1").arg(pos);
            station.urlStream = "http://127.0.0.1:9/none";
            station.urlHomepage = homepage;
            ASSERT_TRUE(Store::Stations::Insert(*db, station));
        }
    }

    // The listener picks the station and opens its menu, which shows the round buttons, then
    // closes the menu again.
    void ShowButtonsOfStation(int row) {
        auto* list = Find<QListView>("lb");
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() > row; }, 5000));
        QWidget* viewport = list->viewport();
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        // What the desktop sends after the right button: the request for a context menu.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &request);
        QMenu* menu = LibraryUi().PopupMenuStations();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
    }

    FakeStreamHost Server;
};

} // namespace

// Every song title has blanks; the browser gets the address with every reserved character
// encoded, exactly as it was built.
TEST_F(AppOpenUrl, PlayPanelSearchesReachTheBrowserEncoded) {
    Server.Add("/live", TitledStation("Zoë & Co - Rock&Roll Café", 64000));
    UseSites();
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    PlayFirstStation("Zoë && Co - Rock&&Roll Café"); // the display form

    QTest::mouseClick(Find<QToolButton>("BtnSpotify"), Qt::LeftButton);
    ASSERT_EQ(OpenedUrls(1), QStringList{"https://spotify.example.test/search/"
                                         "Zo%C3%AB%20%20Co%20Rock%26Roll%20Caf%C3%A9"});
    QTest::mouseClick(Find<QToolButton>("BtnYT"), Qt::LeftButton);
    EXPECT_EQ(OpenedUrls(2).value(1), "https://yt.example.test/results?search_query="
                                      "Zo%C3%AB%20%20Co%20Rock%26Roll%20Caf%C3%A9");
    EXPECT_EQ(OpenedUrls().size(), 2);
    Radio()->StopPlay();
}

// The homepage button of a station opens its page once, also when the stored address is in
// the readable form the directory sometimes sends.
TEST_F(AppOpenUrl, StationHomepageButtonOpensThePageOnce) {
    const struct {
        QString stored;
        QString opened;
    } cases[] = {
        {"https://radio.example.test/about?lang=en&x=1",
         "https://radio.example.test/about?lang=en&x=1"},
        {"https://radio.example.test/über uns", "https://radio.example.test/%C3%BCber%20uns"},
    };
    StoreStationsWithHomepages({cases[0].stored, cases[1].stored});
    Start();
    auto* homepage = Find<QToolButton>("BtnHP");
    ASSERT_TRUE(homepage);
    qsizetype opened = 0;
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(cases[row].stored.toStdString());
        ShowButtonsOfStation(row);
        ASSERT_TRUE(homepage->isVisible());
        QTest::mouseClick(homepage, Qt::LeftButton);
        const QStringList all = OpenedUrls(++opened);
        EXPECT_EQ(all.mid(opened - 1), QStringList{cases[row].opened});
        opened = all.size();
    }
}
