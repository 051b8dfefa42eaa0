/*
 * Checks how a displayed title is reduced to plain search words and how these are built into
 * search links for Spotify, YouTube and Discogs.
 */
#include "core/nowplaying/TitleText.h"

#include <gtest/gtest.h>

using namespace nowplaying;

TEST(TitleText, PlainSongTitle) {
    struct Case {
        const char* title;
        const char* plain;
    };
    // Only the first two parts around " - " are kept, and other dashes and slashes become blanks.
    // A bracket is dropped only at the very end, so "(feat. X) extra" stays.
    const Case cases[] = {
        {"Artist - Title (Radio Edit)", "Artist Title"},
        {"A - B - C", "A B"},
        {"AC/DC - Thunderstruck", "AC DC Thunderstruck"},
        {"Artist - Title [Live]", "Artist Title"},
        {"Jay-Z - Song", "Jay Z Song"},
        {"Artist - Title (feat. X) extra", "Artist Title (feat. X) extra"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPlainSongTitle(QString::fromUtf8(c.title)), QString::fromUtf8(c.plain))
            << c.title;
}

TEST(TitleText, SearchLinks) {
    // Removing "&&" leaves the blanks on both sides, hence "%20%20".
    EXPECT_EQ(SpotifySearchURL("https://open.spotify.example/search/", "Tom && Jerry - Cat (Edit)"),
              "https://open.spotify.example/search/Tom%20%20Jerry%20Cat");
    EXPECT_EQ(YoutubeSearchURL("https://yt.example", "AC/DC - Thunderstruck"),
              "https://yt.example/results?search_query=AC%20DC%20Thunderstruck");
}

TEST(TitleText, DiscogsSearchOfAStoredSong) {
    EXPECT_EQ(DiscogsSearchURL("https://discogs.example/", "Simon && Garfunkel - Cecilia"),
              "https://discogs.example/search/?q=Simon%20%20Garfunkel%20Cecilia&type=all");
    // Letters outside ASCII are escaped as their UTF-8 bytes, "ó" as "%C3%B3".
    EXPECT_EQ(DiscogsSearchURL("https://discogs.example", "Sigur Rós - Hoppípolla"),
              "https://discogs.example/search/?q=Sigur%20R%C3%B3s%20Hopp%C3%ADpolla&type=all");
}
