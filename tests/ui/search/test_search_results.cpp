/*
 * Follows a search from the request to the listed rows and on to what the listener does with a
 * row. The first tests compare the requests the fake server logged with the rows in the model,
 * covering paging, duplicates, bans and a search overtaken by a second one. The later ones add a
 * station to a category through the panel PanelCat, or play it by double click, and read the
 * outcome from User.sdb, the desktop's messages or the session. Hidden rows still count in the
 * model, so what the listener sees is read through VisibleTitles and VisibleUuids.
 */
#include "NamedChild.h"
#include "SearchFixture.h"
#include "core/store/StoreLibrary.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace searchdata;
using fakes::FaultKind;

namespace {
// A missing parameter comes back as a marker text, which keeps it apart from one sent with an
// empty value and makes a failed comparison readable.
std::string ParamOf(const fakes::LoggedRequest& r, const char* name) {
    return r.Param(name).value_or("<absent>");
}
} // namespace

TEST_F(SearchFixture, CombinedSearchFillsTwoPagesByScrollingAndStopsWhenExhausted) {
    MakeResults();
    Search(TSearchMode::Combi, kBulkName.toLower());
    // 75 is the limit sent with the request, so the page is full although 100 stations match.
    ASSERT_EQ(FResults->Model()->rowCount(), 75);
    auto sent = Searches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ParamOf(sent[0], "name"), "zyxwave");
    EXPECT_EQ(ParamOf(sent[0], "limit"), "75");
    EXPECT_EQ(ParamOf(sent[0], "hidebroken"), "true");
    EXPECT_EQ(ParamOf(sent[0], "order"), "clickcount");
    EXPECT_EQ(ParamOf(sent[0], "reverse"), "true");

    // Scrolling to the end loads the genre pages: the first repeats the listed stations, the
    // second brings the last 25 and is short, so the search is exhausted.
    ClickRow(0);
    PressOnList(Qt::Key_End);
    ASSERT_TRUE(WaitIdle());
    // The name page gave 75 rows, the first genre page adds 0 and the second 25. If repeats were
    // listed again, the count would be 75 + 75 + 25 = 175.
    EXPECT_EQ(FResults->Model()->rowCount(), 100);
    sent = Searches();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(ParamOf(sent[1], "tag"), "zyxwave");
    EXPECT_EQ(ParamOf(sent[1], "offset"), "<absent>");
    EXPECT_EQ(ParamOf(sent[2], "offset"), "75");

    // Home moves away from the last row first, so that End is a fresh scroll to the end and could
    // start another page.
    PressOnList(Qt::Key_Home);
    PressOnList(Qt::Key_End);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Searches().size(), 3u) << "an exhausted search asks for nothing more";
    EXPECT_EQ(VisibleTitles().first(), QStringLiteral("Zyxwave 000"));
    EXPECT_EQ(VisibleTitles().last(), QStringLiteral("Zyxwave 099"));
}

TEST_F(SearchFixture, OfADuplicatePairTheBetterDescribedRowStays) {
    MakeResults();
    Search(TSearchMode::Combi, QStringLiteral("dupe twin"));
    // The two names differ only in case. The row with country, tags and picture wins over the bare
    // one.
    EXPECT_EQ(VisibleUuids(), QStringList{kTwinStrongUuid});
    // The replaced row is hidden, not removed.
    EXPECT_EQ(FResults->Model()->rowCount(), 2);
}

TEST_F(SearchFixture, AStationFoundByNameAndAgainByGenreIsListedOnce) {
    MakeResults();
    // This text is part of both names and also the tag of the described station. A search by name
    // finds two stations, and one by genre finds the described one a second time, which must not
    // add a third row.
    Search(TSearchMode::Combi, kCaseTag);
    EXPECT_EQ(VisibleUuids(), QStringList{kCaseStrongUuid});
    EXPECT_EQ(FResults->Model()->rowCount(), 2) << "the case variant it replaced stays hidden";
}

TEST_F(SearchFixture, BannedStationIsNeverShown) {
    // Three ways to write a ban: the station's UUID followed by a note after a semicolon, a name
    // pattern ending in an asterisk, and the whole name in lower case.
    const QStringList bans[] = {{kBannedUuid + QStringLiteral(";blocked by hand")},
                                {QStringLiteral("blocked beat r*")},
                                {kBanned.toLower()}};
    MakeResults();
    for (const QStringList& ban : bans) {
        Settings([&ban](TAppCfg& a, TUserCfg&) { a.SetList(TCfgList::BannList, ban); });
        Search(TSearchMode::Combi, QStringLiteral("blocked beat"));
        EXPECT_FALSE(VisibleTitles().contains(kBanned)) << ban.join(',').toStdString();
        // Guards against a ban that reaches too far: "blocked beat r*" covers the name ending in
        // Radio, but not this one.
        EXPECT_TRUE(VisibleTitles().contains(QStringLiteral("Blocked Beat Two")));
    }
}

TEST_F(SearchFixture, FastSecondSearchShowsOnlyItsOwnRows) {
    MakeResults();
    Host().Faults().Set("/json/stations/search", {FaultKind::Delay, 1500});
    TSearchRequest first;
    first.SearchStr = kBulkName.toLower();
    FResults->StartSearch(first);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Searches().empty(); }, kWaitMs));
    // Cleared only after the first request was logged, so that the delay is meant for that one and
    // the second search can overtake it.
    Host().Faults().ClearAll();

    Search(TSearchMode::Combi, kLateName.toLower());
    const QStringList titles = VisibleTitles();
    EXPECT_EQ(titles.size(), 12);
    for (const QString& title : titles)
        EXPECT_TRUE(title.startsWith(kLateName)) << title.toStdString();
    EXPECT_EQ(ParamOf(Searches().front(), "name"), "zyxwave") << "the first page was asked for";
}

TEST_F(SearchFixture, ResultAddedToNewCategorySurvivesRestart) {
    User();
    MakeResults();
    Search(TSearchMode::Combi, kLateName.toLower());
    ClickRow(0);
    const QString uuid = FResults->Model()->Item(0).UUID();
    QTest::mouseClick(NamedChild<QToolButton>(*FResults, "BtnAdd"), Qt::LeftButton);
    ASSERT_TRUE(NamedChild<QWidget>(*FResults, "PanelCat")->isVisible());
    QTest::keyClicks(NamedChild<QLineEdit>(*FResults, "NewCatEdit"), QStringLiteral("late finds"));
    // Typed in lower case, the first letter is raised in the field itself. The message and the
    // stored category carry the same spelling.
    EXPECT_EQ(NamedChild<QLineEdit>(*FResults, "NewCatEdit")->text(), QStringLiteral("Late finds"));
    QTest::mouseClick(NamedChild<QPushButton>(*FResults, "BtnAddToNewCat"), Qt::LeftButton);
    EXPECT_FALSE(NamedChild<QWidget>(*FResults, "PanelCat")->isVisible());
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("Added to \u201CLate finds\u201D")});

    // Everything below is read after closing and opening the database, so it proves what was
    // stored and not what was still in memory.
    ReopenUser();
    const auto cats = Store::Categories::ByListPos(User());
    ASSERT_EQ(cats.size(), 1);
    EXPECT_EQ(cats[0].name, QStringLiteral("Late finds"));
    const auto stations = Store::Stations::ByCategory(User(), cats[0].id);
    ASSERT_EQ(stations.size(), 1);
    EXPECT_EQ(stations[0].uuid, uuid);
    EXPECT_TRUE(stations[0].urlStream.endsWith(QStringLiteral("/resolved")));
    // The id was recorded when the station was added, before the restart, and must be the one the
    // stored category has.
    EXPECT_EQ(FShownCategories, QList<qint64>{cats[0].id});

    // The panel opens on that category; adding the station again stores nothing.
    QTest::mouseClick(NamedChild<QToolButton>(*FResults, "BtnAdd"), Qt::LeftButton);
    ASSERT_NE(NamedChild<QListWidget>(*FResults, "lbCatResults")->currentItem(), nullptr);
    EXPECT_EQ(NamedChild<QListWidget>(*FResults, "lbCatResults")->currentItem()->text(),
              QStringLiteral("Late finds"));
    // No name is typed this time. The station is already in the category, so the press ends in a
    // message and the stored count stays at one.
    QTest::mouseClick(NamedChild<QPushButton>(*FResults, "BtnAddToNewCat"), Qt::LeftButton);
    EXPECT_EQ(FMessages.last(), QStringLiteral("This station is already in your list!"));
    EXPECT_EQ(FMessages.size(), 2);
    EXPECT_EQ(Store::Stations::ByCategory(User(), cats[0].id).size(), 1);
}

// Picked from the listed categories, the message names the one the station went into.
TEST_F(SearchFixture, ResultAddedToAListedCategoryNamesIt) {
    ASSERT_TRUE(Store::Categories::Insert(User(), QStringLiteral("Jazz"), 10, false));
    // The ampersand has to reach the message unchanged, although Qt takes it as a shortcut mark in
    // button texts.
    ASSERT_TRUE(Store::Categories::Insert(User(), QStringLiteral("Night & Day"), 20, false));
    MakeResults();
    Search(TSearchMode::Combi, kLateName.toLower());
    ClickRow(0);
    QTest::mouseClick(NamedChild<QToolButton>(*FResults, "BtnAdd"), Qt::LeftButton);
    ASSERT_EQ(NamedChild<QListWidget>(*FResults, "lbCatResults")->count(), 2);
    QListWidgetItem* second = NamedChild<QListWidget>(*FResults, "lbCatResults")->item(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NamedChild<QListWidget>(*FResults, "lbCatResults")));
    // The rectangle is in viewport coordinates, so the clicks go to the viewport. The check after
    // it makes sure that the point is really visible, or the clicks would miss the item.
    const QRect at = NamedChild<QListWidget>(*FResults, "lbCatResults")->visualItemRect(second);
    ASSERT_TRUE(NamedChild<QListWidget>(*FResults, "lbCatResults")
                    ->viewport()
                    ->rect()
                    .contains(at.center()));
    QTest::mouseClick(NamedChild<QListWidget>(*FResults, "lbCatResults")->viewport(),
                      Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(NamedChild<QListWidget>(*FResults, "lbCatResults")->viewport(),
                       Qt::LeftButton, {}, at.center());
    // A single message shows that the click and the double click together add the station once.
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("Added to \u201CNight & Day\u201D")});
    EXPECT_FALSE(NamedChild<QWidget>(*FResults, "PanelCat")->isVisible());
}

TEST_F(SearchFixture, ClosingThePanelAddsNothing) {
    User();
    MakeResults();
    Search(TSearchMode::Combi, kLateName.toLower());
    ClickRow(1);
    QTest::mouseClick(NamedChild<QToolButton>(*FResults, "BtnAdd"), Qt::LeftButton);
    QTest::keyClicks(NamedChild<QLineEdit>(*FResults, "NewCatEdit"), QStringLiteral("never"));
    // The name is still in the field when Escape is pressed on the list. Were the key taken as a
    // confirmation, a category would be stored.
    NamedChild<QListWidget>(*FResults, "lbCatResults")->setFocus();
    QTest::keyClick(NamedChild<QListWidget>(*FResults, "lbCatResults"), Qt::Key_Escape);
    EXPECT_FALSE(NamedChild<QWidget>(*FResults, "PanelCat")->isVisible());
    EXPECT_TRUE(Store::Categories::ByListPos(User()).isEmpty());
}

TEST_F(SearchFixture, DoubleClickPlaysTheStation) {
    MakeResults();
    Search(TSearchMode::Combi, kLateName.toLower());
    const QRect rect = RowRect(2);
    QSignalSpy started(FResults.get(), &TFrameSearchResults::StationStarted);
    QTest::mouseClick(NamedChild<QListView>(*FResults, "lbs")->viewport(), Qt::LeftButton, {},
                      rect.center());
    QTest::mouseDClick(NamedChild<QListView>(*FResults, "lbs")->viewport(), Qt::LeftButton, {},
                       rect.center());
    // The plain click before the double click must not start the station, nor may the pair start
    // it twice.
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(FSession.Station().UUID, FResults->Model()->Item(2).UUID());
    EXPECT_EQ(FSession.Url(), FResults->Model()->Item(2).URLStream());
    EXPECT_TRUE(FSession.Station().HP.isEmpty());
}
