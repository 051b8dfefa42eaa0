#pragma once

// The radio screen's view of the services it drives. Each is a narrow interface so the screen
// can be tested with fakes; the composition root adapts the real stream engine and the
// now-playing core to them.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

// The stream engine as the radio screen uses it. Signals arrive on the UI thread.
class IStreamPlayer : public QObject {
    Q_OBJECT
public:
    enum class EState { Stopped, Opening, Playing, Reconnecting, Failed };

    using QObject::QObject;

    // Opens the audio output; false when no output is ready (every start will then fail).
    virtual bool Init() = 0;
    // Starts opening `url` on the engine's worker and returns the session id that the
    // matching PlayResult carries.
    virtual quint64 Open(const QString& url) = 0;
    // Stops whatever plays or opens.
    virtual void Stop() = 0;
    // Stops the stream of `session` if it is still the one playing or opening.
    virtual void StopSession(quint64 session) = 0;
    virtual EState State() const = 0;
    // The latest decoded samples (16-bit, interleaved), at most 1,024 values.
    virtual std::vector<qint16> LevelData() const = 0;

    bool IsPlay() const { return State() == EState::Playing; }
    bool IsOpening() const { return State() == EState::Opening; }
    bool IsReconnecting() const { return State() == EState::Reconnecting; }

Q_SIGNALS:
    void PlayResult(quint64 session, bool ok);
    void StateChanged(quint64 session, IStreamPlayer::EState state);
    void BroadcastInfoProc(const QString& name, const QString& bitrate);
    void BroadcastMetaProc(const QString& title);
};

using TStreamPlayerFactory = std::function<std::unique_ptr<IStreamPlayer>()>;

// Result of a song lookup.
struct TDiscogsRec {
    QString Title, Country, Year, Format, rLabel, Genre, Style, ID, ThumbURL, CoverURL, URI;
};

// What the now-playing core decided about a title that arrived from the stream.
struct TTitleDecision {
    bool Changed = false;       // false: the same title again, the display stays
    QString StationLabel;       // the station name in display form
    QString DisplayTitle;       // the cleaned title in display form ("&" doubled)
    bool IsSong = false;        // a song: favourite, Spotify and YouTube make sense
    bool LookupStarted = false; // a new song: the cover is reset and a lookup runs
};

struct TFavSongRequest {
    QString SongTitle; // display form
    QString StationName;
    QString StationUUID;
    QString CategoryName;
    QString Year;
    QImage Cover;
};

// The now-playing core: title decisions, song lookups, favourites, share text and web searches.
class INowPlaying : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual TTitleDecision HandleTitle(const QString& rawTitle, const QString& stationLabel,
                                       const QString& stationName) = 0;
    // The last accepted title in display form (empty before the first song).
    virtual QString LastSong() const = 0;
    virtual void SetLastSong(const QString& title) = 0;
    // A new playing stretch: titles seen before count as new again.
    virtual void ResetStretch() = 0;
    // Keeps the list of titles looked up in this stretch short.
    virtual void PruneLookupHistory() = 0;
    virtual int SongHistoryCount() const = 0;
    virtual int FavouriteCount() const = 0;
    // Adds the song to the favourites with its cover; false when it already is one or the
    // store refused it.
    virtual bool AddFavourite(const TFavSongRequest& song) = 0;
    virtual QString ShareText(const QString& songTitle, const QString& stationShown) = 0;
    virtual QUrl SpotifyUrl(const QString& songTitle) const = 0;
    virtual QUrl YoutubeUrl(const QString& songTitle) const = 0;
    virtual QUrl ReleaseUrl(const QString& uri) const = 0;
    // Fetches a cover picture; CoverArrived follows when it could be decoded.
    virtual void RequestCover(const QString& thumbUrl) = 0;

Q_SIGNALS:
    // A lookup of `title` ended (empty record after a failure); the history row is written.
    void LookupCompleted(const QString& title, const TDiscogsRec& rec);
    void CoverArrived(const QImage& cover);
};

// What the radio screen needs from the window around it.
struct TRadioHost {
    std::function<void(const QUrl&)> OpenURL;
    std::function<void()> SetWakeLock;
    std::function<void()> RemoveWakeLock;
    std::function<void()> CheckFrames;
    std::function<void()> CheckAd;
    std::function<void()> FeatureClicked; // cAdFeatureClick += 1
    std::function<bool()> IsMainWindowMinimized;
    std::function<QString()> SelectedCategoryName;
    std::function<void(const QString&)> ShowMessage;
};

// Display settings of the player area.
struct TRadioPanelCfg {
    QColor ColPlayer = QColor(0xFF1E2230);
    bool ShowSpectrum = true;
    bool ShowSongThumbs = true;
};
