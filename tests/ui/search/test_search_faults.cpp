#include "SearchFixture.h"
#include "ui/frames/radio/library/TStationListModel.h"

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
        Host().Faults().Set("/json/stations/search", c.fault);
        Search(TSearchMode::Tag, kBulkTag);
        EXPECT_EQ(FResults->Model()->rowCount(), 0);
        EXPECT_TRUE(FResults->LabelNoFound->isVisible());
        EXPECT_EQ(FResults->LabelNoFound->text(), TFrameSearchResults::NoAnswerText);

        Host().Faults().ClearAll();
        Search(TSearchMode::Tag, kBulkTag);
        EXPECT_EQ(FResults->Model()->rowCount(), 25);
        EXPECT_FALSE(FResults->LabelNoFound->isVisible());
    }
}

TEST_F(SearchFixture, CombinedSearchWithoutStationsSaysSo) {
    MakeResults();
    Search(TSearchMode::Combi, QStringLiteral("nothing is called like this"));
    EXPECT_TRUE(FResults->LabelNoFound->isVisible());
    EXPECT_EQ(FResults->LabelNoFound->text(), TFrameSearchResults::NoFoundText);
}

TEST_F(SearchFixture, GenreCountryAndLanguageSearchesWithoutStationsSaySo) {
    const TSearchMode modes[] = {TSearchMode::Tag, TSearchMode::Country, TSearchMode::Language};
    MakeResults();
    for (const TSearchMode mode : modes) {
        SCOPED_TRACE(int(mode));
        Search(mode, QStringLiteral("nothing is called like this"));
        EXPECT_EQ(FResults->Model()->rowCount(), 0);
        EXPECT_TRUE(FResults->LabelNoFound->isVisible());
        EXPECT_EQ(FResults->LabelNoFound->text(), TFrameSearchResults::NoFoundText);
    }
}

TEST_F(SearchFixture, LeavingTheScreenDropsThePageOnItsWay) {
    MakeResults();
    Host().Faults().Set("/json/stations/search", {FaultKind::Delay, 800});
    TSearchRequest request;
    request.SearchStr = kLateName.toLower();
    FResults->StartSearch(request);
    QSignalSpy answered(FService.get(), &TDirectoryService::StationsFound);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Searches().empty(); }, kWaitMs));
    FResults->hide();
    EXPECT_FALSE(FResults->Loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.count() > 0; }, kWaitMs));
    EXPECT_EQ(FResults->Model()->rowCount(), 0);
}

TEST_F(SearchFixture, SearchOfAnotherScreenEndsTheLoadItReplaced) {
    MakeResults();
    Host().Faults().Set("/json/stations/search", {FaultKind::Delay, 800});
    TSearchRequest request;
    request.SearchStr = kLateName.toLower();
    FResults->StartSearch(request);
    TStationQuery other;
    other.Name = kBulkName;
    other.Limit = 5;
    FService->SearchStations(other); // as the first-run wizard would
    ASSERT_TRUE(WaitIdle()) << "the list no longer waits for a page that will never come";
    EXPECT_EQ(FResults->Model()->rowCount(), 0);
}
