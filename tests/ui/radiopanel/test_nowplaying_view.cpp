#include "RadioFixture.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/widgets/TCoverView.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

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
    void Title(const QString& raw) { Q_EMIT Player().BroadcastMetaProc(raw); }
    TRadioNowPlayingView* View() const { return Frame->NowPlayingView(); }
};

TEST_F(NowPlayingView, SongTitleIsShownAndLookedUp) {
    StartAndPlay();
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    EXPECT_EQ(Text("LabelSong"), QStringLiteral("Queen - Bohemian Rhapsody"));
    EXPECT_EQ(NowPlaying.Lookups, QStringList{QStringLiteral("Queen - Bohemian Rhapsody")});
    EXPECT_EQ(View()->TitleState(), TRadioNowPlayingView::tsSong);
    for (const char* name : {"BtnFav", "BtnSpotify", "BtnYT"})
        EXPECT_TRUE(Find<QToolButton>(name)->isEnabled()) << name;
    EXPECT_EQ(Stats.CurrentStation().CurrentSong, QStringLiteral("Queen - Bohemian Rhapsody"));

    Title(QStringLiteral("Queen - Bohemian Rhapsody")); // sent again: nothing new
    EXPECT_EQ(NowPlaying.Lookups.size(), 1);
}

TEST_F(NowPlayingView, TitleThatIsNoSongDisablesSongButtons) {
    StartAndPlay();
    Title(QStringLiteral("Radio One News"));
    EXPECT_EQ(Text("LabelSong"), QStringLiteral("Radio One News"));
    EXPECT_EQ(View()->TitleState(), TRadioNowPlayingView::tsNoSong);
    for (const char* name : {"BtnFav", "BtnSpotify", "BtnYT"})
        EXPECT_FALSE(Find<QToolButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(Shown("BtnShare"));
    EXPECT_TRUE(NowPlaying.Lookups.isEmpty());

    Find<QToolButton>("BtnFav")->setEnabled(true); // even when clicked, no favourite
    View()->BtnFavClick();
    EXPECT_TRUE(NowPlaying.Favourites.empty());
}

TEST_F(NowPlayingView, LookupCompletionShowsYearCoverAndReleaseLink) {
    StartAndPlay();
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    NowPlaying.CompleteLookup(QStringLiteral("Queen - Bohemian Rhapsody"),
                              Found(QStringLiteral("1975"), QStringLiteral("http://img.test/t.jpg"),
                                    QStringLiteral("/release/1")));
    EXPECT_TRUE(Shown("RectYear"));
    EXPECT_EQ(Find<QLabel>("LabelYear")->text(), QStringLiteral("1975"));
    EXPECT_EQ(View()->TitleState(), TRadioNowPlayingView::tsYear);
    EXPECT_EQ(NowPlaying.CoverRequests, QStringList{QStringLiteral("http://img.test/t.jpg")});
    EXPECT_EQ(Find<TBadgeButton>("BtnHistory")->BadgeText(), QStringLiteral("1"));
    EXPECT_TRUE(Find<TBadgeButton>("BtnHistory")->BadgeVisible());

    QImage cover(150, 150, QImage::Format_RGB32);
    cover.fill(Qt::red);
    Q_EMIT NowPlaying.CoverArrived(cover);
    EXPECT_EQ(Find<TCoverView>("RectCover")->Picture(), cover);

    View()->RectCoverClick();
    ASSERT_EQ(OpenedUrls.size(), 1);
    EXPECT_EQ(OpenedUrls.first(), QUrl(QStringLiteral("https://www.discogs.com/release/1")));
}

TEST_F(NowPlayingView, EmptyLookupKeepsDefaultCoverAndNoLink) {
    StartAndPlay();
    Title(QStringLiteral("Unknown - Demo"));
    NowPlaying.CompleteLookup(QStringLiteral("Unknown - Demo"), {});
    EXPECT_FALSE(Shown("RectYear"));
    EXPECT_TRUE(NowPlaying.CoverRequests.isEmpty());
    EXPECT_EQ(Find<TCoverView>("RectCover")->Picture(), TCoverView::DefaultCover());
    View()->RectCoverClick();
    EXPECT_TRUE(OpenedUrls.isEmpty());
}

TEST_F(NowPlayingView, LateLookupOfPreviousSongDoesNotLabelTheCurrentOne) {
    StartAndPlay();
    Title(QStringLiteral("Artist A - First"));
    Title(QStringLiteral("Artist B - Second"));
    NowPlaying.CompleteLookup(QStringLiteral("Artist A - First"),
                              Found(QStringLiteral("1980"), QStringLiteral("http://img.test/a.jpg"),
                                    QStringLiteral("/release/a")));
    EXPECT_FALSE(Shown("RectYear"));
    EXPECT_TRUE(NowPlaying.CoverRequests.isEmpty());
    EXPECT_EQ(Find<TBadgeButton>("BtnHistory")->BadgeText(), QStringLiteral("1"));
}

TEST_F(NowPlayingView, FavouriteIsAddedOnceWithCoverAndBadge) {
    StartAndPlay(QStringLiteral("Radio One"), QStringLiteral("uuid-1"));
    Title(QStringLiteral("AC/DC - Thunderstruck"));
    NowPlaying.CompleteLookup(QStringLiteral("AC/DC - Thunderstruck"),
                              Found(QStringLiteral("1990"), {}, {}));

    Find<QToolButton>("BtnFav")->click();
    Find<QToolButton>("BtnFav")->click();

    ASSERT_EQ(NowPlaying.Favourites.size(), 1u);
    const TFavSongRequest& fav = NowPlaying.Favourites.front();
    EXPECT_EQ(fav.SongTitle, QStringLiteral("AC/DC - Thunderstruck"));
    EXPECT_EQ(fav.StationName, QStringLiteral("Radio One"));
    EXPECT_EQ(fav.StationUUID, QStringLiteral("uuid-1"));
    EXPECT_EQ(fav.CategoryName, QStringLiteral("Rock"));
    EXPECT_EQ(fav.Year, QStringLiteral("1990"));
    EXPECT_FALSE(fav.Cover.isNull());
    EXPECT_EQ(Find<TBadgeButton>("BtnFavHistory")->BadgeText(), QStringLiteral("1"));
}

TEST_F(NowPlayingView, SearchButtonsOpenTheCoreAddresses) {
    StartAndPlay();
    Title(QStringLiteral("Queen - Innuendo"));
    Find<QToolButton>("BtnSpotify")->click();
    Find<QToolButton>("BtnYT")->click();
    ASSERT_EQ(OpenedUrls.size(), 2);
    EXPECT_EQ(OpenedUrls[0], NowPlaying.SpotifyUrl(QStringLiteral("Queen - Innuendo")));
    EXPECT_EQ(OpenedUrls[1], NowPlaying.YoutubeUrl(QStringLiteral("Queen - Innuendo")));
}

TEST_F(NowPlayingView, ShareCopiesTextWithSingleAmpersands) {
    StartAndPlay(QStringLiteral("Rock & Pop"));
    Title(QStringLiteral("Simon && Garfunkel - Mrs Robinson"));
    Find<QToolButton>("BtnShare")->click();
    const QString expected =
        QStringLiteral("Now playing #NP\r\nRock & Pop\r\nSimon & Garfunkel - Mrs Robinson");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().endsWith(expected));
}

TEST_F(NowPlayingView, NewStationResetsCoverAndYear) {
    StartAndPlay();
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    NowPlaying.CompleteLookup(QStringLiteral("Queen - Bohemian Rhapsody"),
                              Found(QStringLiteral("1975"), {}, QStringLiteral("/r/1")));
    StartAndPlay(QStringLiteral("Radio Two"), QStringLiteral("uuid-2"));
    EXPECT_FALSE(Shown("RectYear"));
    EXPECT_TRUE(Find<QWidget>("RectCover")->toolTip().isEmpty());
    EXPECT_TRUE(NowPlaying.LastSong().isEmpty());
    // The same song on the new station is looked up again.
    Title(QStringLiteral("Queen - Bohemian Rhapsody"));
    EXPECT_EQ(NowPlaying.Lookups.size(), 2);
}
