/*
 * Sends stream titles to a playing station and checks what the panel makes of them: label, song
 * buttons, year, cover, history, favourites, web searches and share text. A title is shown at
 * once, while the lookup's answer and the rows written for it come later, so the tests call
 * SettleLookups before they read those. Answers are put into Discogs.Records under the search
 * text, which is the title without its dash, and must be there before the title is sent. What the
 * panel stores or opens is then read back from Store, OpenedUrls and Messages.
 */
#include "RadioFixture.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/widgets/TCoverView.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

// Fills just the three fields these tests look at. An empty thumb stands for a release without a
// picture, an empty uri for one without a page.
TDiscogsRec Found(const QString& year, const QString& thumb, const QString& uri) {
    TDiscogsRec rec;
    rec.Year = year;
    rec.ThumbURL = thumb;
    rec.URI = uri;
    return rec;
}

} // namespace

class NowPlayingView : public RadioFixture {
protected:
    // Does not wait for the lookup, so a test can check the panel between title and answer, or
    // send a second title while the first is still being looked up.
    void Title(const QString& text) { Player().Title(text.toUtf8()); }
    TRadioNowPlayingView* View() const { return Frame->NowPlayingView(); }
    QImage Cover() const { return Find<TCoverView>("RectCover")->Picture(); }
};

TEST_F(NowPlayingView, SongTitleIsShownAndLookedUpOnce) {
    StartAndPlay();
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    EXPECT_EQ(Text("LabelSong"), QStringLiteral("Queen - Bohemian Rhapsody"));
    EXPECT_EQ(Text("LabelStation"), QStringLiteral("Radio One"));
    EXPECT_EQ(View()->TitleState(), nowplaying::tsSong);
    for (const char* name : {"BtnFav", "BtnSpotify", "BtnYT"})
        EXPECT_TRUE(Find<QToolButton>(name)->isEnabled()) << name;
    EXPECT_EQ(Stats.CurrentStation().CurrentSong, QStringLiteral("Queen - Bohemian Rhapsody"));

    Title(QStringLiteral("Queen - Bohemian Rhapsody")); // sent again: nothing new
    SettleLookups();
    // The list holds one entry although the title came twice, so the repeat started no second
    // lookup; the history size below shows that it added no second row either.
    EXPECT_EQ(Discogs.LookupsDone(), QStringList{QStringLiteral("Queen Bohemian Rhapsody")});
    EXPECT_EQ(Store.History.size(), 1u);
}

TEST_F(NowPlayingView, TitleThatIsNoSongDisablesSongButtons) {
    StartAndPlay();
    Title(QStringLiteral("Radio One News at nine"));
    EXPECT_EQ(Text("LabelSong"), QStringLiteral("Radio One News at nine"));
    EXPECT_EQ(View()->TitleState(), nowplaying::tsNoSong);
    for (const char* name : {"BtnFav", "BtnSpotify", "BtnYT"})
        EXPECT_FALSE(Find<QToolButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(Shown("BtnShare"));
    // The slot is called directly because a click on a disabled button does nothing in Qt. This
    // way the slot itself has to refuse a title that is no song.
    View()->BtnFavClick();
    SettleLookups();
    EXPECT_TRUE(Discogs.LookupsDone().isEmpty());
    EXPECT_TRUE(Store.Favourites.empty());
}

TEST_F(NowPlayingView, LookupShowsYearCoverAndReleaseLink) {
    Discogs.Records[QStringLiteral("Queen Bohemian Rhapsody")] =
        Found(QStringLiteral("1975"), QStringLiteral("http://127.0.0.1:1/red.jpg"),
              QStringLiteral("/release/1"));
    StartAndPlay();
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    // Until the answer is in, the default picture stands in the cover's place.
    EXPECT_EQ(Cover(), TCoverView::DefaultCover());
    SettleLookups();

    EXPECT_TRUE(Shown("RectYear"));
    EXPECT_EQ(Find<QLabel>("LabelYear")->text(), QStringLiteral("1975"));
    // A found year moves the title state on from tsSong to tsYear.
    EXPECT_EQ(View()->TitleState(), nowplaying::tsYear);
    EXPECT_EQ(Cover().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(Find<TBadgeButton>("BtnHistory")->BadgeText(), QStringLiteral("1"));
    EXPECT_TRUE(Find<TBadgeButton>("BtnHistory")->BadgeVisible());
    ASSERT_EQ(Store.History.size(), 1u);
    EXPECT_EQ(Store.History[0].SongYear, QStringLiteral("1975"));

    // The record's URI is only a path; the click has to put the site's address in front of it.
    View()->RectCoverClick();
    ASSERT_EQ(OpenedUrls.size(), 1);
    EXPECT_EQ(OpenedUrls.first(), QStringLiteral("https://www.discogs.com/release/1"));
}

TEST_F(NowPlayingView, EmptyLookupKeepsDefaultCoverAndNoLink) {
    StartAndPlay();
    // No record is stored for this title, so the lookup comes back empty. The song still gets its
    // history row, and the cover click has nothing to open.
    Title(QStringLiteral("Unknown Artist - Demo"));
    SettleLookups();
    EXPECT_FALSE(Shown("RectYear"));
    EXPECT_EQ(Cover(), TCoverView::DefaultCover());
    EXPECT_EQ(Store.History.size(), 1u);
    View()->RectCoverClick();
    EXPECT_TRUE(OpenedUrls.isEmpty());
}

TEST_F(NowPlayingView, LateLookupOfPreviousSongDoesNotLabelTheCurrentOne) {
    // Only the first song has a record, so a year or a red cover on screen could come from nowhere
    // but the outdated answer.
    Discogs.Records[QStringLiteral("Artist A First")] =
        Found(QStringLiteral("1980"), QStringLiteral("http://127.0.0.1:1/red.jpg"), {});
    StartAndPlay();
    Title(QStringLiteral("Artist A - First"));
    // Sent without settling in between, so the first song's answer arrives when the second is
    // already on screen. Both songs still enter the history, hence the badge "2".
    Title(QStringLiteral("Artist B - Second"));
    SettleLookups();
    EXPECT_FALSE(Shown("RectYear"));
    EXPECT_EQ(Cover(), TCoverView::DefaultCover());
    EXPECT_EQ(Store.History.size(), 2u);
    EXPECT_EQ(Find<TBadgeButton>("BtnHistory")->BadgeText(), QStringLiteral("2"));
}

TEST_F(NowPlayingView, FavouriteIsAddedOnceWithCoverFileAndBadge) {
    // The slash becomes a space in the search text: "AC/DC - Thunderstruck" is looked up as "AC DC
    // Thunderstruck".
    Discogs.Records[QStringLiteral("AC DC Thunderstruck")] =
        Found(QStringLiteral("1990"), QStringLiteral("http://127.0.0.1:1/red.jpg"), {});
    StartAndPlay(QStringLiteral("Radio One"), QStringLiteral("uuid-1"));
    Title(QStringLiteral("AC/DC - Thunderstruck"));
    SettleLookups();

    Find<QToolButton>("BtnFav")->click();
    // The second click comes before SettleLookups has waited for the first one's write, so a
    // double click must not lead to two rows.
    Find<QToolButton>("BtnFav")->click();
    SettleLookups(); // the favourite is written on a worker

    ASSERT_EQ(Store.Favourites.size(), 1u);
    const nowplaying::FavSongRow& fav = Store.Favourites.front();
    EXPECT_EQ(fav.SongTitle, QStringLiteral("AC/DC - Thunderstruck"));
    EXPECT_EQ(fav.StationName, QStringLiteral("Radio One"));
    EXPECT_EQ(fav.StationUUID, QStringLiteral("uuid-1"));
    EXPECT_EQ(fav.CategoryName, QStringLiteral("Rock"));
    EXPECT_EQ(fav.Year, QStringLiteral("1990"));
    EXPECT_EQ(Find<TBadgeButton>("BtnFavHistory")->BadgeText(), QStringLiteral("1"));
    // The cover is kept as a PNG although its address ends in .jpg. A missing or unreadable file
    // gives a null image, which the ASSERT catches before a pixel is read.
    const QImage saved(CoverCache.filePath(QStringLiteral("1.png")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(NowPlayingView, SearchButtonsOpenWebSearchesForThePlainTitle) {
    StartAndPlay();
    // The search drops the dash and the part in brackets and encodes the space, which leaves
    // "Queen%20Innuendo" for both sites.
    Title(QStringLiteral("Queen - Innuendo (Remastered)"));
    Find<QToolButton>("BtnSpotify")->click();
    Find<QToolButton>("BtnYT")->click();
    ASSERT_EQ(OpenedUrls.size(), 2);
    EXPECT_EQ(OpenedUrls[0], QStringLiteral("https://open.spotify.com/search/Queen%20Innuendo"));
    EXPECT_EQ(OpenedUrls[1],
              QStringLiteral("https://www.youtube.com/results?search_query=Queen%20Innuendo"));
}

TEST_F(NowPlayingView, ShareCopiesTextWithSingleAmpersands) {
    StartAndPlay(QStringLiteral("Rock & Pop"));
    Title(QStringLiteral("Simon & Garfunkel - Mrs Robinson"));
    // Text() gives the title with its ampersand doubled; the clipboard must get the plain form, so
    // the share text may not be taken from there unchanged.
    EXPECT_EQ(Text("LabelSong"), QStringLiteral("Simon && Garfunkel - Mrs Robinson"));
    Find<QToolButton>("BtnShare")->click();
    SettleLookups(); // the share text is built on a worker
    const QString expected = QStringLiteral("Now playing #NP\r\nRock & Pop\r\n"
                                            "Simon & Garfunkel - Mrs Robinson\r\n"
                                            "via https://vyrenta.test");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    ASSERT_EQ(Messages.size(), 1);
    // The message may open with words of its own, so only its end is compared with the copied
    // text.
    EXPECT_TRUE(Messages.first().endsWith(expected));
}

TEST_F(NowPlayingView, NewStationResetsCoverAndLooksTheSongUpAgain) {
    Discogs.Records[QStringLiteral("Queen Bohemian Rhapsody")] =
        Found(QStringLiteral("1975"), {}, QStringLiteral("/r/1"));
    StartAndPlay();
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    SettleLookups();
    ASSERT_TRUE(Shown("RectYear"));
    // The new station alone has to clear the year and the cover's tool tip; no title of its own
    // has arrived yet.
    StartAndPlay(QStringLiteral("Radio Two"), QStringLiteral("uuid-2"));
    EXPECT_FALSE(Shown("RectYear"));
    EXPECT_TRUE(Find<QWidget>("RectCover")->toolTip().isEmpty());
    // The same title as before: repeats are skipped within one station only, so this one is looked
    // up again and its history row carries the new station's UUID.
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    SettleLookups();
    EXPECT_EQ(Discogs.LookupsDone().size(), 2);
    EXPECT_EQ(Store.History.back().StationUUID, QStringLiteral("uuid-2"));
}

TEST_F(NowPlayingView, MinuteTickKeepsTheLookupListShort) {
    StartAndPlay();
    for (int i = 0; i < 20; ++i)
        Title(QStringLiteral("Artist %1 - Song %1").arg(i));
    SettleLookups();
    // All 20 titles are still held here, so it is the minute tick below, called by hand, that has
    // to bring the list within its limit.
    ASSERT_EQ(Core.Titles().DiscogsHistory().size(), 20);
    Session.TimerRadioTimer();
    EXPECT_LE(Core.Titles().DiscogsHistory().size(),
              nowplaying::TitleProcessor::kMaxDiscogsHistory);
}
