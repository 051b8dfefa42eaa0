#include "core/nowplaying/NowPlaying.h"

#include "core/log/VyrDebug.h"

#include <QCoreApplication>
#include <QDir>

namespace nowplaying {

NowPlaying::NowPlaying(ISongStore& store, LookupFn lookup, CoverFn cover, QObject* parent)
    : QObject(parent), FStore(store), FLookup(std::move(lookup)), FCover(std::move(cover)) {
    qRegisterMetaType<nowplaying::TitleDecision>();
    qRegisterMetaType<nowplaying::DiscogsDisplay>();
    FWorkers.setMaxThreadCount(4);
}

NowPlaying::~NowPlaying() {
    FWorkers.waitForDone();
}

void NowPlaying::WaitForWorkers() {
    FWorkers.waitForDone();
    QCoreApplication::sendPostedEvents(this);
}

void NowPlaying::SetStation(const QString& name, const QString& uuid) {
    FCurStation = name;
    FCurStationUUID = uuid;
}

void NowPlaying::StreamStarted() {
    ++FSession;
    FTitles.StreamStarted();
    FLabelYear.clear();
    FCoverHint.clear();
    Q_EMIT CoverReset();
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

void NowPlaying::StartLookup(const Lookup& lookup) {
    FWorkers.start([this, lookup] {
        TDiscogsRec rec;
        try {
            rec = FLookup(lookup.Plain);
        } catch (const std::exception& e) {
            LogPair(this, QStringLiteral("$BroadcastMetaProc"),
                    QStringLiteral("Discogs failed ") + QString::fromUtf8(e.what()));
            rec = TDiscogsRec{};
        }
        QMetaObject::invokeMethod(
            this, [this, lookup, rec] { OnLookupDone(lookup, rec); }, Qt::QueuedConnection);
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

void NowPlaying::OnLookupDone(const Lookup& lookup, const TDiscogsRec& rec) {
    const KnownSong song = KnownFrom(rec);
    // Kept while the title stays on the lookup list, for when the song comes back.
    if (FTitles.DiscogsHistory().contains(lookup.Plain))
        FKnownSongs.insert(lookup.Plain, song);
    // A lookup that finishes after the listener moved on still records the song it was
    // for, but it must not put its year or cover on another title.
    if (IsCurrent(lookup.Session, lookup.Plain))
        ShowLookupResult(lookup.Session, lookup.Title, song);
    WriteSongHistory(lookup, rec.Year);
}

void NowPlaying::WriteSongHistory(const Lookup& lookup, const QString& year) {
    FSongHistory.prepend(lookup.Title);
    while (FSongHistory.size() > kMaxSongHistory)
        FSongHistory.removeLast();
    const SongHistoryRow row{lookup.Title, year, QDateTime::currentDateTime(), lookup.StationUUID,
                             lookup.StationName};
    if (!FStore.AddSongHistory(row))
        LogPair(this, QStringLiteral("$BroadcastMetaProc"), QStringLiteral("SongHistory failed"));
    Q_EMIT SongHistoryChanged(int(FSongHistory.size()));
}

void NowPlaying::StartCover(quint64 session, const QString& plain, const QString& url) {
    if (url.isEmpty() || !FCover)
        return;
    FWorkers.start([this, session, plain, url] {
        QImage img;
        try {
            img = FCover(url);
        } catch (const std::exception& e) {
            LogPair(this, QStringLiteral("$GetDiscogsCover"), QString::fromUtf8(e.what()));
        }
        if (img.isNull())
            return;
        QMetaObject::invokeMethod(
            this, [this, session, plain, img] { OnCoverArrived(session, plain, img); },
            Qt::QueuedConnection);
    });
}

void NowPlaying::OnCoverArrived(quint64 session, const QString& plain, const QImage& cover) {
    const auto known = FKnownSongs.find(plain);
    if (known != FKnownSongs.end())
        known->Cover = cover;
    if (IsCurrent(session, plain))
        Q_EMIT CoverArrived(cover);
}

qint64 NowPlaying::BtnFavClick(const QString& categoryName, const QImage& shownCover) {
    if (FTitleState == tsNoSong || FLabelSong.isEmpty()) {
        Log(this, QStringLiteral("!Seems not to be a song..."));
        return -1;
    }
    if (FTitles.LastSong().trimmed().isEmpty())
        FTitles.SetLastSong(FLabelSong);
    const QString title = FTitles.LastSong();
    // Only a title that is not yet a favourite is added; a failed query adds nothing.
    if (FStore.CountFavSongs(title) != 0)
        return -1;
    const FavSongRow row{title,        QDateTime::currentDateTime(),
                         FCurStation,  FCurStationUUID,
                         categoryName, FLabelYear};
    const qint64 id = FStore.AddFavSong(row);
    if (id < 0)
        return -1;
    SaveFavCover(id, shownCover);
    ++FFavBadge;
    Q_EMIT FavSongAdded(id, FFavBadge);
    return id;
}

void NowPlaying::ShareSong(const ShareSettings& settings, ShareSongInfo song) {
    song.SongTitle = FLabelSong; // as shown, like the share text's source
    song.SongYear = FLabelYear;
    const QString labelSong = FLabelSong;
    const QString labelStation = FLabelStation;
    FWorkers.start([this, settings, song, labelSong, labelStation] {
        const QString text = BuildShareText(settings, labelSong, labelStation,
                                            [&] { return Share_Query(settings, song); });
        QMetaObject::invokeMethod(
            this, [this, text] { Q_EMIT ShareTextReady(text); }, Qt::QueuedConnection);
    });
}

void NowPlaying::SaveFavCover(qint64 id, const QImage& cover) const {
    if (cover.isNull() || FSettings.CoverCachePath.isEmpty())
        return;
    const QString file = QDir(FSettings.CoverCachePath).filePath(QString::number(id) + ".png");
    if (!cover.save(file, "PNG"))
        LogPair(this, QStringLiteral("!BtnFavClick"), QStringLiteral("cover not saved ") + file);
}

} // namespace nowplaying
