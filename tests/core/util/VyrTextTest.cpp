/*
 * Checks the text helpers with tables of input and expected output: version keys and comparison,
 * searching, title case, Base64, JSON members, IPv4 addresses and URL encoding. The tables also
 * pin down results that may look odd, so a change in behaviour shows up here even where the new
 * result seems more natural.
 */
#include "core/util/VyrText.h"

#include <gtest/gtest.h>

namespace {

TEST(VyrText, VersionKeyPadsOnlyAOneCharacterLastPart) {
    // A leading v is dropped, also inside a later part as in 1.v2. Only the last part is padded:
    // 1.0.8 becomes 1.0.08, but the middle 0 stays a single digit. Empty text stays empty.
    struct {
        const char* version;
        const char* key;
    } const cases[] = {
        {"1.0.75", "1.0.75"}, {"v1.0.8", "1.0.08"},   {"1.1.0", "1.1.00"}, {"1.0", "1.00"},
        {"7", "07"},          {"1.0.100", "1.0.100"}, {"1.v2", "1.02"},    {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::VersionKey(QString::fromLatin1(c.version)), c.key) << c.version;
}

TEST(VyrText, VersionKeysCompareAsText) {
    using VyrUtil::VersionKey;
    // The padding makes this work: 08 sorts before 75, where a bare 8 would sort after it.
    EXPECT_LT(VersionKey("v1.0.8"), VersionKey("1.0.75"));
    EXPECT_GT(VersionKey("1.1.0"), VersionKey("1.0.75"));
    EXPECT_LT(VersionKey("1.0.100"), VersionKey("1.0.99")); // known limit of the text key
}

// The order the update question follows: parts compare as numbers, so a three-digit build is
// newer than a two-digit one, and the examples the text key got right stay right.
TEST(VyrText, CompareVersionsOrdersPartsAsNumbers) {
    // Missing parts count as zero, so 1.1 equals 1.1.0, and leading zeros do not matter. A suffix
    // as in 1.0.9-beta ranks above the plain version. The 20-digit part does not fit into 64 bits
    // and must still rank as large.
    struct {
        const char* a;
        const char* b;
        int order;
    } const cases[] = {
        {"1.0.100", "1.0.99", 1},
        {"1.0.8", "1.0.75", -1},
        {"v1.0.8", "1.0.75", -1},
        {"1.0.76", "1.0.75", 1},
        {"1.0.75", "1.0.75", 0},
        {"v1.0.75", "1.0.75", 0},
        {"1.1", "1.1.0", 0},
        {"1.1.0", "1.0.75", 1},
        {"2", "1.99.99", 1},
        {"1.0.075", "1.0.75", 0},
        {"1.0.9-beta", "1.0.9", 1},
        {"", "1.0.75", -1},
        {"99999999999999999999.0", "1.0", 1},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromLatin1(c.a);
        const QString b = QString::fromLatin1(c.b);
        EXPECT_EQ(VyrUtil::CompareVersions(a, b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, so each row tests both directions.
        EXPECT_EQ(VyrUtil::CompareVersions(b, a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(VyrText, SearchHelpersUseOneBasedPositions) {
    // Zero means not found. PosNth passes over a match that directly follows the previous one: the
    // second a is found at 3 in a-a but not in aab, although CountOf gives 2 for both. CountOf
    // does not count overlaps, so aa occurs twice in aaaa, while LastPos may overlap and gives 3.
    struct {
        const char* part;
        int n;
        const char* text;
        qsizetype posNth;
        qsizetype lastPos;
        int count;
    } const cases[] = {
        {"a", 2, "aab", 0, 2, 2}, {"a", 2, "a-a", 3, 3, 2},  {"aa", 2, "aaaa", 0, 3, 2},
        {"x", 1, "abc", 0, 0, 0}, {"b", 1, "abcb", 2, 4, 2}, {"ab", 3, "ab-ab-ab", 7, 7, 3},
        {"", 1, "abc", 0, 0, 0},
    };
    for (const auto& c : cases) {
        const QString part = QString::fromLatin1(c.part), text = QString::fromLatin1(c.text);
        EXPECT_EQ(VyrUtil::PosNth(part, c.n, text), c.posNth) << c.part << " in " << c.text;
        EXPECT_EQ(VyrUtil::LastPos(part, text), c.lastPos) << c.part << " in " << c.text;
        EXPECT_EQ(VyrUtil::CountOf(part, text), c.count) << c.part << " in " << c.text;
    }
}

TEST(VyrText, TitleCaseFollowsTheDirectoryRule) {
    // A comma always gets a space after it, so one already followed by a space ends up with two. A
    // letter outside ASCII such as ü is left alone and the letter after it is raised. A word that
    // starts with a bracket or digit stays as it is.
    struct {
        QString text;
        QString expected;
    } const cases[] = {
        {"ROCK,POP", "Rock, Pop"},
        {"hip-hop", "Hip-Hop"},
        {"rock, pop", "Rock,  Pop"},
        {QString::fromUtf8("rock über alles"), QString::fromUtf8("Rock üBer Alles")},
        {"80s hits", "80s Hits"},
        {"(oldies) jazz", "(oldies) Jazz"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::TitleCase(c.text), c.expected) << c.text.toStdString();
}

TEST(VyrText, Base64OfUtf8RoundTrips) {
    EXPECT_EQ(VyrUtil::Base64EncodeUTF8("foobar"), "Zm9vYmFy");
    EXPECT_EQ(VyrUtil::Base64EncodeUTF8("fo"), "Zm8=");
    // Mixes characters of two and three UTF-8 bytes, so a conversion through a narrower encoding
    // would lose some of them.
    const QString text = QString::fromUtf8("Grüße – 東京");
    EXPECT_EQ(VyrUtil::Base64DecodeUTF8(VyrUtil::Base64EncodeUTF8(text)), text);
    // Invalid Base64 gives empty text, not a partial result.
    EXPECT_EQ(VyrUtil::Base64DecodeUTF8("not base64!"), "");
}

TEST(VyrText, JsonStringReadsOneMemberAsText) {
    // The id is larger than 32 bits can hold and must come back with all its digits, not cut off
    // or in exponent form.
    const QString json = R"({"name":"Radio X","id":123456789012,"ok":true,"none":null,"rate":1.5})";
    struct {
        QString json;
        const char* member;
        QString expected;
    } const cases[] = {
        {json, "name", "Radio X"}, {json, "id", "123456789012"}, {json, "ok", "true"},
        {json, "none", ""},        {json, "rate", "1.5"},        {json, "missing", ""},
        {"", "name", ""},          {"[1,2]", "name", ""},        {"{broken", "name", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::JsonString(c.json, c.member), c.expected) << c.member;
}

TEST(VyrText, IsIPv4AddressChecksGroupsAndMask) {
    // Needs exactly four groups from 0 to 255. The mask is optional but, once a slash is there,
    // must be a number from 0 to 32. Spaces are not trimmed.
    struct {
        const char* text;
        bool expected;
    } const cases[] = {
        {"192.168.1.50", true}, {"10.0.0.1/24", true}, {"0.0.0.0/0", true},   {"1.2.3.4/32", true},
        {"256.1.1.1", false},   {"1.2.3", false},      {"1.2.3.4/33", false}, {"1.2.3.4.5", false},
        {"1.2.3.4/", false},    {"1.2.3.4/x", false},  {"1..3.4", false},     {"1.2.3.1000", false},
        {" 1.2.3.4", false},    {"a.b.c.d", false},    {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::IsIPv4Address(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(VyrText, URLEncodeKeepsOnlyUnreservedCharacters) {
    // Encoding works on UTF-8 bytes with upper-case hex, so ä becomes %C3%A4. A space becomes %20
    // and not a plus sign.
    struct {
        QString text;
        const char* expected;
    } const cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"rock & roll", "rock%20%26%20roll"},
        {"!\"#$%&'()*+,/:;<=>?@[\\]^`{|}",
         "%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {QString::fromUtf8("ä"), "%C3%A4"},
        {QString(QChar(0x7F)) + u'\n', "%7F%0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VyrUtil::URLEncode(c.text), c.expected) << c.text.toStdString();
}

} // namespace
