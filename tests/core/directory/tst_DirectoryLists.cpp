/*
 * Checks the lists a client fetches from the directory: countries and languages, which are written
 * to the user database, and popular tags, which stay in a memory table. Each test fetches through
 * a client on the fake server, then reads the stored rows or the table and the request that was
 * logged. Failed fetches must return false and leave the stored countries as they were.
 */
#include "DirectoryFixture.h"
#include "core/store/StoreLists.h"

using fakes::FaultKind;

namespace {

// A match needs more than no stations, so a count lost in parsing fails the test even when name
// and code are right.
bool HasCountry(const QList<Store::CountryRow>& rows, const QString& name, const QString& code) {
    for (const auto& r : rows)
        if (r.name == name && r.shortCode == code && r.stations > 0)
            return true;
    return false;
}

} // namespace

TEST_F(DirectoryFixture, CountriesAndLanguagesAreRefreshedIntoUserSdb) {
    // The database must exist before MakeRadio, which passes its pointer to the client.
    User();
    // The second pass repeats everything with the server sending its numbers as text; the stored
    // result must be the same.
    for (bool numbersAsText : {false, true}) {
        Fake().SetNumbersAsText(numbersAsText);
        auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
        // Only the first pass starts with empty tables. In the second they are already filled, so
        // no update is due.
        if (!numbersAsText) {
            EXPECT_TRUE(radio->CountriesNeedUpdate());
            EXPECT_TRUE(radio->LanguagesNeedUpdate());
        }
        ASSERT_TRUE(radio->GetCountries());
        ASSERT_TRUE(radio->GetLanguages());
        EXPECT_FALSE(radio->CountriesNeedUpdate());
        EXPECT_FALSE(radio->LanguagesNeedUpdate());

        const auto countries = Store::Countries::List(User(), Store::Countries::Order::ByStations);
        // The expected count comes from data generated with the same first argument, 11, as the
        // shared fake's.
        EXPECT_EQ(countries.size(),
                  static_cast<qsizetype>(
                      fakes::RadioBrowserData::Generate(11, 0).KnownCountries().size()));
        // Names with apostrophes and commas must reach the database and come back unchanged.
        EXPECT_TRUE(HasCountry(countries, QStringLiteral("Lao People's Democratic Republic"),
                               QStringLiteral("LA")));
        EXPECT_TRUE(HasCountry(countries, QStringLiteral("Côte D'ivoire"), QStringLiteral("CI")));
        EXPECT_EQ(
            User().GetCountryCodeByName(QStringLiteral("Korea, Democratic People's Republic Of")),
            QStringLiteral("KP"));
        const auto request = Host().Requests().LastForPath("/json/countries");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->params,
                  (fakes::QueryParams{{"order", "stationcount"}, {"reverse", "true"}}));

        const auto languages = Store::Languages::List(User(), Store::Languages::Order::ByStations);
        bool kiche = false, english = false;
        for (const auto& l : languages) {
            // The |= keeps an earlier hit while the loop goes on through the remaining rows.
            kiche |= l.name == QStringLiteral("k'iche'") && l.code.isEmpty();
            english |= l.name == QStringLiteral("english") && l.code == QStringLiteral("EN");
        }
        EXPECT_TRUE(english);
        EXPECT_TRUE(kiche) << "a name with apostrophes and no language code";
    }
}

TEST_F(DirectoryFixture, AnEmptyOrBrokenCountriesAnswerLeavesTheTableAsItWas) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    User();
    // The first client was built while there was no database. It is replaced by one that gets the
    // pointer, as GetCountries has to store its rows.
    radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    ASSERT_TRUE(radio->GetCountries());
    const auto before = Store::Countries::List(User(), Store::Countries::Order::ByName);
    ASSERT_FALSE(before.isEmpty());

    fakes::FakeServerHost empty;
    empty.AddPeer(
        std::make_shared<fakes::FakeRadioBrowser>(fakes::RadioBrowserData::Generate(1, 0)));
    ASSERT_TRUE(empty.Start());
    // The second host is both the listed server and the default, so the base address is the same
    // whichever of the two is taken.
    auto emptyRadio = MakeRadio(QStringList{FakeEntry(empty)}, FakeEntry(empty));
    ASSERT_EQ(emptyRadio->BaseURL(), QStringLiteral("https://") + FakeEntry(empty) + "/json/");
    EXPECT_FALSE(emptyRadio->GetCountries());
    EXPECT_FALSE(emptyRadio->GetLanguages());

    // Three ways to fail: an unreadable body, an HTTP error and a dropped connection. Each must
    // return false before anything in the table is replaced.
    for (const fakes::Fault fault :
         {fakes::Fault{FaultKind::Garbage, 0}, fakes::Fault{FaultKind::Status, 500},
          fakes::Fault{FaultKind::Close, 0}}) {
        Host().Faults().Set("/json/countries", fault);
        EXPECT_FALSE(radio->GetCountries());
    }
    const auto after = Store::Countries::List(User(), Store::Countries::Order::ByName);
    // Both lists are sorted by name, so equal size and an equal first row show that the table was
    // not emptied or refilled.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.front().name, before.front().name);
}

TEST_F(DirectoryFixture, PopularTagsAreTheThreeHundredLargest) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    EXPECT_TRUE(radio->GetPopularTags());
    const TRowTable tags = radio->MemTblTags();
    ASSERT_EQ(tags.RowCount(), 300);
    // The rows are expected largest first, so the first must have at least as many stations as the
    // last.
    EXPECT_GE(tags.Row(0).Integer(QStringLiteral("stationcount")),
              tags.Row(299).Integer(QStringLiteral("stationcount")));
    auto request = Host().Requests().LastForPath("/json/tags");
    ASSERT_TRUE(request);
    EXPECT_EQ(
        request->params,
        (fakes::QueryParams{{"order", "stationcount"}, {"reverse", "true"}, {"limit", "300"}}));

    // The same client has just succeeded, so only the dropped connection can make this call fail.
    Host().Faults().Set("/json/tags", {FaultKind::Close, 0});
    EXPECT_FALSE(radio->GetPopularTags());
}
