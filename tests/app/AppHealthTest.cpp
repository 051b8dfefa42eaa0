// The library's health as the application assembles it: a dead station gets its mark in the
// real station list, "Find a replacement" searches the directory for its name, and nothing is
// checked while a station plays, which also clears its mark.
#include "AppFixture.h"
#include "FakeDirectoryServer.h"
#include "FakeRadioBrowser.h"
#include "FakeStreamHost.h"
#include "NamedChild.h"
#include "core/config/Settings.h"
#include "core/health/StationHealthChecker.h"
#include "core/library/TStationListModel.h"
#include "core/store/StoreHealth.h"
#include "core/store/TDMUser.h"
#include "ui/FrameStand.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/radio/library/TStationHealthDelegate.h"
#include "ui/frames/search/TFrameSearchResults.h"
#include "ui/frames/side/TFrameSettings.h"
#include "ui/frames/side/TFrameSlide.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using fakes::FakeStreamHost;

namespace {

// Adds a scripted stream host to the fixture and short ways to the health checker, the station
// list and its delegate. Stations is destroyed before the base class's members, but by then
// TearDown has already released the application that talks to it.
class AppHealth : public AppFixture {
protected:
    // The station failed its checks on the two days before: the next failure marks it.
    void FailedBefore(const QString& url, int days) {
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        const QDateTime now = QDateTime::currentDateTime();
        // Oldest first: days = 2 records a failure two days ago and then one yesterday. Today
        // stays free for the check that the test itself runs.
        for (int day = days; day > 0; --day)
            ASSERT_TRUE(Store::Health::Record(*db, url, false, now.addDays(-day)));
    }

    TStationHealthChecker* Checker() const { return &App->Health(); }
    QListView* List() const { return LibraryUi().lb; }
    // Null when the list has another delegate; the first test asserts this before it relies on
    // marks.
    TStationHealthDelegate* Delegate() const {
        return qobject_cast<TStationHealthDelegate*>(List()->itemDelegate());
    }
    QPoint RowCenter(int row) const {
        return List()->visualRect(List()->model()->index(row, 0)).center();
    }
    // The row count is tested first, so this can be polled while the list is still empty and says
    // false then.
    bool FirstRowMarked() const {
        return List()->model()->rowCount() > 0 &&
               Delegate()->MarkOf(List()->model()->index(0, 0)).has_value();
    }
    // The event is sent directly, so no hover delay has to pass, and sendEvent returns after it
    // was handled: the text can be read at once.
    QString ToolTipAt(const QPoint& at) {
        QHelpEvent help(QEvent::ToolTip, at, List()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(List()->viewport(), &help);
        return QToolTip::text();
    }

    FakeStreamHost Stations;
};

TEST_F(AppHealth, ADeadStationIsMarkedAndFindAReplacementSearchesItsName) {
    auto data = fakes::RadioBrowserData::Generate(5, 200);
    fakes::FakeStation live;
    live.stationuuid = "5ea4c400-0000-4000-8000-000000000002";
    // The same name as the station that StoreLibrary stores, so that the search for a replacement
    // has something to find.
    live.name = "Loopback FM";
    live.url = "http://127.0.0.1:9/moved";
    data.AddStation(live);
    FakeDirectoryServer directory(std::move(data));
    ASSERT_TRUE(directory.Start());

    FakeStreamHost::Route gone;
    gone.status = 404;
    gone.contentType = "text/html";
    gone.body = "<html>gone</html>";
    Stations.Add("/gone", gone);
    StoreLibrary("Rock", Stations.Url("/gone"), 0);
    // Two failures are on record and the 404 of the round below is the third, which brings the
    // mark.
    FailedBefore(Stations.Url("/gone"), 2);
    Start();
    ASSERT_TRUE(Checker());
    ASSERT_TRUE(Delegate());
    EXPECT_FALSE(FirstRowMarked()); // two failures are no mark yet

    // The spy listens before RunNow, so a round that ends quickly is still counted.
    QSignalSpy finished(Checker(), &TStationHealthChecker::RoundFinished);
    Checker()->RunNow(); // as the timer does some minutes after the start
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 30000));
    // One round asks a station once, even when the answer is a failure.
    EXPECT_EQ(Stations.Requests("/gone"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FirstRowMarked(); }));
    EXPECT_TRUE(ToolTipAt(RowCenter(0)).contains(QStringLiteral("has not answered since")))
        << QToolTip::text().toStdString();

    // The listener picks the station and opens its menu.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, RowCenter(0));
    // A right click by mouseClick alone would not bring the menu: the platform normally makes the
    // context menu event, so the test sends it itself.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, RowCenter(0),
                                List()->viewport()->mapToGlobal(RowCenter(0)));
    QApplication::sendEvent(List()->viewport(), &menuEvent);
    QMenu* menu = LibraryUi().PopupMenuStations();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    auto* find = menu->findChild<QAction*>("MenuFindReplacement");
    ASSERT_TRUE(find);
    ASSERT_TRUE(find->isVisible());
    // The entry is clicked at its own rectangle in the open menu, so the menu's mouse handling is
    // part of the test, which trigger() would skip.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(find).center());

    TFrameSearchResults* results = ShownSearchResults();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->IsCombiSearch());
    EXPECT_EQ(LibraryUi().SearchEdit->text(), QStringLiteral("Loopback FM"));
    // The path may be asked several times with different parameters, so one request with the name
    // is enough. The request carries the name in lower case, although the edit field shows
    // "Loopback FM".
    bool byName = false;
    for (const auto& request : directory.Host.Requests().ForPath("/json/stations/search"))
        byName = byName || request.Param("name") == std::optional<std::string>("loopback fm");
    EXPECT_TRUE(byName);
}

TEST_F(AppHealth, NothingIsCheckedWhilePlayingAndAPlayClearsTheMark) {
    Stations.Add("/live", fakes::TitledStation("Healthy Artist - Healthy Song", 64000));
    StoreLibrary("Jazz", Stations.Url("/live"), 0);
    FailedBefore(Stations.Url("/live"), 3); // an outage that is over
    Start();
    // Three recorded failures are enough for a mark without a new check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FirstRowMarked(); }));

    PlayFirstStation("Healthy Artist - Healthy Song");
    EXPECT_FALSE(FirstRowMarked());
    Checker()->RunNow();
    EXPECT_FALSE(Checker()->Running()); // asked for, it waits until the player is idle
    // The list drops its mark first; the stored counter is polled because it may be reset a little
    // later.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Store::Health::ByUrl(*Db(), Stations.Url("/live"))->failures == 0; }));
}

TEST_F(AppHealth, TheSettingsScreenSwitchesTheCheckOff) {
    Start();
    ChooseMenuEntry("Settings");
    auto* settings = Find<TFrameSettings>("FrameSettings");
    ASSERT_TRUE(settings);
    QCheckBox* box = NamedChild<QCheckBox>(*settings, "swStationHealth");
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->isVisible(); }));
    EXPECT_TRUE(box->isChecked());
    // A check box reacts on its indicator and caption, not on its whole width, so the click goes
    // near the left edge; the middle of a wide box could miss.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_FALSE(App->AppSettings().User().CheckStationHealth);

    Checker()->RunNow();
    EXPECT_FALSE(Checker()->Running());
    // The first application has to be gone before the second opens the same folder; Home and
    // Options stay as they are.
    App.reset(); // the next start reads it from app.ini
    Start();
    EXPECT_FALSE(App->AppSettings().User().CheckStationHealth);
}

} // namespace
