#pragma once

#include "core/nowplaying/DiscogsRec.h"
#include "core/nowplaying/SongShare.h"
#include "core/nowplaying/SongStore.h"
#include "core/nowplaying/TitleProcessor.h"

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QThreadPool;

namespace nowplaying {

struct NowPlayingSettings {
    bool UseDiscogs = true;
    bool ShowSongThumbs = true;
    QString DiscogsWebURL = QStringLiteral("https://www.discogs.com");
    QString CoverCachePath; // favourite covers are saved here as <ID_FAVSONG>.png
};

// Title state kept with the shown song.
enum TitleState : int { tsNoSong = 0, tsSong = 1, tsYear = 2, tsCover = 3 };

// What a finished Discogs lookup changes on the play panel.
struct DiscogsDisplay {
    QString LookupTitle; // the song the lookup was for (display form)
    QString Year;        // empty: keep the year badge hidden
    QString CoverHint;   // the release page, empty when none
    int TitleState = tsSong;
};

// The now-playing state of the radio frame without its widgets: cleans titles, decides,
// runs one Discogs lookup per new song on a worker, writes the song history and the
// favourites. Lives on the UI thread; every signal is emitted there. Lookups, database writes
// and cover saves run on its workers, share requests through the HTTP client; going away never
// waits for them (a lookup that hangs on the network is left to finish on its own and its result is
// dropped).
class NowPlaying : public QObject {
    Q_OBJECT
public:
    using LookupFn = std::function<QFuture<TDiscogsRec>(const QString& plainTitle)>;
    using CoverFn = std::function<QFuture<QImage>(const QString& url)>;

    NowPlaying(ISongStore& store, LookupFn lookup, CoverFn cover, QObject* parent = nullptr);
    ~NowPlaying() override;

    void SetSettings(const NowPlayingSettings& settings) { FSettings = settings; }
    void SetStation(const QString& name, const QString& uuid);
    // The playing station got its name: titles from now on carry it, and the song history rows
    // kept under `uuid` are renamed on a worker (SongHistoryChanged follows).
    void RenameStation(const QString& uuid, const QString& name);

    // Title handler: raw bytes of a title, one byte per character, on the UI thread.
    void BroadcastMetaProc(const QByteArray& raw);
    void StreamStarted();
    void StopPlay();
    void MinuteTick();

    // Adds the shown song to the favourites unless it is one already; shownCover is saved as its
    // cover picture. The write runs on a worker and FavSongAdded reports a new row. False when
    // the shown text is no song (nothing is tried).
    bool BtnFavClick(const QString& categoryName, const QImage& shownCover);

    // BtnShareClick without blocking the UI: builds the share text (asking the front service
    // for a song ID when settings.UseShareID is on, without waiting for it) and emits
    // ShareTextReady.
    // song carries the station fields; its SongTitle and SongYear are taken from the panel.
    void ShareSong(const ShareSettings& settings, ShareSongInfo song);
    // The same share text for a song the listener picked from the history or the favourites:
    // song.SongTitle is its stored title (display form), song.StationName its station.
    void ShareStoredSong(const ShareSettings& settings, ShareSongInfo song);

    // The favourites changed elsewhere (removed on the favourites screen): the heart asks again
    // whether the song on screen is still one of them.
    void FavouritesChanged();

    // The listener removed songs from the stored history; the badge counts what is left.
    void ForgetSongHistory(const QString& title);
    void ClearSongHistory();

    int TitleState() const { return FTitleState; }
    const QString& LabelSong() const { return FLabelSong; }
    const QString& LabelStation() const { return FLabelStation; }
    const QString& LabelYear() const { return FLabelYear; }
    const QString& CoverHint() const { return FCoverHint; } // RectCoverClick opens it
    const QStringList& SongHistory() const { return FSongHistory; }
    // Whether the song on screen is among the favourites, as far as known: false until the
    // store answered for a new title.
    bool ShownSongIsFavourite() const { return FShownIsFavourite; }
    int FavBadge() const { return FFavBadge; }
    void SetFavBadge(int count) { FFavBadge = count; }
    const TitleProcessor& Titles() const { return FTitles; }

    // Runs the event loop until no lookup, cover download or worker is running and their
    // answers are in (tests).
    void WaitForWorkers();

    static constexpr int kMaxSongHistory = 100;

Q_SIGNALS:
    void TitleShown(const nowplaying::TitleDecision& decision);
    void CoverReset();
    void DiscogsCompleted(const nowplaying::DiscogsDisplay& display);
    void CoverArrived(const QImage& cover);
    void SongHistoryChanged(int count);      // history badge; reload a visible history frame
    void FavSongAdded(qint64 id, int badge); // reload a visible favourites frame; CheckAd
    // Whether the song on screen is a favourite; after every new title, once the store answered
    // on a worker, and when the listener added it.
    void FavouriteStateChanged(bool favourite);
    void ShareTextReady(const QString& text); // clipboard, message, cAdFeatureClick, CheckAd
    // User.sdb refused a song (a full disk, a file that cannot be written): the listener's
    // message. For the history at most once a run, however many titles follow; for a favourite
    // at every click that could not be saved. Playing goes on either way.
    void SaveFailed(const QString& message);

private:
    struct Shared;
    struct Saved {
        bool Written = false;
        Store::WriteFault Fault = Store::WriteFault::None; // why not, when the file refused it
    };
    struct Lookup {
        quint64 Session;
        QString Plain;
        QString Title;
        QString StationName;
        QString StationUUID;
    };
    // What a lookup found for one song, kept while its title is on the lookup list so that
    // the song shows its own year and cover again when it comes back in the same stretch.
    struct KnownSong {
        QString Year;
        QString CoverHint;
        QString ThumbURL;
        int TitleState = tsSong;
        QImage Cover; // null until the picture arrived
        bool CoverRequested = false;
    };
    void ShowTitle(const TitleDecision& d);
    void ShowKnownSong(const QString& plain);
    void ShowLookupResult(quint64 session, const QString& title, const KnownSong& song);
    void StartLookup(const Lookup& lookup);
    void RecordLookup(const Lookup& lookup, const TDiscogsRec& rec);
    void OnLookupDone(const Lookup& lookup, const TDiscogsRec& rec, Saved history);
    KnownSong KnownFrom(const TDiscogsRec& rec) const;
    void SongHistoryWritten(const Lookup& lookup, Saved history);
    void FetchCoverOnce(quint64 session, const QString& plain, const QString& url);
    void StartCover(quint64 session, const QString& plain, const QString& url);
    void OnCoverArrived(quint64 session, const QString& plain, const QImage& cover);
    bool IsCurrent(quint64 session, const QString& plain) const;
    void CheckShownFavourite();
    void SetShownFavourite(bool favourite);
    void FavouriteAnswered(quint64 check, bool favourite);
    void FavSongWritten(quint64 check, qint64 id);
    void FavSongRefused(Store::WriteFault fault);
    void StartShare(const ShareSettings& settings, const ShareSongInfo& song,
                    const QString& labelSong, const QString& labelStation);

    std::shared_ptr<Shared> FShared; // what the workers may still use after this is gone
    QThreadPool* FWorkers;           // handed over to its last worker on destruction
    NowPlayingSettings FSettings;
    TitleProcessor FTitles;
    QString FCurStation;
    QString FCurStationUUID;
    QString FLabelStation;
    QString FLabelSong;
    QString FLabelYear;
    QString FCoverHint;
    int FTitleState = tsNoSong;
    QString FShownPlain; // plain title of the song on screen; empty while no song is shown
    QHash<QString, KnownSong> FKnownSongs; // by plain title
    QStringList FSongHistory;
    int FFavBadge = 0;
    bool FShownIsFavourite = false;
    quint64 FFavCheck =
        0; // bumped with every title shown, so a late answer about another is dropped
    bool FToldHistoryNotSaved = false; // a full disk is told once, not with every title
    quint64 FSession = 0; // bumped on start/stop so late results of a stretch are dropped
    int FAnswersDue = 0;  // lookups and covers asked for and not yet answered
};

} // namespace nowplaying

Q_DECLARE_METATYPE(nowplaying::TitleDecision)
Q_DECLARE_METATYPE(nowplaying::DiscogsDisplay)
