/*
 * Checks station searches and click reports against the fake directory. A search turns the user's
 * fields into an ordered parameter list, puts the page received into the results table and adds it
 * to a view that gathers pages until CloseSearch. The tests compare the logged requests with the
 * expected parameters and watch both tables through further pages, empty answers and failures.
 * Click reports are checked by the fake's own counter and its request log.
 */
#include "DirectoryFixture.h"
#include "core/store/StoreLibrary.h"

using fakes::FaultKind;
using fakes::QueryParams;

namespace {

// These five parameters end each search request, in this order. The head is taken by value, so it
// can be extended and returned.
QueryParams Tail(QueryParams head) {
    const QueryParams tail = {{"hidebroken", "true"},
                              {"lastcheckok", "1"},
                              {"ssl_error", "0"},
                              {"reverse", "true"},
                              {"order", "clickcount"}};
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

TEST_F(DirectoryFixture, SearchSendsItsParametersInOrder) {
    struct Case {
        const char* what;
        QString name, tag, country, language;
        bool exact;
        int offset, limit;
        QueryParams expected;
    };
    // The rules the cases fix: a two-letter country goes out as countrycode, a longer one as
    // country with capitalised words, and none at all as an empty country. Name and tag are put in
    // lower case, except that an exact name keeps its case. Offset is sent only when it is not 0.
    const Case cases[] = {
        {"name in a country code, first page", "Rock FM", "", "de", "", false, 0, 5,
         Tail({{"name", "rock fm"}, {"countrycode", "de"}, {"limit", "5"}})},
        {"tag with a country name, later page", "", "JAZZ", "united STATES", "", false, 50, 25,
         Tail({{"tag", "jazz"}, {"country", "United States"}, {"limit", "25"}, {"offset", "50"}})},
        {"exact name keeps its case, exact tag is lower case", "Rock Antenne", "Rock", "", "German",
         true, 0, 75,
         Tail({{"name", "Rock Antenne"},
               {"nameExact", "true"},
               {"tag", "rock"},
               {"tagExact", "true"},
               {"country", ""},
               {"language", "german"},
               {"limit", "75"}})},
        {"names with reserved characters", "R&B + Soul?", "", "", "", false, 0, 25,
         Tail({{"name", "r&b + soul?"}, {"country", ""}, {"limit", "25"}})},
    };
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    for (const auto& c : cases) {
        // Without this, a search that sent nothing would be compared with the request of the case
        // before it.
        Host().Requests().Clear();
        // The result is ignored, as some cases may find no station; only the request counts here.
        radio->SearchStations(c.name, c.tag, c.country, c.language, c.exact, c.offset, c.limit);
        auto logged = Host().Requests().LastForPath("/json/stations/search");
        ASSERT_TRUE(logged) << c.what;
        // The lists are compared as sequences, so a parameter in the wrong place fails as well as
        // a wrong value.
        EXPECT_EQ(logged->params, c.expected) << c.what;
    }
}

TEST_F(DirectoryFixture, PagesFillResultsAndTheViewCollectsEveryRow) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    ASSERT_TRUE(radio->SearchStations({}, QStringLiteral("pop"), {}, {}, false, 0, 25));
    // A copy, because the next search replaces the results table with its own page.
    const TRowTable first = radio->MemTblResults();
    ASSERT_EQ(first.RowCount(), 25);
    ASSERT_TRUE(radio->SearchStations({}, QStringLiteral("pop"), {}, {}, false, 25, 25));
    const TRowTable second = radio->MemTblResults();
    ASSERT_EQ(second.RowCount(), 25);
    // Different first stations show that the offset of 25 moved the page and did not fetch the
    // same one again.
    EXPECT_NE(first.Text(0, QStringLiteral("STATIONUUID")),
              second.Text(0, QStringLiteral("STATIONUUID")));
    // The results hold one page of 25, the view both: 25 + 25 = 50.
    EXPECT_EQ(radio->MemTblView().RowCount(), 50);

    const QString uuid = first.Text(3, QStringLiteral("STATIONUUID"));
    // Row 3 belongs to the first page, so it is found only if the view still keeps rows that have
    // left the results.
    auto found = radio->FindViewStation(uuid);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Text(QStringLiteral("NAME")), first.Text(3, QStringLiteral("name")));
    EXPECT_FALSE(found->Text(QStringLiteral("URL_RESOLVED")).isEmpty());

    // No hits: false, and the page the caller left is untouched.
    EXPECT_FALSE(radio->SearchStations(QStringLiteral("no such station anywhere"), {}, {}, {},
                                       false, 0, 25));
    EXPECT_EQ(radio->MemTblResults().RowCount(), 25);
    EXPECT_EQ(radio->MemTblView().RowCount(), 50);

    radio->CloseSearch();
    EXPECT_TRUE(radio->MemTblView().IsEmpty());
    // Lookups go through the view, so a station cannot be found once the search is closed.
    EXPECT_FALSE(radio->FindViewStation(uuid));
}

TEST_F(DirectoryFixture, CountryCodeAndNameFindTheSameCountry) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    // The lower-case code must still match; each row of the page is checked for "GR".
    ASSERT_TRUE(radio->SearchStations({}, {}, QStringLiteral("gr"), {}, false, 0, 10));
    for (int i = 0; i < radio->MemTblResults().RowCount(); ++i)
        EXPECT_EQ(radio->MemTblResults().Text(i, QStringLiteral("COUNTRYCODE")),
                  QStringLiteral("GR"));
    // The full name takes the other path, the country parameter, and must lead to the same
    // country.
    ASSERT_TRUE(radio->SearchStations({}, {}, QStringLiteral("GREECE"), {}, false, 0, 10));
    EXPECT_EQ(radio->MemTblResults().Text(0, QStringLiteral("COUNTRY")), QStringLiteral("Greece"));
}

TEST_F(DirectoryFixture, AFailedSearchLeavesNoRowsAndReportsFalse) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    const fakes::Fault faults[] = {
        {FaultKind::Garbage, 0}, {FaultKind::Status, 500}, {FaultKind::Close, 0}};
    for (const auto& fault : faults) {
        // A search without success leaves earlier rows in place, so the tables are emptied first
        // to show that the failure itself adds none.
        radio->CloseSearch();
        Host().Faults().Set("/json/stations/search", fault);
        EXPECT_FALSE(radio->SearchStations(QStringLiteral("rock"), {}, {}, {}, false, 0, 10));
        EXPECT_TRUE(radio->MemTblResults().IsEmpty());
        EXPECT_TRUE(radio->MemTblView().IsEmpty());
    }
}

// Whether a click is reported depends on the local database: a station marked custom there is kept
// back, and one the database does not know is reported.
TEST_F(DirectoryFixture, ClicksAreReportedExceptForStationsEnteredByHand) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    ASSERT_TRUE(radio->SearchStations({}, {}, {}, {}, false, 0, 2));
    const QString listed = radio->MemTblResults().Text(0, QStringLiteral("stationuuid"));
    const QString byHand = QStringLiteral("0b7e4a1c-2f6d-4c8e-9a3b-5d1f0e2c7a64");

    Store::StationRow custom;
    custom.uuid = byHand;
    custom.name = QStringLiteral("My own stream");
    custom.urlStream = QStringLiteral("http://192.0.2.7:8000/live");
    custom.custom = true;
    ASSERT_TRUE(Store::Stations::Insert(User(), custom));
    // User() has only now created the database, so the client is built again to receive it. The
    // first one had none and could not see the custom flag.
    radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));

    // The fake is shared by the whole program and may have counted clicks before, so the test
    // compares with a starting value.
    const int before = Fake().ClickCount(listed.toStdString());
    EXPECT_TRUE(radio->SetRadioClickCount(listed)) << "not in the local database: reported";
    EXPECT_EQ(Fake().ClickCount(listed.toStdString()), before + 1);

    Host().Requests().Clear();
    EXPECT_FALSE(radio->SetRadioClickCount(byHand));
    // The whole log must be empty: the station entered by hand may not cause a request to any
    // path.
    EXPECT_EQ(Host().Requests().All().size(), 0u);

    // The click address ends in the station's id, so the fault is set for this one station.
    Host().Faults().Set("/json/url/" + listed.toStdString(), {FaultKind::Silent, 0});
    EXPECT_FALSE(radio->SetRadioClickCount(listed)) << "a silent server: failed, not hung";
}
