// The Christmas offer as the application assembles it: on a day the test chooses, with the
// maker's files from a fake backend, from the installed hint folder, or from nowhere.
#include "AppFixture.h"
#include "FakeHintPeer.h"
#include "FakeServerHost.h"
#include "NamedChild.h"
#include "app/XmasOffer.h"
#include "core/config/AppCfg.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/hint/TFrameHint.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/side/TFrameDebug.h"
#include "ui/frames/side/TFrameSlide.h"
#include "ui/widgets/TBadgeButton.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// An upper limit, not a delay: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 30000;
const QString kDataDir = QStringLiteral(VYRENTA_TEST_DATA);

// A snapshot of the library that can be compared as a whole. Equality covers the names, their
// order and the number of stations, but not which stations they are.
struct TCensus {
    QStringList categories; // in list order, with their station counts
    int uncategorised = 0;
    bool operator==(const TCensus&) const = default;
};

// Every test here starts from the same library: Jazz with one station, Rock with none, and one
// station outside any category. The test then picks a backend, spoils files where it needs to, and
// calls Start; the backend's address has to be written before that.
class AppHint : public AppFixture {
protected:
    void SetUp() override {
        // The base class runs first: it fills Options, which StoreLibrary and the TDM below depend
        // on.
        AppFixture::SetUp();
        // Shared between the host and the test, so that a test can still change what the peer
        // serves after it was added.
        Peer = std::make_shared<fakes::FakeHintPeer>(
            std::vector<fakes::FakeHintPeer::Station>{{"Xmas One", "http://127.0.0.1:9/one.mp3"},
                                                      {"Xmas Two", "http://127.0.0.1:9/two.mp3"}});
        Host.AddPeer(Peer);
        ASSERT_TRUE(Host.Start());
        // Reads Today at each call instead of copying it, so a test may set another day after
        // SetUp and the application sees it.
        Now = [this] { return Today; };
        StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
        AddCategories({"Rock"});
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        // No categoryId is set, so this station belongs to none of the named categories. Census
        // counts it apart, which shows whether an import or a refusal touches stations outside the
        // offer.
        Store::StationRow loose;
        loose.uuid = "0b5f4a0e-1111-4c6e-9a55-0000000000ff";
        loose.name = "Without Category";
        loose.urlStream = "http://127.0.0.1:9/loose";
        ASSERT_TRUE(Store::Stations::Insert(*db, loose));
        UserCfg().Metric_TotalStarts = 5;
        ASSERT_TRUE(dm.SaveCfg());
    }

    void UseFakeBackend() {
        WriteUpdateConfig({"Homepage=" + QString::fromStdString(Host.HttpBaseUrl()) + "/"});
    }
    // A refused port: nothing is reachable.
    void UseUnreachableBackend() { WriteUpdateConfig({"Homepage=http://127.0.0.1:9/"}); }

    // Puts both files where the application looks for installed ones, under the names the fake
    // backend uses too. QFile::copy does not overwrite, so a second call in the same test would
    // fail at the station list.
    void InstallHintFiles(const QByteArray& animation, const QString& stationList) {
        TDM dm(Options);
        ASSERT_TRUE(QDir().mkpath(dm.DataFilesHintPath));
        QFile anim(QDir(dm.DataFilesHintPath).filePath("santa.json"));
        ASSERT_TRUE(anim.open(QIODevice::WriteOnly));
        anim.write(animation);
        ASSERT_TRUE(QFile::copy(stationList, QDir(dm.DataFilesHintPath).filePath("xmas.sfm")));
    }

    // The offer from the side menu's entry, as the listener opens it, until the hint is shown.
    TFrameHint* OpenOfferFromMenu() {
        OpenSideMenu();
        ClickMenuEntry("XMAS Gift");
        TFrameHint* hint = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                // The frame is looked up on each poll because it may not exist before the offer is
                // opened. Existing is not enough: the stand must also have it visible.
                hint = Find<TFrameHint>("FrameHint");
                return hint && App->Window().FrameStand().IsVisible(TFrameSlot::Hint);
            },
            kWaitMs);
        // EXPECT instead of ASSERT, because ASSERT needs a function that returns void; the caller
        // gets null and has to check it.
        EXPECT_TRUE(shown);
        return shown ? hint : nullptr;
    }

    void ClickCategoryTab(const QString& name) {
        TCategoryBar* bar = LibraryUi().lbCat;
        const auto items = bar->findItems(name, Qt::MatchExactly);
        // The name must match one tab exactly, since first() is used for both the click and the
        // comparison.
        ASSERT_EQ(items.size(), 1) << qPrintable(name);
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {},
                          bar->visualItemRect(items.first()).center());
        // Waits for the library's own current category, not just for the highlighted tab, so the
        // caller can read CurCat() right away.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Radio()->Library()->CurCat() == TCategoryBar::TabId(items.first()); },
            kWaitMs));
    }

    void ClickAndWaitGone(TFrameHint* hint, QPushButton* button) {
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isHidden(); }, kWaitMs));
    }

    // Builds one "name:count" text per category in list order; the library from SetUp gives
    // "Jazz:1" and "Rock:0". Stations are read from the database, not from the widgets, so the
    // result does not depend on which tab is selected.
    TCensus Census() const {
        TCensus c;
        for (const Store::CategoryRow& cat : Store::Categories::ByListPos(*Db()))
            c.categories << QStringLiteral("%1:%2").arg(cat.name).arg(
                Store::Stations::ByCategory(*Db(), cat.id, Store::Stations::Which::All).size());
        // Category 0 stands for stations without a category. They appear in none of the loop's
        // entries and would otherwise go unnoticed.
        c.uncategorised = Store::Stations::ByCategory(*Db(), 0, Store::Stations::Which::All).size();
        return c;
    }

    // Returns 0 when no category has the name, which the tests use as "not there".
    qint64 CategoryId(const QString& name) const {
        for (const Store::CategoryRow& cat : Store::Categories::ByListPos(*Db()))
            if (cat.name == name)
                return cat.id;
        return 0;
    }

    bool ShownFlagSaved() const {
        return App->AppSettings().Read(
            [](const TAppCfg&, const TUserCfg& u) { return u.HintXMAS_Shown; });
    }

    // Matches part of a line, so callers give the fixed words only, for example "larger than"
    // without the limit that follows.
    bool LogHas(const QString& text) const {
        for (const QString& line : VyrDebug::LiveListCopy())
            if (line.contains(text))
                return true;
        return false;
    }

    // A day on which the side menu has the gift entry; on 27 December, used further down, it is
    // absent.
    QDateTime Today{QDate(2026, 12, 1), QTime(18, 0)};
    fakes::FakeServerHost Host;
    std::shared_ptr<fakes::FakeHintPeer> Peer;
};

} // namespace

// The way through with everything reachable: the offer is opened, its files come from the fake
// backend, and accepting it leaves the imported category in place.
TEST_F(AppHint, TheDownloadedListIsTheFirstCategoryWhenTheHintShowsAndOhYesKeepsIt) {
    UseFakeBackend();
    Start();
    TFrameHint* hint = OpenOfferFromMenu();
    ASSERT_TRUE(hint);
    // Imported while preparing: first in the library and on screen before the hint came up.
    EXPECT_EQ(Census().categories, QStringList({"XMAS Stations:2", "Jazz:1", "Rock:0"}));
    EXPECT_EQ(Radio()->Library()->CurCat(), CategoryId("XMAS Stations"));
    // The animation's name tells its source: "fake-santa" is the backend's, while "vyrenta-snow"
    // is the bundled one.
    EXPECT_EQ(NamedChild<THintAnimation>(*hint, "Img")->AnimationName(), "fake-santa");
    EXPECT_TRUE(NamedChild<THintAnimation>(*hint, "Img")->Running());
    EXPECT_EQ(NamedChild<QLabel>(*hint, "LabelTitle")->text(), "Ho Ho Hooo!");
    EXPECT_TRUE(NamedChild<QPushButton>(*hint, "Btn1")->isVisible());
    EXPECT_TRUE(NamedChild<QPushButton>(*hint, "Btn2")->isVisible());
    EXPECT_FALSE(
        NamedChild<QPushButton>(*hint, "Btn3")->isVisible()); // an empty caption hides its button
    // One request for the whole offer: the animation is not fetched again for display.
    EXPECT_EQ(Host.Requests().CountForPath("/svc/upd/hint/xmas/santa.json"), 1u);

    ClickAndWaitGone(hint, NamedChild<QPushButton>(*hint, "Btn2")); // "Oh, yes!"
    EXPECT_FALSE(
        NamedChild<THintAnimation>(*hint, "Img")->Running()); // nothing is drawn for a hidden hint
    EXPECT_EQ(Census().categories, QStringList({"XMAS Stations:2", "Jazz:1", "Rock:0"}));
    EXPECT_TRUE(ShownFlagSaved());
    // Equal to the test's own clock to the second, which shows that the date comes from Now and
    // not from the system.
    EXPECT_EQ(App->AppSettings().User().HintXMAS_ShownDate, Today);
    // Accepting opens no link; the call without a count waits its short pause and then expects an
    // empty record.
    EXPECT_TRUE(OpenedUrls().isEmpty());
}

namespace {
// One way to leave the hint. It gets both the window and the hint, because the home button and the
// Escape key belong to the window while the answer button belongs to the hint.
struct TLeaveCase {
    const char* name;
    std::function<void(TfrmMain&, TFrameHint&)> leave;
};
// "No, thanks!" itself, and the two ways past it that count as the same answer.
const TLeaveCase kLeaveCases[] = {
    {"NoThanks",
     [](TfrmMain&, TFrameHint& h) {
         QTest::mouseClick(NamedChild<QPushButton>(h, "Btn1"), Qt::LeftButton);
     }},
    {"HomeButton",
     [](TfrmMain& w, TFrameHint&) {
         QTest::mouseClick(w.findChild<QToolButton*>("BtnHome"), Qt::LeftButton);
     }},
    {"Escape", [](TfrmMain& w, TFrameHint&) { QTest::keyClick(&w, Qt::Key_Escape); }},
};
// Joins the hint fixture with gtest's parameter, so that each case runs with a fresh folder,
// backend and application.
class AppHintLeft : public AppHint, public ::testing::WithParamInterface<TLeaveCase> {};
} // namespace

// "No, thanks!", or going home past the offer, declines it: the category goes with its
// stations, the one selected before comes back, and the menu's entry can make the offer again.
TEST_P(AppHintLeft, LeavingTheHintDeclinesTheOfferAndTheMenuOffersItAgain) {
    UseFakeBackend();
    Start();
    // Taken before the offer is opened; everything after a refusal is measured against it.
    const TCensus before = Census();
    // Rock is not the first category, so finding it selected again shows a real return and not a
    // fall back to the top of the list.
    ClickCategoryTab("Rock");
    const qint64 rock = Radio()->Library()->CurCat();
    TFrameHint* hint = OpenOfferFromMenu();
    ASSERT_TRUE(hint);
    // The id is kept because the name is gone after the refusal, and the check for leftover
    // stations needs it.
    const qint64 created = CategoryId("XMAS Stations");
    ASSERT_NE(created, 0);
    ASSERT_EQ(Radio()->Library()->CurCat(), created);

    GetParam().leave(App->Window(), *hint);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hint->isHidden(); }, kWaitMs));
    EXPECT_FALSE(App->Window().FrameStand().IsVisible(TFrameSlot::Hint));
    EXPECT_EQ(Census(), before);
    // Census would miss stations left behind under the removed id, as it reads existing categories
    // and category 0 only; so they are asked for directly.
    EXPECT_TRUE(Store::Stations::ByCategory(*Db(), created, Store::Stations::Which::All).isEmpty());
    EXPECT_EQ(Radio()->Library()->CurCat(), rock);
    EXPECT_EQ(LibraryUi().lbCat->currentItem()->text(), "Rock");

    // The same frame object serves the second offer, and the import runs again: the category is
    // back in first place with its two stations.
    ASSERT_EQ(OpenOfferFromMenu(), hint);
    EXPECT_EQ(Census().categories.first(), "XMAS Stations:2");
    ClickAndWaitGone(hint, NamedChild<QPushButton>(*hint, "Btn1")); // "No, thanks!"
    EXPECT_EQ(Census(), before);
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AppHintLeft, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AppHint, WithoutNetworkTheInstalledAnimationAndStationListAreUsed) {
    UseUnreachableBackend();
    QByteArray installed = fakes::FakeHintPeer::DefaultAnimation().c_str();
    // Renamed so that the installed animation can be told from the backend's and from the bundled
    // one.
    installed.replace("fake-santa", "installed-santa");
    InstallHintFiles(installed, kDataDir + "/written_by_hand.sfm");
    Start();
    TFrameHint* hint = OpenOfferFromMenu();
    ASSERT_TRUE(hint);
    EXPECT_EQ(NamedChild<THintAnimation>(*hint, "Img")->AnimationName(), "installed-santa");
    const QStringList cats = Census().categories;
    // The imported category plus Jazz and Rock. Only the start of the first entry is compared
    // below, so the number of stations in the data file does not matter.
    ASSERT_EQ(cats.size(), 3);
    EXPECT_TRUE(cats.first().startsWith("Jazz & Blues:")) << qPrintable(cats.first());
    EXPECT_NE(hint->CreatedCat(), 0);
}

TEST_F(AppHint, WithNothingReachableTheHintShowsWithoutACategoryAndNoThanksChangesNothing) {
    UseUnreachableBackend();
    Start();
    const TCensus before = Census();
    TFrameHint* hint = OpenOfferFromMenu();
    ASSERT_TRUE(hint);
    // 0 says that no category was made, so the refusal further down has nothing to remove.
    EXPECT_EQ(hint->CreatedCat(), 0);
    EXPECT_EQ(NamedChild<THintAnimation>(*hint, "Img")->AnimationName(),
              "vyrenta-snow"); // the bundled one
    EXPECT_EQ(Census(), before);
    ClickAndWaitGone(hint, NamedChild<QPushButton>(*hint, "Btn1"));
    EXPECT_EQ(Census(), before);
    // No gift was given: the year's offer is not spent.
    EXPECT_FALSE(ShownFlagSaved());
}

TEST_F(AppHint, ABrokenStationListLeavesTheLibraryAsItWas) {
    // The fault is set for the station list alone; the animation is still served, so the hint can
    // come up and just the import fails.
    Host.Faults().Set("/svc/upd/hint/xmas/xmas.sfm", {fakes::FaultKind::Garbage, 0});
    UseFakeBackend();
    Start();
    const TCensus before = Census();
    TFrameHint* hint = OpenOfferFromMenu();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->CreatedCat(), 0);
    // Compared as a whole: a refused list leaves no empty category behind and moves none of the
    // others.
    EXPECT_EQ(Census(), before);
    EXPECT_TRUE(LogHas("Hint station list refused"));
    EXPECT_TRUE(Messages.isEmpty()); // the listener did not ask: no message box
}

namespace {
// One way for the animation to fail and the words expected in the log. The spoiling function gets
// the host for faults of the transfer and the peer for content that arrives whole but cannot be
// used.
struct TBrokenAnimation {
    const char* name;
    std::function<void(fakes::FakeServerHost&, fakes::FakeHintPeer&)> spoil;
    const char* logged;
};
const TBrokenAnimation kBroken[] = {
    {"Missing",
     [](fakes::FakeServerHost& h, fakes::FakeHintPeer&) {
         h.Faults().Set("/svc/upd/hint/xmas/santa.json", {fakes::FaultKind::Status, 404});
     },
     "Hint animation download failed: HTTP 404"},
    {"NotJson",
     [](fakes::FakeServerHost& h, fakes::FakeHintPeer&) {
         h.Faults().Set("/svc/upd/hint/xmas/santa.json", {fakes::FaultKind::Garbage, 0});
     },
     "Hint animation refused: not a JSON object"},
    {"Huge",
     [](fakes::FakeServerHost&, fakes::FakeHintPeer& p) {
         p.SetAnimation(fakes::FakeHintPeer::HugeAnimation());
     },
     "Hint animation download failed: larger than"},
    {"JsonTheRendererRefuses",
     [](fakes::FakeServerHost&, fakes::FakeHintPeer& p) {
         // Well-formed JSON with an object at the top, so it passes the check that stops
         // "NotJson". "shapes" is a text and "ks" a number where the renderer needs structures, so
         // the refusal comes from the renderer itself.
         p.SetAnimation(R"({"v":"5.5.2","fr":30,"ip":0,"op":60,"w":100,"h":100,)"
                        R"("layers":[{"ty":4,"shapes":"none","ks":7}]})");
     },
     "Hint animation refused: not an animation the renderer can draw"},
};
class AppHintBrokenAnimation : public AppHint,
                               public ::testing::WithParamInterface<TBrokenAnimation> {};
} // namespace

TEST_P(AppHintBrokenAnimation, TheHintShowsWithTheBundledAnimationAndTheReasonIsLogged) {
    // Before Start, so that the first download already meets the fault.
    GetParam().spoil(Host, *Peer);
    UseFakeBackend();
    Start();
    TFrameHint* hint = OpenOfferFromMenu();
    ASSERT_TRUE(hint);
    EXPECT_EQ(NamedChild<THintAnimation>(*hint, "Img")->AnimationName(), "vyrenta-snow");
    // The two files are handled apart: a bad animation is replaced by the bundled one and does not
    // cost the listener the stations.
    EXPECT_NE(hint->CreatedCat(), 0); // the station list still came
    EXPECT_TRUE(LogHas(GetParam().logged)) << GetParam().logged;
}

INSTANTIATE_TEST_SUITE_P(Cases, AppHintBrokenAnimation, ::testing::ValuesIn(kBroken),
                         [](const auto& p) { return std::string(p.param.name); });

namespace {
// expectShown decides four things at once in the test: the signal, the visible hint, the saved
// flag and the new category.
struct TTimerCase {
    const char* name;
    bool reachable;
    bool expectShown;
};
const TTimerCase kTimerCases[] = {
    {"WithTheList", true, true},
    {"NothingReachable", false, false},
};
class AppHintTimer : public AppHint, public ::testing::WithParamInterface<TTimerCase> {};
} // namespace

// The main timer makes the offer once the station played ten seconds; without a list it is
// skipped and the year's offer stays for a later start.
TEST_P(AppHintTimer, OffersOnceTheStationPlayedTenSecondsAndSpendsTheYearOnlyWhenShown) {
    const TTimerCase& c = GetParam();
    // Set after SetUp but before Start; it takes effect because Now reads Today at each call.
    Today = QDateTime(QDate(2026, 11, 26), QTime(9, 0));
    c.reachable ? UseFakeBackend() : UseUnreachableBackend();
    Start();
    // Both spies are in place before the first tick, so that neither outcome can slip by.
    QSignalSpy shown(App->XmasOffer(), &TXmasOffer::Shown);
    QSignalSpy skipped(App->XmasOffer(), &TXmasOffer::Skipped);
    // Ten ticks stand for ten seconds of playing, so no station has to play and the test does not
    // wait for them.
    for (int sec = 0; sec < 10; ++sec)
        Radio()->Stats().PlaySecondTick();
    // Waits for either outcome and leaves it to the checks below to say which one was right. With
    // nothing reachable the skip ends the wait at once, where waiting for Shown would use up the
    // full time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() + skipped.count() > 0; }, kWaitMs));
    EXPECT_EQ(shown.count(), c.expectShown ? 1 : 0);
    EXPECT_EQ(App->Window().FrameStand().IsVisible(TFrameSlot::Hint), c.expectShown);
    EXPECT_EQ(ShownFlagSaved(), c.expectShown);
    EXPECT_EQ(CategoryId("XMAS Stations") != 0, c.expectShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppHintTimer, ::testing::ValuesIn(kTimerCases),
                         [](const auto& p) { return std::string(p.param.name); });

// On a day after the offer's weeks the entry is absent, even though the backend with its files can
// be reached.
TEST_F(AppHint, TheMenuOffersTheGiftOnlyInTheChristmasWeeks) {
    Today = QDateTime(QDate(2026, 12, 27), QTime(9, 0));
    UseFakeBackend();
    Start();
    OpenSideMenu();
    auto* slide = Find<TFrameSlide>("FrameSlide");
    EXPECT_TRUE(NamedChild<QListWidget>(*slide, "lbslide")
                    ->findItems("XMAS Gift", Qt::MatchExactly)
                    .isEmpty());
    // A known entry is looked up in the same list: it shows that the menu was filled, so the
    // missing gift is not just an empty list.
    EXPECT_FALSE(NamedChild<QListWidget>(*slide, "lbslide")
                     ->findItems("Settings", Qt::MatchExactly)
                     .isEmpty());
}

TEST_F(AppHint, ScreenshotModeSetsTheBadgesAndHidesTheTestersControls) {
    UseUnreachableBackend();
    Start();
    OpenSideMenu();
    auto* slide = Find<TFrameSlide>("FrameSlide");
    QWidget* viewport = NamedChild<QListWidget>(*slide, "lbslide")->viewport();
    // Unlocks the "DebugLog" entry with repeated taps near the bottom of the list, 3 pixels above
    // the edge of the viewport. The number comes from the frame's own constant, so the test
    // follows when that changes.
    for (int i = 0; i < TFrameSlide::cTapsToUnlock; ++i)
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 3));
    ClickMenuEntry("DebugLog");
    auto* debug = Find<TFrameDebug>("FrameDebug");
    ASSERT_TRUE(debug && debug->isVisible());
    QTabBar* tabs = NamedChild<QTabWidget>(*debug, "TabControl")->tabBar();
    // The screenshot button is on the last tab, found by count so that tabs added before it do not
    // matter.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tabs->count() - 1).center());
    auto* button = debug->findChild<QPushButton*>("BtnScreenshot");
    // The lambda tests the pointer too, so a button that was not found ends in a failed wait and
    // not in a null access.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button && button->isVisible(); }, kWaitMs));
    QTest::mouseClick(button, Qt::LeftButton);

    auto* history = NamedChild<TBadgeButton>(*Radio(), "BtnHistory");
    auto* favourites = NamedChild<TBadgeButton>(*Radio(), "BtnFavHistory");
    ASSERT_TRUE(history && favourites);
    // Fixed sample numbers: the library of this test has no favourite songs, so the badges cannot
    // come from stored data.
    EXPECT_EQ(history->BadgeText(), "42");
    EXPECT_TRUE(history->BadgeVisible());
    EXPECT_EQ(favourites->BadgeText(), "27");
    EXPECT_TRUE(favourites->BadgeVisible());
    EXPECT_FALSE(Find<QWidget>("LabelKeyMain")->isVisible());
    EXPECT_FALSE(Find<QWidget>("BtnTest")->isVisible());
    EXPECT_FALSE(LibraryUi().BtnCatBack->isVisible());
}
