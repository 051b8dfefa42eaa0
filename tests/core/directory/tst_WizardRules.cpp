// Which genres the wizard offers, which searches fill a genre's category, and which stations it
// takes from a page.
#include "core/directory/WizardRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct PageRow {
    const char* name;
    const char* uuid;
    const char* url;
};

// Builds the table through the JSON parser, so the key names matter: a misspelt one would leave
// its column empty and the rules would see a station without name or address.
TRowTable Page(std::initializer_list<PageRow> rows) {
    QJsonArray array;
    for (const PageRow& r : rows)
        array.append(QJsonObject{{"name", r.name}, {"stationuuid", r.uuid}, {"url", r.url}});
    return *TRowTable::FromJson(QJsonDocument(array).toJson());
}

// Keeps the order in which the category took the stations, so comparing with a list also checks
// that order.
QStringList Names(const TWizardCategory& category) {
    QStringList names;
    for (const Store::StationRow& s : category.Stations())
        names << s.name;
    return names;
}

} // namespace

TEST(WizardGenres, BuiltInListUnlessConfiguredAndFolkFollowsTheCountry) {
    // An empty configuration selects the built-in list. Its Folk entry keeps its name here because
    // the US has no replacement.
    const QList<TWizardGenre> builtIn = WizardGenres({}, QStringLiteral("US"));
    ASSERT_EQ(builtIn.size(), 32);
    EXPECT_EQ(builtIn.first().Name, "Pop");
    EXPECT_EQ(builtIn.at(28).Name, "News");
    EXPECT_EQ(builtIn.at(28).Flag, 1);
    EXPECT_EQ(builtIn.at(26).Name, "Folk");

    // A configured list replaces the built-in one instead of adding to it. An entry is a name with
    // an optional flag behind a semicolon: "jazz" gets 0, and "Folk;2" with country "at" becomes
    // Schlager with 2.
    const QList<TWizardGenre> configured =
        WizardGenres({QStringLiteral("jazz"), QStringLiteral("Folk;2"), QStringLiteral("talk;1")},
                     QStringLiteral("at"));
    ASSERT_EQ(configured.size(), 3);
    EXPECT_EQ(configured.at(0).Name, "jazz");
    EXPECT_EQ(configured.at(0).Flag, 0);
    EXPECT_EQ(configured.at(1).Name, "Schlager"); // the country's own folk, flag kept
    EXPECT_EQ(configured.at(1).Flag, 2);
    EXPECT_EQ(configured.at(2).Flag, 1);

    // The country code counts in either case, as "mx" shows, and GB stands for the countries
    // without a folk genre of their own.
    const struct {
        const char* country;
        const char* folk;
    } countries[] = {{"CH", "Schlager"}, {"mx", "Ranchera"}, {"FR", "Chanson"},
                     {"IT", "Italo"},    {"RU", "Shanson"},  {"GB", "Folk"}};
    for (const auto& c : countries)
        EXPECT_EQ(WizardGenres({QStringLiteral("Folk")}, c.country).first().Name, c.folk)
            << c.country;
}

TEST(WizardSteps, EachFlagSearchesItsOwnWayWithItsQuotas) {
    struct Case {
        const char* what;
        int flag;
        int stationsSoFar;
        // per step: -1 = does not run, else the most it may add
        int maxAdded[kWizardStepCount];
    };
    // Step 1 stops at three stations in all, so it is skipped once three are held, while step 0
    // does not look at the total and still runs for a category of 25. Flag 1 raises the home
    // quotas and drops the last step; flag 2 leaves nothing but the last step.
    const Case cases[] = {
        {"music genre, empty category", 0, 0, {3, 3, 20, 25}},
        {"music genre with three home stations", 0, 3, {3, -1, 20, 25}},
        {"music genre already full", 0, 25, {3, -1, -1, -1}},
        {"spoken genre: more home stations, no worldwide tag search", 1, 0, {20, 25, 20, -1}},
        {"tag-only genre: worldwide tag search alone", 2, 0, {-1, -1, -1, 25}},
    };
    const TWizardGenre base{QStringLiteral("Jazz"), 0};
    for (const Case& c : cases) {
        TWizardGenre genre = base;
        genre.Flag = c.flag;
        for (int i = 0; i < kWizardStepCount; ++i) {
            const auto step = WizardStep(i, genre, QStringLiteral("DE"), c.stationsSoFar);
            // A step that does not run comes back empty and is mapped to -1, which no quota can
            // be.
            EXPECT_EQ(step ? step->MaxAdded : -1, c.maxAdded[i]) << c.what << ", step " << i;
        }
    }
    // Step 1 searches by tag within the country and step 2 by name worldwide, so the genre moves
    // from Tag to Name and the country disappears.
    const auto local = WizardStep(1, base, QStringLiteral("DE"), 0);
    EXPECT_EQ(local->Query.Tag, "Jazz");
    EXPECT_EQ(local->Query.Country, "DE");
    EXPECT_EQ(local->MaxTotal, 3);
    const auto global = WizardStep(2, base, QStringLiteral("DE"), 0);
    EXPECT_EQ(global->Query.Name, "Jazz");
    EXPECT_TRUE(global->Query.Country.isEmpty());
    EXPECT_FALSE(global->Query.Exact); // the directory's click-count order
}

TEST(WizardCategory, TakesEachStationOnceAndNothingBannedOrOnABareAddress) {
    TWizardCategory category(QStringLiteral("Jazz"),
                             TBanList({QStringLiteral("bad*"), QStringLiteral("exact ban")}));
    // The last two arguments are the most this call may add and the most the category may hold.
    // Neither is reached with eight rows, so each rejection below comes from the row itself.
    const int added = category.Take(
        Page({
            {"Jazz One", "u1", "http://one.example/live"},
            {"Jazz One Again", "u1", "http://one.example/other"},   // same UUID
            {"JAZZ ONE", "u2", "http://two.example/live"},          // same name, other case
            {"Bare Address", "u3", "http://192.0.2.7/live"},        // bare IPv4 host
            {"Address With Port", "u4", "http://192.0.2.7:8000/"},  // taken: host has a port
            {"Bad Jazz", "u5", "http://five.example/"},             // banned by "bad*"
            {"Exact Ban", "u6", "http://six.example/"},             // banned by name
            {"Jazz Two", "u7", "https://seven.example/stream.mp3"}, // taken
        }),
        10, 25);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(Names(category), QStringList({"Jazz One", "Address With Port", "Jazz Two"}));
    QList<qint64> positions;
    for (const Store::StationRow& s : category.Stations())
        positions << s.listPos;
    // Positions run in tens from 10 and count only the stations taken: Address With Port is the
    // fifth row of the page but gets 20.
    EXPECT_EQ(positions, QList<qint64>({10, 20, 30}));

    // A later step stops at its own quota, and at the category's.
    TWizardCategory quota(QStringLiteral("Pop"), TBanList());
    // Five rows that differ in name, UUID and host, so at first only a quota can stop them.
    const TRowTable five = Page({{"A", "a", "http://a.example/"},
                                 {"B", "b", "http://b.example/"},
                                 {"C", "c", "http://c.example/"},
                                 {"D", "d", "http://d.example/"},
                                 {"E", "e", "http://e.example/"}});
    EXPECT_EQ(quota.Take(five, 2, 25), 2);
    // The call could add 25, but the category holds 2 of 3, so one place is left. Rows already
    // held use up no quota, otherwise A would have taken the place of C.
    EXPECT_EQ(quota.Take(five, 25, 3), 1); // A and B are held already: C fills it to 3
    EXPECT_EQ(Names(quota), QStringList({"A", "B", "C"}));
}
