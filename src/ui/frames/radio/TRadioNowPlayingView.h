#pragma once

#include "ui/frames/radio/RadioSeams.h"

#include <QObject>

class PlayStats;
class TRadioPlayerPanel;

// The now-playing side of the play panel: shows the title the now-playing core accepted, the
// year badge and cover of a finished lookup, and runs the song buttons (favourite, Spotify,
// YouTube, share) and the cover's release link through the core.
class TRadioNowPlayingView : public QObject {
    Q_OBJECT
public:
    // Title state, kept in the "tag" property of LabelSong.
    enum ETitleState { tsNoSong = 0, tsSong = 1, tsYear = 2, tsCover = 3 };

    TRadioNowPlayingView(TRadioPlayerPanel* panel, INowPlaying* core, PlayStats* stats,
                         const TRadioHost* host, const TRadioPanelCfg* cfg,
                         QObject* parent = nullptr);

    void Init();
    void BroadcastMetaProc(const QString& pszData);
    void LookupCompleted(const QString& title, const TDiscogsRec& rec);
    void CoverArrived(const QImage& cover);
    void ResetCover();
    void ResetLastSong();
    void ResetStretch();
    void MinuteTick();

    void RectCoverClick();
    void BtnFavClick();
    void BtnSpotifyClick();
    void BtnYTClick();
    void BtnShareClick();
    void LaunchSpotify(const QString& aStr);
    void LaunchYoutube(const QString& aStr);

    int TitleState() const;
    QString FCurSong() const { return FCurrentSong; }

private:
    void SetTitleState(int state);
    void FeatureClicked();
    void Open(const QUrl& url);

    TRadioPlayerPanel* FPanel;
    INowPlaying* FCore;
    PlayStats* FStats;
    const TRadioHost* FHost;
    const TRadioPanelCfg* FCfg;
    QString FCurrentSong;
};
