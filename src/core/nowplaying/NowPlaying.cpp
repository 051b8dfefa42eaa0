#include "core/nowplaying/NowPlaying.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/TitleText.h"
#include "core/util/HttpClient.h"
#include "core/util/ReceiverPost.h"
#include "core/util/WorkerRelease.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QThreadPool>
#include <mutex>

namespace nowplaying {

namespace {

const LogSender kSender{"NowPlaying"};

void SaveFavCover(const QString& folder, qint64 id, const QImage& cover) {
    if (cover.isNull() || folder.isEmpty())
        return;
    const QString file = QDir(folder).filePath(QString::number(id) + ".png");
    if (!cover.save(file, "PNG"))
        LogPair(kSender, QStringLiteral("!BtnFavClick"), QStringLiteral("cover not saved ") + file);
}

// The reason as the listener reads it; the file is named so it can be found.
QString RefusalReason(Store::WriteFault fault) {
    return fault == Store::WriteFault::DiskFull
               ? QCoreApplication::translate("NowPlaying", "the disk is full.")
               : QCoreApplication::translate("NowPlaying", "User.sdb cannot be written.");
}

} // namespace

// What a worker needs, kept alive by the workers themselves. Store is cleared under Lock when
// the core goes away, so a late worker never writes to a store that may be gone; results go
// home through Home, which drops them once the core is gone.
struct NowPlaying::Shared {
    std::mutex Lock;
    ISongStore* Store = nullptr;
    const LookupFn Lookup; // called on the core's thread only
    const CoverFn Cover;
    NowPlaying* const Owner; // used only in what Home runs, on the core's thread while it lives
    const VyrUtil::TReceiverPost Home;

    Shared(NowPlaying* owner, ISongStore* store, LookupFn lookup, CoverFn cover)
        : Store(store), Lookup(std::move(lookup)), Cover(std::move(cover)), Owner(owner),
          Home(owner) {}

    // Runs `fn` with the store under the lock; `orElse` when the core is gone.
    template <class Fn, class R> R WithStore(Fn fn, R orElse) {
        std::lock_guard lock(Lock);
        return Store ? fn(*Store) : orElse;
    }
    // Runs `fn` on the core's thread, unless the core is gone by then.
    template <class Fn> void Post(Fn fn) {
        Home.Post([owner = Owner, fn = std::move(fn)] { fn(*owner); });
    }
    void Detach() {
        std::lock_guard lock(Lock);
        Store = nullptr;
    }
};

NowPlaying::NowPlaying(ISongStore& store, LookupFn lookup, CoverFn cover, QObject* parent)
    : QObject(parent),
      FShared(std::make_shared<Shared>(this, &store, std::move(lookup), std::move(cover))),
      FWorkers(new QThreadPool) {
    qRegisterMetaType<nowplaying::TitleDecision>();
    qRegisterMetaType<nowplaying::DiscogsDisplay>();
    FWorkers->setMaxThreadCount(4);
}

NowPlaying::~NowPlaying() {
    FShared->Detach();
    VyrUtil::ReleaseWorkers(FWorkers);
}

void NowPlaying::WaitForWorkers() {
    // An answer handled here may start the next step (the cover after the lookup, the history
    // write after both), so the loop ends only when a round started nothing new.
    const QDeadlineTimer deadline(60000);
    do {
        FWorkers->waitForDone();
        QCoreApplication::processEvents();
        if (FAnswersDue > 0)
            QThread::msleep(2);
    } while ((FAnswersDue > 0 || !FWorkers->waitForDone(0)) && !deadline.hasExpired());
}

void NowPlaying::SetStation(const QString& name, const QString& uuid) {
    FCurStation = name;
    FCurStationUUID = uuid;
}

void NowPlaying::RenameStation(const QString& uuid, const QString& name) {
    if (uuid != FCurStationUUID)
        return;
    FCurStation = name;
    if (!FLabelStation.isEmpty())
        FLabelStation = DoFixStationName(name);
    FWorkers->start([shared = FShared, uuid, name] {
        const bool renamed = shared->WithStore(
            [&](ISongStore& store) { return store.RenameStationSongs(uuid, name); }, false);
        if (renamed)
            shared->Post([](NowPlaying& self) {
                Q_EMIT self.SongHistoryChanged(int(self.FSongHistory.size()));
            });
    });
}

void NowPlaying::StreamStarted() {
    ++FSession;
    FTitles.StreamStarted();
    // Nothing of the previous station is shown any more: a share before the first title names
    // the new station alone.
    FLabelStation = DoFixStationName(FCurStation);
    FLabelSong.clear();
    FTitleState = tsNoSong;
    FLabelYear.clear();
    FCoverHint.clear();
    Q_EMIT CoverReset();
    ++FFavCheck;
    SetShownFavourite(false);
}

void NowPlaying::StopPlay() {
    ++FSession;
    FTitles.StopPlay();
    FKnownSongs.clear();
}

void NowPlaying::MinuteTick() {
    FTitles.MinuteTick();
    const QStringList& listed = FTitles.DiscogsHistory();
    FKnownSongs.removeIf([&listed](const auto& it) { return !listed.contains(it.key()); });
}

void NowPlaying::BroadcastMetaProc(const QByteArray& raw) {
    const TitleDecision d = FTitles.BroadcastMetaProc(raw, FCurStation, FSettings.UseDiscogs);
    if (!d.Changed)
        return;
    ShowTitle(d);
    if (d.StartLookup)
        StartLookup({FSession, d.Plain, d.LookupTitle, FCurStation, FCurStationUUID});
    else if (d.IsSong)
        ShowKnownSong(d.Plain);
}

void NowPlaying::ShowTitle(const TitleDecision& d) {
    FLabelStation = d.LabelStation;
    FLabelSong = d.LabelSong;
    FTitleState = d.IsSong ? tsSong : tsNoSong;
    FShownPlain = d.IsSong ? d.Plain : QString();
    FCoverHint.clear();
    Q_EMIT TitleShown(d);
    // The heart of the song before must not stay on this one while the store is asked.
    SetShownFavourite(false);
    CheckShownFavourite();
    // Year and cover belong to the song on screen: a new title never keeps those of the one
    // before, whether it is a new song, a song coming back or a station promo.
    FLabelYear.clear();
    Q_EMIT CoverReset();
}

// A song already looked up in this stretch gets back what its lookup found; while that
// lookup still runs, its answer is shown when it arrives.
void NowPlaying::ShowKnownSong(const QString& plain) {
    const auto it = FKnownSongs.constFind(plain);
    if (it == FKnownSongs.cend())
        return;
    ShowLookupResult(FSession, FLabelSong, *it);
    if (!it->Cover.isNull())
        Q_EMIT CoverArrived(it->Cover);
}

void NowPlaying::ShowLookupResult(quint64 session, const QString& title, const KnownSong& song) {
    DiscogsDisplay display;
    display.LookupTitle = title;
    display.TitleState = song.TitleState;
    display.Year = song.Year;
    display.CoverHint = song.CoverHint;
    FLabelYear = song.Year;
    FCoverHint = song.CoverHint;
    FTitleState = song.TitleState;
    if (!song.ThumbURL.isEmpty() && song.Cover.isNull() && FSettings.ShowSongThumbs)
        FetchCoverOnce(session, FShownPlain, song.ThumbURL);
    Q_EMIT DiscogsCompleted(display);
}

// One download per song and stretch, also when the song comes back before its cover arrived.
void NowPlaying::FetchCoverOnce(quint64 session, const QString& plain, const QString& url) {
    const auto known = FKnownSongs.find(plain);
    if (known != FKnownSongs.end()) {
        if (known->CoverRequested)
            return;
        known->CoverRequested = true;
    }
    StartCover(session, plain, url);
}

// The song is recorded whatever the lookup found, on a worker once the answer is in, so the
// database write never runs on the UI thread.
void NowPlaying::StartLookup(const Lookup& lookup) {
    ++FAnswersDue;
    QFuture<TDiscogsRec> answer =
        FShared->Lookup ? FShared->Lookup(lookup.Plain) : QtFuture::makeReadyFuture(TDiscogsRec{});
    VyrUtil::ContinueOn(answer, this, [this, lookup](const TDiscogsRec& rec) {
        --FAnswersDue;
        RecordLookup(lookup, rec);
    });
}

void NowPlaying::RecordLookup(const Lookup& lookup, const TDiscogsRec& rec) {
    FWorkers->start([shared = FShared, lookup, rec] {
        const SongHistoryRow row{lookup.Title, rec.Year, QDateTime::currentDateTime(),
                                 lookup.StationUUID, lookup.StationName};
        const Saved history = shared->WithStore(
            [&](ISongStore& store) {
                const bool written = store.AddSongHistory(row);
                return Saved{written, store.LastWriteFault()};
            },
            Saved{});
        shared->Post(
            [lookup, rec, history](NowPlaying& self) { self.OnLookupDone(lookup, rec, history); });
    });
}

bool NowPlaying::IsCurrent(quint64 session, const QString& plain) const {
    return session == FSession && !FShownPlain.isEmpty() && plain == FShownPlain;
}

NowPlaying::KnownSong NowPlaying::KnownFrom(const TDiscogsRec& rec) const {
    KnownSong song;
    song.Year = rec.Year;
    song.ThumbURL = rec.ThumbURL;
    if (!rec.ThumbURL.isEmpty())
        song.TitleState = tsCover;
    if (!rec.Year.isEmpty())
        song.TitleState = tsYear;
    if (!rec.URI.isEmpty())
        song.CoverHint = FSettings.DiscogsWebURL + rec.URI;
    return song;
}

void NowPlaying::OnLookupDone(const Lookup& lookup, const TDiscogsRec& rec, Saved history) {
    const KnownSong song = KnownFrom(rec);
    // Kept while the title stays on the lookup list, for when the song comes back.
    if (FTitles.DiscogsHistory().contains(lookup.Plain))
        FKnownSongs.insert(lookup.Plain, song);
    // A lookup that finishes after the listener moved on still records the song it was
    // for, but it must not put its year or cover on another title.
    if (IsCurrent(lookup.Session, lookup.Plain))
        ShowLookupResult(lookup.Session, lookup.Title, song);
    SongHistoryWritten(lookup, history);
}

void NowPlaying::SongHistoryWritten(const Lookup& lookup, Saved history) {
    FSongHistory.prepend(lookup.Title);
    while (FSongHistory.size() > kMaxSongHistory)
        FSongHistory.removeLast();
    if (!history.Written)
        LogPair(this, QStringLiteral("$BroadcastMetaProc"), QStringLiteral("SongHistory failed"));
    Q_EMIT SongHistoryChanged(int(FSongHistory.size()));
    if (history.Written || history.Fault == Store::WriteFault::None || FToldHistoryNotSaved)
        return;
    FToldHistoryNotSaved = true;
    Q_EMIT SaveFailed(
        QCoreApplication::translate("NowPlaying", "The song history could not be saved: %1")
            .arg(RefusalReason(history.Fault)));
}

void NowPlaying::StartCover(quint64 session, const QString& plain, const QString& url) {
    if (url.isEmpty() || !FShared->Cover)
        return;
    ++FAnswersDue;
    VyrUtil::ContinueOn(FShared->Cover(url), this, [this, session, plain](const QImage& img) {
        --FAnswersDue;
        if (!img.isNull())
            OnCoverArrived(session, plain, img);
    });
}

void NowPlaying::OnCoverArrived(quint64 session, const QString& plain, const QImage& cover) {
    const auto known = FKnownSongs.find(plain);
    if (known != FKnownSongs.end())
        known->Cover = cover;
    if (IsCurrent(session, plain))
        Q_EMIT CoverArrived(cover);
}

// The store is asked on a worker, under the store's lock, never on the UI thread.
void NowPlaying::CheckShownFavourite() {
    const quint64 check = ++FFavCheck;
    if (FTitleState == tsNoSong || FLabelSong.isEmpty())
        return;
    FWorkers->start([shared = FShared, check, title = FLabelSong] {
        const int count =
            shared->WithStore([&](ISongStore& store) { return store.CountFavSongs(title); }, -1);
        if (count < 0)
            return; // a failed query keeps the heart as it is
        shared->Post(
            [check, count](NowPlaying& self) { self.FavouriteAnswered(check, count > 0); });
    });
}

void NowPlaying::FavouritesChanged() {
    CheckShownFavourite();
}

void NowPlaying::FavouriteAnswered(quint64 check, bool favourite) {
    if (check == FFavCheck)
        SetShownFavourite(favourite);
}

void NowPlaying::SetShownFavourite(bool favourite) {
    if (favourite == FShownIsFavourite)
        return;
    FShownIsFavourite = favourite;
    Q_EMIT FavouriteStateChanged(favourite);
}

bool NowPlaying::BtnFavClick(const QString& categoryName, const QImage& shownCover) {
    if (FTitleState == tsNoSong || FLabelSong.isEmpty()) {
        Log(this, QStringLiteral("!Seems not to be a song..."));
        return false;
    }
    if (FTitles.LastSong().trimmed().isEmpty())
        FTitles.SetLastSong(FLabelSong);
    const FavSongRow row{FTitles.LastSong(), QDateTime::currentDateTime(),
                         FCurStation,        FCurStationUUID,
                         categoryName,       FLabelYear};
    // What this click finds out is the newest word on the shown song: an answer still on its
    // way from before the click is dropped.
    FWorkers->start([shared = FShared, row, shownCover, folder = FSettings.CoverCachePath,
                     check = ++FFavCheck] {
        // Counting and adding under one lock: two quick clicks add the song once. A failed
        // query adds nothing.
        Store::WriteFault refused = Store::WriteFault::None;
        bool already = false;
        const qint64 id = shared->WithStore(
            [&](ISongStore& store) {
                const int count = store.CountFavSongs(row.SongTitle);
                already = count > 0;
                if (count != 0)
                    return qint64(-1);
                const qint64 added = store.AddFavSong(row);
                refused = added < 0 ? store.LastWriteFault() : Store::WriteFault::None;
                return added;
            },
            qint64(-1));
        if (refused != Store::WriteFault::None)
            shared->Post([refused](NowPlaying& self) { self.FavSongRefused(refused); });
        if (already)
            shared->Post([check](NowPlaying& self) { self.FavouriteAnswered(check, true); });
        if (id < 0)
            return;
        SaveFavCover(folder, id, shownCover);
        shared->Post([check, id](NowPlaying& self) { self.FavSongWritten(check, id); });
    });
    return true;
}

void NowPlaying::FavSongWritten(quint64 check, qint64 id) {
    ++FFavBadge;
    Q_EMIT FavSongAdded(id, FFavBadge);
    FavouriteAnswered(check, true);
}

// The listener asked for this one, so every refused click is told.
void NowPlaying::FavSongRefused(Store::WriteFault fault) {
    Q_EMIT SaveFailed(QCoreApplication::translate(
                          "NowPlaying", "The song could not be added to the favourites: %1")
                          .arg(RefusalReason(fault)));
}

void NowPlaying::ShareSong(const ShareSettings& settings, ShareSongInfo song) {
    song.SongTitle = FLabelSong; // as shown, like the share text's source
    song.SongYear = FLabelYear;
    StartShare(settings, song, FLabelSong, FLabelStation);
}

void NowPlaying::ShareStoredSong(const ShareSettings& settings, ShareSongInfo song) {
    StartShare(settings, song, song.SongTitle, DoFixStationName(song.StationName));
}

// The front service is asked only when the text links the song's page; the text is emitted
// later either way, so the listener's click never waits for it.
void NowPlaying::StartShare(const ShareSettings& settings, const ShareSongInfo& song,
                            const QString& labelSong, const QString& labelStation) {
    const std::optional<VyrUtil::THttpRequest> call =
        WantsShareId(settings, labelSong) ? ShareRequest(settings, song) : std::nullopt;
    auto emitText = [this, settings, labelSong, labelStation](const QString& id) {
        Q_EMIT ShareTextReady(BuildShareText(settings, labelSong, labelStation, id));
    };
    if (!call) {
        VyrUtil::PostToReceiver(this, [emitText] { emitText(QString()); });
        return;
    }
    VyrUtil::THttpClient::Shared().Send(*call, this,
                                        [call = *call, emitText](const VyrUtil::THttpResult& r) {
                                            emitText(ShareIdFromAnswer(call, r));
                                        });
}

void NowPlaying::ForgetSongHistory(const QString& title) {
    if (FSongHistory.removeOne(title))
        Q_EMIT SongHistoryChanged(int(FSongHistory.size()));
}

void NowPlaying::ClearSongHistory() {
    FSongHistory.clear();
    Q_EMIT SongHistoryChanged(0);
}

} // namespace nowplaying
