/*
 * Checks the rules that decide which found stations and genre buttons are shown, on plain values
 * without a server. For duplicates, a row is put into a TResultIndex with Add, and Check then
 * judges a newcomer against the listed rows: Valid says whether it may be shown, Hide which listed
 * row it displaces. Bans and genre texts are tested separately, with inputs on both sides of each
 * limit.
 */
#include "core/directory/GenreFilter.h"
#include "core/directory/SearchResultRules.h"

#include <gtest/gtest.h>

namespace {

// The parameters are not in the order of the fields: url comes third here but fifth in
// TResultEntry, after country and tags. Keep the mapping in the return when either side changes.
TResultEntry Entry(const QString& title, const QString& uuid, const QString& url,
                   const QString& country = {}, const QString& tags = {},
                   const QString& favicon = {}) {
    return {title, uuid, country, tags, url, favicon, {}};
}

// hide is the position of the displaced row in the order of Add, or -1 for none. With one listed
// row it can only be 0 or -1.
struct DuplicateCase {
    const char* label;
    TResultEntry listed;
    TResultEntry next;
    bool valid;
    int hide;
};

} // namespace

TEST(SearchResultRules, DuplicateRuleKeepsTheBetterDescribedRow) {
    const TResultEntry rockFm = Entry("Rock FM", "u1", "http://a/1");
    // "Rock" inside "Radio Rock FM" is refused however well it is described, while "rock fm"
    // against "Rock FM" is weighed by its details. An empty string is contained in every title, so
    // the last case makes sure that an empty name does not count as a match.
    const DuplicateCase cases[] = {
        {"same uuid", rockFm, Entry("Other", "u1", "http://b/2"), false, -1},
        {"name inside a listed title", Entry("Radio Rock FM", "u1", "http://a/1"),
         Entry("Rock", "u2", "http://b/2", "DE", "rock", "p.png"), false, -1},
        {"same title, newcomer described with picture", rockFm,
         Entry("rock fm", "u2", "http://b/2", "DE", "rock", "p.png"), true, 0},
        {"same title, listed picture does not count for it",
         Entry("Rock FM", "u1", "http://a/1", "DE", "", "p.png"),
         Entry("rock fm", "u2", "http://b/2", "DE"), false, -1},
        {"same address, higher score wins", rockFm, Entry("Another Name", "u2", "http://a/1", "DE"),
         true, 0},
        {"same address, a tie keeps the listed row", Entry("Rock FM", "u1", "http://a/1", "DE"),
         Entry("Another", "u2", "http://a/1", "AT"), false, -1},
        {"different station", rockFm, Entry("Jazz Lounge", "u2", "http://b/2"), true, -1},
        {"a row without name or address still shows", rockFm, Entry("", "u2", ""), true, -1},
    };
    for (const DuplicateCase& c : cases) {
        TResultIndex index;
        index.Add(c.listed);
        const auto decision = index.Check(c.next);
        EXPECT_EQ(decision.Valid, c.valid) << c.label;
        EXPECT_EQ(decision.Hide, c.hide) << c.label;
    }
}

TEST(SearchResultRules, FirstListedItemThatMatchesDecides) {
    TResultIndex index;
    index.Add(Entry("Jazz Radio", "u1", "http://a/1"));        // same address as the newcomer
    index.Add(Entry("Smooth Jazz", "u2", "http://b/2", "DE")); // same title in other case
    const auto decision = index.Check(Entry("smooth jazz", "u3", "http://a/1", "DE", "jazz"));
    EXPECT_TRUE(decision.Valid);
    EXPECT_EQ(decision.Hide, 0) << "the address match comes first in list order";
}

TEST(SearchResultRules, AStationThatReplacedACaseVariantIsNotListedAgain) {
    TResultIndex index;
    const TResultEntry weak = Entry("Rock FM Qwz", "u1", "http://a/1");
    const TResultEntry strong = Entry("rock fm qwz", "u2", "http://b/2", "DE", "Rock", "p.png");
    index.Add(weak);
    const auto replaced = index.Check(strong);
    ASSERT_TRUE(replaced.Valid);
    ASSERT_EQ(replaced.Hide, 0);
    // The list is now weak at 0, strong at 1. A scan that stopped at the title match with row 0
    // would accept the station again, so the uuid at row 1 has to take precedence.
    index.Add(strong);
    // The same station from a later step: the hidden case variant comes first in the list,
    // but the station is listed already.
    EXPECT_FALSE(index.Check(strong).Valid);
}

TEST(SearchResultRules, BanListEntriesByUuidPrefixAndName) {
    const QString uuid = QStringLiteral("0000b10c-0000-4000-8000-000000000001");
    // Text after the semicolon is not part of the uuid. A trailing * matches anywhere in the name,
    // as in "Best Shop Radio 24", whereas an entry without it must equal the whole name; case is
    // ignored in both.
    const TBanList bans({uuid + QStringLiteral(";spam"), QStringLiteral("shop radio*"),
                         QStringLiteral("exact name"), QStringLiteral("*anything")});
    EXPECT_TRUE(bans.Bans(QStringLiteral("Fine Name"), uuid));
    EXPECT_TRUE(bans.Bans(QStringLiteral("Best Shop Radio 24"), QStringLiteral("u")));
    EXPECT_TRUE(bans.Bans(QStringLiteral("Exact Name"), QStringLiteral("u")));
    EXPECT_FALSE(bans.Bans(QStringLiteral("Exact Name 2"), QStringLiteral("u")));
    EXPECT_FALSE(bans.Bans(QStringLiteral("anything goes"), QStringLiteral("u")))
        << "an entry that begins with * bans nothing";
}

TEST(SearchResultRules, GenreButtonsLeaveOutRareAndNonGenreTags) {
    const auto tags = TRowTable::FromJson(R"([
        {"name":"jazz","stationcount":20},
        {"name":"polka","stationcount":19},
        {"name":"ambient","stationcount":500},
        {"name":"adult contemporary","stationcount":500},
        {"name":"drum & bass","stationcount":40},
        {"name":"Blues","stationcount":80}])");
    ASSERT_TRUE(tags);
    // The limit is 20 stations: jazz with 20 stays, polka with 19 goes. Two tags with 500 are
    // missing, so they are dropped for their names. The ampersand is doubled because Qt reads a
    // single one in a button text as a shortcut mark.
    EXPECT_EQ(GenreButtonTexts(*tags), (QStringList{"Blues", "Drum && Bass", "Jazz"}));
}
