/*
 * Checks what the result list shows when the directory fails, finds nothing, answers late or is
 * asked by another screen meanwhile. The tests set a fault for the station search path on the fake
 * server, search through the list, then read the model's row count and the label LabelNoFound.
 * That label has one text for a failed answer and another for an empty one, so its text is
 * compared as well as its visibility.
 */
#include "NamedChild.h"
#include "SearchFixture.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace searchdata;
using fakes::FaultKind;

namespace {
struct FaultCase {
    const char* label;
    fakes::Fault fault;
};
} // namespace

TEST_F(SearchFixture, DirectoryFailureShowsNoAnswerAndTheListStaysUsable) {
    const FaultCase cases[] = {{"status 500", {FaultKind::Status, 500}},
                               {"garbage", {FaultKind::Garbage, 0}},
                               {"silence", {FaultKind::Silent, 0}}};
    MakeResults();
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The fault is bound to the station search path. It stays in force until ClearAll, so it
        // must be set before the search starts.
        Host().Faults().Set("/json/stations/search", c.fault);
        Search(TSearchMode::Tag, kBulkTag);
        EXPECT_EQ(FResults->Model()->rowCount(), 0);
        EXPECT_TRUE(NamedChild<QLabel>(*FResults, "LabelNoFound")->isVisible());
        EXPECT_EQ(NamedChild<QLabel>(*FResults, "LabelNoFound")->text(),
                  TFrameSearchResults::NoAnswerText);

        Host().Faults().ClearAll();
        Search(TSearchMode::Tag, kBulkTag);
        // The same list object searches again, so anything the failure left behind would show
        // here. 25 of the 100 stations with this tag make up the first page.
        EXPECT_EQ(FResults->Model()->rowCount(), 25);
        EXPECT_FALSE(NamedChild<QLabel>(*FResults, "LabelNoFound")->isVisible());
    }
}

TEST_F(SearchFixture, CombinedSearchWithoutStationsSaysSo) {
    MakeResults();
    Search(TSearchMode::Combi, QStringLiteral("nothing is called like this"));
    EXPECT_TRUE(NamedChild<QLabel>(*FResults, "LabelNoFound")->isVisible());
    EXPECT_EQ(NamedChild<QLabel>(*FResults, "LabelNoFound")->text(),
              TFrameSearchResults::NoFoundText);
}

TEST_F(SearchFixture, GenreCountryAndLanguageSearchesWithoutStationsSaySo) {
    const TSearchMode modes[] = {TSearchMode::Tag, TSearchMode::Country, TSearchMode::Language};
    MakeResults();
    for (const TSearchMode mode : modes) {
        SCOPED_TRACE(int(mode));
        Search(mode, QStringLiteral("nothing is called like this"));
        EXPECT_EQ(FResults->Model()->rowCount(), 0);
        EXPECT_TRUE(NamedChild<QLabel>(*FResults, "LabelNoFound")->isVisible());
        EXPECT_EQ(NamedChild<QLabel>(*FResults, "LabelNoFound")->text(),
                  TFrameSearchResults::NoFoundText);
    }
}

TEST_F(SearchFixture, LeavingTheScreenDropsThePageOnItsWay) {
    MakeResults();
    Host().Faults().Set("/json/stations/search", {FaultKind::Delay, 800});
    TSearchRequest request;
    request.SearchStr = kLateName.toLower();
    FResults->StartSearch(request);
    // Hiding must wait until the server has logged the request. Otherwise the test could pass with
    // no page on its way at all.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Searches().empty(); }, kWaitMs));
    FResults->hide();
    EXPECT_FALSE(FResults->Loading());
    // Answered after the page that was on its way.
    QSignalSpy tags(FService.get(), &TDirectoryService::PopularTagsReady);
    FService->GetPopularTags();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tags.count() > 0; }, kWaitMs));
    // Had the late page been taken in, the 12 stations of this name could stand in the hidden
    // list.
    EXPECT_EQ(FResults->Model()->rowCount(), 0);
}

// The first-run wizard searching meanwhile neither ends the list's search nor lands in it.
TEST_F(SearchFixture, ASearchOfAnotherScreenLeavesTheListsSearchAlone) {
    MakeResults();
    Host().Faults().Set("/json/stations/search", {FaultKind::Delay, 800});
    TSearchRequest request;
    request.SearchStr = kLateName.toLower();
    FResults->StartSearch(request);
    TStationQuery other;
    other.Name = kBulkName;
    other.Limit = 5;
    // Both searches run on the same service and meet the same delay. The other name and the limit
    // of 5 make a mix-up visible: the list must end with its own 12 titles.
    FService->SearchStations(other); // as the first-run wizard would
    ASSERT_TRUE(WaitIdle()) << "the list's own page arrives";
    const QStringList titles = VisibleTitles();
    EXPECT_EQ(titles.size(), 12);
    for (const QString& title : titles)
        EXPECT_TRUE(title.startsWith(kLateName)) << title.toStdString();
}
