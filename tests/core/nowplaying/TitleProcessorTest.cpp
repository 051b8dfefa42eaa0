/*
 * Checks how raw stream metadata becomes the title shown to the listener, and what is decided
 * about it: whether it changed, whether it is a song and whether a lookup starts. Two table tests
 * give each title a fresh processor, one of them taking its bytes from whole ICY blocks. The
 * remaining tests send several titles or switch the lookup off, because the decision also depends
 * on the last song and on the history of titles looked up.
 */
#include "core/nowplaying/TitleProcessor.h"

#include "core/player/IcyMetadata.h"

#include <gtest/gtest.h>

using namespace nowplaying;

namespace {

// One raw title and the decision expected for it. A null labelSong means that only the length of
// the label is checked.
struct TitleCase {
    const char* name;
    QByteArray raw;
    const char* station;
    const char* labelSong; // display form, UTF-8
    bool isSong;
};

// 89 characters, well over the limit. It must stay above the table, which copies it during
// initialisation.
const QByteArray kLong = "Artist - " + QByteArray(80, 'a');

// A slash between blanks separates artist and title only if there is no dash: "A / B - C" stays as
// it is. A tilde is replaced by a dash with its own blanks, so "Artist ~ Title" ends up with two
// on each side. The byte order mark is a literal of its own because the "A" of "Artist" would
// otherwise be read as part of the hex escape.
const TitleCase kTitleCases[] = {
    {"plain song", "Artist - Title", "Radio X", "Artist - Title", true},
    {"slash separator", "AC/DC / Thunderstruck", "Radio X", "AC/DC - Thunderstruck", true},
    {"slash kept beside dash", "A / B - C", "Radio X", "A / B - C", true},
    {"tilde", "Artist~Title", "Radio X", "Artist - Title", true},
    {"tilde with blanks", "Artist ~ Title", "Radio X", "Artist  -  Title", true},
    {"em dash", "Artist \xE2\x80\x94 Title", "Radio X", "Artist \u2014 Title", true},
    {"no separator", "Just talking", "Radio X", "Just talking", false},
    {"time announcement", "News at 12:00 - Headlines", "Radio X", "News at 12:00 - Headlines",
     false},
    {"colon without time", "Artist - Title: Remix", "Radio X", "Artist - Title: Remix", true},
    {"livestream", "Artist - LiveStream Special", "Radio X", "Artist - LiveStream Special", false},
    {"www", "Visit WWW.radio.example - now", "Radio X", "Visit WWW.radio.example - now", false},
    {"http", "HTTP://radio.example - x", "Radio X", "HTTP://radio.example - x", false},
    {"station name any case", "ROCK - RADIO", "Rock - Radio", "ROCK - RADIO", false},
    {"station name with ampersand", "Rock & Roll - FM", "Rock & Roll - FM", "Rock && Roll - FM",
     false},
    {"64 character cut", kLong, "Radio X", nullptr, true},
    {"ampersand doubled", "Tom & Jerry - Song", "Radio X", "Tom && Jerry - Song", true},
    {"byte order mark",
     "\xEF\xBB\xBF"
     "Artist - Title",
     "Radio X", "Artist - Title", true},
    {"Latin-1 bytes", "Beyonc\xE9 - D\xE9j\xE0 Vu", "Radio X", "Beyonc\u00E9 - D\u00E9j\u00E0 Vu",
     true},
    {"now on air", "NOW ON AIR: Artist - Song", "Radio X", "Artist - Song", true},
    {"double bar", "Artist - Song||id=42", "Radio X", "Artist - Song", true},
    {"quotes and text=", "text=\"Artist - Song\"", "Radio X", "Artist - Song", true},
    {"leading dash", "-Artist - Song", "Radio X", "-Artist - Song", false},
    {"too short", "ab", "Radio X", "", false},
    {"json", "{\"title\":\"x - y\"}", "Radio X", "", false},
    // Shown and stored without controls: no boxes, no second line.
    {"escape sequence", "Artist\x1b[1m - Title", "Radio X", "Artist[1m - Title", true},
    {"line breaks", "Artist - Title\r\nNext", "Radio X", "Artist - Title Next", true},
    {"C1 control in UTF-8", "Artist - Ti\xC2\x9Btle", "Radio X", "Artist - Title", true},
};

} // namespace

TEST(TitleProcessor, CleansAndDecides) {
    for (const TitleCase& c : kTitleCases) {
        // A new processor for each row, so that no title is compared with the one before it.
        TitleProcessor p;
        const TitleDecision d = p.BroadcastMetaProc(c.raw, QString::fromUtf8(c.station), true);
        // An empty title right after the stream started equals the (empty) last song.
        EXPECT_EQ(d.Changed, !c.labelSong || *c.labelSong) << c.name;
        // Rows with an empty label end here; their isSong value is not compared.
        if (!d.Changed)
            continue;
        if (c.labelSong)
            EXPECT_EQ(d.LabelSong, QString::fromUtf8(c.labelSong)) << c.name;
        else
            EXPECT_EQ(d.LabelSong.size(), TitleProcessor::kMaxTitleChars) << c.name;
        EXPECT_EQ(d.IsSong, c.isSong) << c.name;
        // With the lookup on and an empty history, every song starts one.
        EXPECT_EQ(d.StartLookup, c.isSong) << c.name;
    }
}

// Bytes 0x85 and 0xA0 end UTF-8 letters ("à" is C3 A0, "Å" is C3 85) and are "…" and a
// no-break space in Windows-1252: white space is trimmed only once the title is decoded.
TEST(TitleProcessor, LettersEndingInSpaceLikeBytesSurviveFromTheIcyBlock) {
    // Valid UTF-8 is decoded as such, other bytes as Windows-1252. In "Voil\xE0\xA0" the last byte
    // thus becomes a no-break space and is trimmed, while E0 stays as "à".
    const struct {
        const char* block;
        const char* cleaned; // UTF-8
    } cases[] = {
        {"StreamTitle='Edith Piaf - Voil\xC3\xA0';StreamUrl='';", "Edith Piaf - Voil\u00E0"},
        {"StreamTitle='Kari Bremnes - \xC3\x85';", "Kari Bremnes - \u00C5"},
        {"StreamTitle='\xC3\x85ge - Lys \xC3\xA0';", "\u00C5ge - Lys \u00E0"},
        {"StreamTitle='Edith Piaf - Voil\xC3\xA0||id=7';", "Edith Piaf - Voil\u00E0"},
        {"StreamTitle='\xC2\xA0 Artist - Song \xC2\xA0';", "Artist - Song"},
        {"StreamTitle='Caf\xE9 - Voil\xE0\xA0';", "Caf\u00E9 - Voil\u00E0"},
        {"StreamTitle='Artist - Wait\x85';", "Artist - Wait\u2026"},
    };
    for (const auto& c : cases) {
        const std::optional<QByteArray> raw = ExtractStreamTitle(c.block);
        ASSERT_TRUE(raw) << c.block;
        TitleProcessor p;
        const TitleDecision d = p.BroadcastMetaProc(*raw, "Radio X", true);
        EXPECT_EQ(d.Cleaned, QString::fromUtf8(c.cleaned)) << c.block;
        // None of these titles has an ampersand to double, so the label must equal the cleaned
        // title.
        EXPECT_EQ(d.LabelSong, QString::fromUtf8(c.cleaned)) << c.block;
        EXPECT_TRUE(d.IsSong) << c.block;
    }
}

TEST(TitleProcessor, RepeatedMetadataChangesNothing) {
    TitleProcessor p;
    EXPECT_TRUE(p.BroadcastMetaProc("Tom & Jerry - Song", "Radio X", true).Changed);
    EXPECT_FALSE(p.BroadcastMetaProc("Tom & Jerry - Song", "Radio X", true).Changed);
    // Titles are compared after cleaning, so added blanks do not make a new one.
    EXPECT_FALSE(p.BroadcastMetaProc("  Tom & Jerry - Song  ", "Radio X", true).Changed);
    // "ab" is too short and cleans to nothing. After a real song that is a change, and it empties
    // the label.
    const TitleDecision blank = p.BroadcastMetaProc("ab", "Radio X", true);
    EXPECT_TRUE(blank.Changed);
    EXPECT_TRUE(blank.LabelSong.isEmpty());
    EXPECT_FALSE(blank.IsSong);
}

TEST(TitleProcessor, SongAgainInStretchIsShownButNotLookedUp) {
    TitleProcessor p;
    EXPECT_TRUE(p.BroadcastMetaProc("A - One", "R", true).StartLookup);
    EXPECT_TRUE(p.BroadcastMetaProc("B - Two", "R", true).StartLookup);
    // The title differs from the last one, so it is shown again, but it was already looked up in
    // this stretch and its cover is not reset.
    const TitleDecision again = p.BroadcastMetaProc("A - One", "R", true);
    EXPECT_TRUE(again.Changed);
    EXPECT_TRUE(again.IsSong);
    EXPECT_FALSE(again.StartLookup);
    EXPECT_FALSE(again.ResetCover);

    // Stopping and starting the stream begins a new stretch, in which the same title is looked up
    // again.
    p.StopPlay();
    p.StreamStarted();
    EXPECT_TRUE(p.BroadcastMetaProc("A - One", "R", true).StartLookup);
}

TEST(TitleProcessor, LookupOffKeepsSongButStartsNothing) {
    TitleProcessor p;
    const TitleDecision d = p.BroadcastMetaProc("A - One", "R", false);
    EXPECT_TRUE(d.IsSong);
    EXPECT_TRUE(d.ResetCover);
    EXPECT_FALSE(d.StartLookup);
    // A title that was not looked up must not enter the history, though it still counts as the
    // last song.
    EXPECT_TRUE(p.DiscogsHistory().isEmpty());
    EXPECT_EQ(p.LastSong(), "A - One");
}

TEST(TitleProcessor, MinuteTickKeepsNewestTitles) {
    TitleProcessor p;
    for (int i = 0; i < 20; ++i)
        p.BroadcastMetaProc("Artist - Song " + QByteArray::number(i), "R", true);
    // Of songs 0 to 19 the tick leaves 4 to 19, the newest 16, with the oldest first. They are
    // kept in plain form, without the dash.
    p.MinuteTick();
    ASSERT_EQ(p.DiscogsHistory().size(), TitleProcessor::kMaxDiscogsHistory);
    EXPECT_EQ(p.DiscogsHistory().last(), "Artist Song 19");
    EXPECT_EQ(p.DiscogsHistory().first(), "Artist Song 4");
}
