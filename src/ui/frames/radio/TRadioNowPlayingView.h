#pragma once

#include "core/nowplaying/NowPlaying.h"
#include "ui/Desktop.h"
#include "ui/frames/radio/RadioSeams.h"

#include <QObject>
#include <optional>

class PlayStats;
class TRadioPlayerPanel;

// The now-playing side of the play panel. The now-playing core (which hears the stream's titles
// itself) decides about every title, runs the lookups, writes history and favourites and builds
// the share text; this class shows what it reports (title, year badge, cover, badges) and runs
// the song buttons and the cover's release link.
class TRadioNowPlayingView : public QObject {
    Q_OBJECT
public:
    TRadioNowPlayingView(TRadioPlayerPanel* panel, nowplaying::NowPlaying* core, PlayStats* stats,
                         IRadioHost& host, IDesktop& desktop, const TRadioPanelCfg* cfg,
                         QObject* parent = nullptr);

    // The count of favourite songs as the start read it: the next Init shows it instead of
    // asking the host.
    void OfferFavouriteCount(int count) { FOfferedFavourites = count; }
    void Init();
    void ResetCover();

    void RectCoverClick();
    void BtnFavClick();
    void BtnSpotifyClick();
    void BtnYTClick();
    void BtnShareClick();
    void LaunchSpotify(const QString& aStr);
    void LaunchYoutube(const QString& aStr);
    // The Discogs search for a stored song (history and favourites keep no release page).
    void LaunchDiscogs(const QString& aStr);
    // The share text of a song picked from the history or the favourites; it reaches the
    // clipboard and the message the same way as the playing song's.
    void ShareStoredSong(const QString& title, const QString& year, const QString& station,
                         const QString& stationUuid);
    // A message to the listener through the window (a box, recorded in tests).
    void ShowMessage(const QString& text);
    // The favourites left in the store after the listener removed some.
    void ShowFavouriteCount(int count);

    // Title state of the shown text, also kept in the "tag" property of LabelSong.
    int TitleState() const;

Q_SIGNALS:
    // The share text went to the clipboard.
    void ShareTextCopied(const QString& text);

private:
    void TitleShown(const nowplaying::TitleDecision& d);
    void DiscogsCompleted(const nowplaying::DiscogsDisplay& display);
    void CoverArrived(const QImage& cover);
    void SetBadge(class TBadgeButton* button, int count);
    void SetTitleState(int state);
    void CopyShareText(const QString& text);
    void FeatureClicked();
    void Open(const QUrl& url);

    TRadioPlayerPanel* FPanel;
    nowplaying::NowPlaying* FCore;
    PlayStats* FStats;
    IRadioHost& FHost;
    IDesktop& FDesktop;
    const TRadioPanelCfg* FCfg;
    std::optional<int> FOfferedFavourites;
};
