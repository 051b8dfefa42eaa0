// The search edit of the radio screen as the application assembles it, over a fake directory.
#include "AppFixture.h"
#include "FakeDirectoryServer.h"
#include "FakePicturePeer.h"
#include "FakeRadioBrowser.h"
#include "FakeServerHost.h"
#include "NamedChild.h"
#include "core/config/Settings.h"
#include "core/library/TStationListModel.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreLibrary.h"
#include "core/util/NetworkTrust.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/search/TFrameSearch.h"
#include "ui/frames/search/TFrameSearchResults.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture with two local servers that are up before a test calls Start(): one serves pictures, the
// other plays the station directory. The directory holds generated stations plus one hand-made
// station, whose name, id, picture and home page are fixed so that tests can search for it and
// compare exact values.
class AppSearch : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FPictures.AddPeer(std::make_shared<fakes::FakePicturePeer>());
        // The picture server has to run first, because its base address goes into the station's
        // favicon below. A failed ASSERT here in SetUp also keeps the test body from running.
        ASSERT_TRUE(FPictures.Start());
        auto data = fakes::RadioBrowserData::Generate(5, 500);
        fakes::FakeStation station;
        // The id is fixed because tests expect it again as the playing station's UUID and as the
        // file name of the cached picture.
        station.stationuuid = "5ea4c400-0000-4000-8000-000000000001";
        station.name = "Wiring Jazz Station";
        station.url = "http://127.0.0.1:9/wiring";
        station.tags = "jazz";
        station.favicon = FPictures.HttpBaseUrl() + "/pictures/wiring.png";
        // The home page lies on another host than the favicon, so a page address wrongly built
        // from the picture address would show up in a comparison.
        station.homepage = "https://wiring.example/home";
        data.AddStation(station);
        // The data is moved into the server, so the station must be added before this line and
        // data must not be used after it.
        FServer = std::make_unique<FakeDirectoryServer>(std::move(data));
        ASSERT_TRUE(FServer->Start());
    }

    // Types a search into the radio screen's box and presses Return, as a listener does.
    TFrameSearchResults* SearchFromTheBox(const QString& text) {
        QLineEdit* edit = LibraryUi().SearchEdit;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // May be null when no results are showing, so callers assert the pointer before they use
        // it.
        return ShownSearchResults();
    }

    fakes::FakeServerHost FPictures;
    // Held by pointer because the server can be built only in SetUp, once its data contains the
    // picture server's address.
    std::unique_ptr<FakeDirectoryServer> FServer;
};

} // namespace

TEST_F(AppSearch, EnterInTheSearchEditListsStationsFromTheDirectory) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    Start();
    TFrameSearchResults* results = SearchFromTheBox(QStringLiteral("Wiring Jazz"));
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->IsCombiSearch());
    // No wait stands before this read, so the first row must be filled by the time
    // SearchFromTheBox returns.
    EXPECT_EQ(results->Model()->Item(0).Title, QStringLiteral("Wiring Jazz Station"));
    // The request log proves that the row was fetched from the directory and not taken from the
    // library stored above.
    EXPECT_FALSE(FServer->Host.Requests().ForPath("/json/stations/search").empty());
    // The station's picture lands in its row and in the search results' own cache.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The picture arrives later than the row, so this polls for up to 20 seconds and asks
            // the model for a new index each time.
            return !results->Model()
                        ->index(0, 0)
                        .data(TStationListModel::ThumbRole)
                        .value<QPixmap>()
                        .isNull();
        },
        20000));
    // The cached file is named after the station's id and ends in .jpg, although the favicon's
    // address ends in .png.
    EXPECT_TRUE(QFileInfo::exists(
        QDir(App->DM()->ImgSearchCachePath)
            .filePath(QString::fromStdString("5ea4c400-0000-4000-8000-000000000001") + ".jpg")));
}

TEST_F(AppSearch, SearchButtonOpensTheBrowseScreenAndBackClosesItsList) {
    Start();
    auto* button = Find<QToolButton>("BtnSearchEx");
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The cast gives null if the slot is empty or holds another kind of frame, which the assertion
    // below catches.
    auto* search =
        qobject_cast<TFrameSearch*>(App->Window().FrameStand().Frame(TFrameSlot::Search));
    ASSERT_TRUE(search);
    QPushButton* genre = nullptr;
    // The genre button may not exist yet when the screen opens. Each poll looks it up again and
    // leaves the pointer in genre for the click that follows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (genre = search->findChild<QPushButton*>("TagBtn1")) != nullptr; }, 30000));
    QTest::mouseClick(genre, Qt::LeftButton);
    TFrameSearchResults* results = ShownSearchResults();
    ASSERT_TRUE(results);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results->Loading(); }, 30000));
    // A genre button starts a plain search, in contrast to text typed into the radio screen's box,
    // which gives a combined one.
    EXPECT_FALSE(results->IsCombiSearch());
    EXPECT_TRUE(NamedChild<QToolButton>(App->Window(), "BtnBack")->isVisible());

    // Back closes the list first, then the browse screen.
    QTest::mouseClick(NamedChild<QToolButton>(App->Window(), "BtnBack"), Qt::LeftButton);
    // The frame is still read after it closes, so closing must hide it and not delete it. The same
    // holds for the browse screen below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results->isVisible(); }, 5000));
    EXPECT_TRUE(search->isVisible());
    QTest::mouseClick(NamedChild<QToolButton>(App->Window(), "BtnBack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !search->isVisible(); }, 5000));
}

TEST_F(AppSearch, ACategoryMadeFromTheResultsComesFirst) {
    // The first-run wizard numbers its categories from 0.
    {
        // The block destroys these objects before Start(), so the test's own database handle is
        // gone when the application opens its data.
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        // Pop already holds position 0, so a new category at 0 would merely tie with it. Coming
        // first takes a lower position or moving the others.
        ASSERT_TRUE(Store::Categories::Insert(*db, QStringLiteral("Pop"), 0, false));
        ASSERT_TRUE(Store::Categories::Insert(*db, QStringLiteral("Rock"), 10, false));
    }
    Start();
    TFrameSearchResults* results = SearchFromTheBox(QStringLiteral("Wiring Jazz"));
    ASSERT_TRUE(results);
    QListView* list = NamedChild<QListView>(*results, "lbs");
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(results->Model()->index(0, 0)).center());
    // A click on a disabled button does nothing, so this check makes a missing selection fail here
    // and not at some later step.
    ASSERT_TRUE(NamedChild<QToolButton>(*results, "BtnAdd")->isEnabled());
    QTest::mouseClick(NamedChild<QToolButton>(*results, "BtnAdd"), Qt::LeftButton);
    ASSERT_TRUE(NamedChild<QWidget>(*results, "PanelCat")->isVisible());
    QTest::keyClicks(NamedChild<QLineEdit>(*results, "NewCatEdit"), QStringLiteral("Found"));
    QTest::mouseClick(NamedChild<QPushButton>(*results, "BtnAddToNewCat"), Qt::LeftButton);

    // The order is checked twice, in the database and then in the category list on screen, so a
    // new category that is stored but not shown also fails.
    const QList<Store::CategoryRow> stored = Store::Categories::ByListPos(*Db());
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(0).name, QStringLiteral("Found"));
    QStringList tabs;
    for (int i = 0; i < LibraryUi().lbCat->count(); ++i)
        tabs << LibraryUi().lbCat->item(i)->text();
    EXPECT_EQ(tabs, (QStringList{"Found", "Pop", "Rock"}));
    EXPECT_EQ(Store::Stations::ByCategory(*Db(), stored.at(0).id).size(), 1);
}

// A station played from the results by key keeps its home page, and the station label
// opens exactly that page (never the page joined to the picture address).
TEST_F(AppSearch, ReturnOnAResultPlaysItWithItsHomePageAndTheLabelOpensIt) {
    Start();
    TFrameSearchResults* results = SearchFromTheBox(QStringLiteral("Wiring Jazz"));
    ASSERT_TRUE(results);
    QListView* list = NamedChild<QListView>(*results, "lbs");
    // The click makes the first row current, so that Return has a station to act on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(results->Model()->index(0, 0)).center());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // Nothing waits between the key press and these checks, so the station must be set while the
    // key event is being handled.
    const TStationRec& playing = App->Session().Stats().CurrentStation();
    EXPECT_EQ(playing.Name, QStringLiteral("Wiring Jazz Station"));
    EXPECT_EQ(playing.UUID, QStringLiteral("5ea4c400-0000-4000-8000-000000000001"));
    EXPECT_EQ(playing.HP, QStringLiteral("https://wiring.example/home"));
    // Clicked before the unreachable stream's failure is handled, which empties the station.
    auto* label = Find<QLabel>("LabelStation");
    ASSERT_TRUE(label);
    QTest::mouseClick(label, Qt::LeftButton);
    // The whole list is compared, so an additional opened address fails just as a wrong one does.
    EXPECT_EQ(OpenedUrls(1), QStringList{"https://wiring.example/home"});
}

TEST_F(AppSearch, TheBrowseScreenAtPhoneSizeKeepsTypingAndCoversTheStationList) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    // Assigned before Start(), so that the window already has its narrow size when the screens are
    // opened.
    BeforeShow = [this] { App->Window().resize(420, 720); };
    Start();
    QTest::mouseClick(Find<QToolButton>("BtnSearchEx"), Qt::LeftButton);
    auto* search =
        qobject_cast<TFrameSearch*>(App->Window().FrameStand().Frame(TFrameSlot::Search));
    ASSERT_TRUE(search);
    QStringList headings;
    // Visits the tabs in order and gathers the visible labels of each current page. Three tabs
    // must yield exactly three headings, so a second visible label on a page fails the comparison
    // too.
    for (int tab = 0; tab < 3; ++tab) {
        QTabBar* bar = NamedChild<QTabWidget>(*search, "TabControl")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        for (QLabel* label : NamedChild<QTabWidget>(*search, "TabControl")
                                 ->currentWidget()
                                 ->findChildren<QLabel*>())
            if (label->isVisible())
                headings << label->text();
    }
    EXPECT_EQ(headings, (QStringList{"Top Genres Worldwide", "All Countries", "All Languages"}));
    // The loop leaves the third tab open, so the first is chosen again before its edit is used.
    QTabBar* bar = NamedChild<QTabWidget>(*search, "TabControl")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());

    QTest::mouseClick(NamedChild<QLineEdit>(*search, "SearchEditTag"), Qt::LeftButton);
    QTest::keyClicks(NamedChild<QLineEdit>(*search, "SearchEditTag"), QStringLiteral("jazz"));
    QTest::keyClick(NamedChild<QLineEdit>(*search, "SearchEditTag"), Qt::Key_Return);
    TFrameSearchResults* results = ShownSearchResults();
    ASSERT_TRUE(results);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results->Loading(); }, 30000));
    EXPECT_TRUE(NamedChild<QLineEdit>(*search, "SearchEditTag")->hasFocus())
        << "the listener goes on typing";
    // A visible horizontal bar would mean that the rows are wider than the narrow window allows.
    EXPECT_FALSE(NamedChild<QListView>(*results, "lbs")->horizontalScrollBar()->isVisible());

    // Nothing of the station list shows between the browse screen and the player.
    QWidget* window = &App->Window();
    QWidget* stations = NamedChild<QWidget>(*Radio(), "LayoutStations");
    // The two frames have different parents, so both bottom edges are converted to window
    // coordinates. If the station list starts at 100 and is 500 high, the browse screen must reach
    // at least 600.
    const int stationsBottom = stations->mapTo(window, QPoint(0, stations->height())).y();
    EXPECT_GE(search->mapTo(window, QPoint(0, search->height())).y(), stationsBottom);
    // A picture of the window is saved only when the environment variable names a folder; no check
    // depends on it.
    if (!qEnvironmentVariableIsEmpty("VYRENTA_SHOT_DIR"))
        window->grab().save(QDir(qEnvironmentVariable("VYRENTA_SHOT_DIR")).filePath("search.png"));
}
