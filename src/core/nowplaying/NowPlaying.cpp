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
}

void NowPlaying::BroadcastMetaProc(const QByteArray& raw) {
    const TitleDecision d = FTitles.BroadcastMetaProc(raw, FCurStation, FSettings.UseDiscogs);
    if (!d.Changed)
        return;
    FLabelStation = d.LabelStation;
    FLabelSong = d.LabelSong;
    FTitleState = d.IsSong ? tsSong : tsNoSong;
    FCoverHint.clear();
    Q_EMIT TitleShown(d);
    if (d.ResetCover) {
        FLabelYear.clear();
        Q_EMIT CoverReset();
    }
    if (d.StartLookup)
        StartLookup({FSession, d.Plain, d.LookupTitle, FCurStation, FCurStationUUID});
}

void NowPlaying::StartLookup(const Lookup& lookup) {
    FWorkers.start([this, lookup] {
        TDiscogsRec rec;
        try {
            rec = FLookup(lookup.Plain);
        } catch (const std::exception& e) {
            LogValue(this, QStringLiteral("$BroadcastMetaProc - Discogs failed "),
                     QString::fromUtf8(e.what()));
            rec = TDiscogsRec{};
        }
        QMetaObject::invokeMethod(
            this, [this, lookup, rec] { OnLookupDone(lookup, rec); }, Qt::QueuedConnection);
    });
}

bool NowPlaying::IsCurrent(quint64 session, const QString& title) const {
    return session == FSession && title == FTitles.LastSong();
}

void NowPlaying::OnLookupDone(const Lookup& lookup, const TDiscogsRec& rec) {
    // A lookup that finishes after the listener moved on still records the song it was
    // for, but it must not put its year or cover on the song now shown.
    if (IsCurrent(lookup.Session, lookup.Title)) {
        DiscogsDisplay display;
        display.LookupTitle = lookup.Title;
        display.TitleState = FTitleState;
        if (!rec.ThumbURL.isEmpty()) {
            display.TitleState = tsCover;
            if (FSettings.ShowSongThumbs)
                StartCover(lookup.Session, lookup.Title, rec.ThumbURL);
        }
        if (!rec.Year.isEmpty()) {
            FLabelYear = rec.Year;
            display.Year = rec.Year;
            display.TitleState = tsYear;
        }
        if (!rec.URI.isEmpty())
            FCoverHint = FSettings.DiscogsWebURL + rec.URI;
        display.CoverHint = FCoverHint;
        FTitleState = display.TitleState;
        Q_EMIT DiscogsCompleted(display);
    }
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

void NowPlaying::StartCover(quint64 session, const QString& title, const QString& url) {
    if (url.isEmpty() || !FCover)
        return;
    FWorkers.start([this, session, title, url] {
        QImage img;
        try {
            img = FCover(url);
        } catch (const std::exception& e) {
            LogPair(this, QStringLiteral("$GetDiscogsCover"), QString::fromUtf8(e.what()));
        }
        if (img.isNull())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, session, title, img] {
                if (IsCurrent(session, title))
                    Q_EMIT CoverArrived(img);
            },
            Qt::QueuedConnection);
    });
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
