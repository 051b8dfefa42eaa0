/*
 * Runs the reads, deletes and clears of one song list as pairs of steps. Load, Delete and Clear
 * copy what the worker needs into a first step, which Run executes in the pool with the database;
 * the second step is posted back and emits the signal. FGeneration is touched only by the calling
 * side and the posted steps, not by the worker, so it needs no lock as long as callers stay on the
 * owner's thread.
 */
#include "core/nowplaying/TSongStoreJobs.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreSongs.h"

#include <QDir>
#include <QFile>

namespace {

const LogSender kSender{"TSongStoreJobs"};

QString CoverFile(const QString& folder, qint64 id) {
    // The name is built from the numeric key only, never from stored text.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QString::number(id) + ".png");
}

// Null when the cover was never saved or has aged out of the cache.
QImage CoverOf(const QString& folder, qint64 id) {
    // An empty folder gives an empty name, which ends as a null image just like a missing file.
    const QString file = CoverFile(folder, id);
    const QImage cover = file.isEmpty() || !QFile::exists(file) ? QImage() : QImage(file);
    // Expanding fills 66x48 and lets one side run over: a 300x300 cover becomes 66x66, a 600x400
    // one 72x48. Whoever draws it has to crop.
    return cover.isNull()
               ? cover
               : cover.scaled(66, 48, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QList<TSongItem> ReadHistory(TDMUser& db) {
    QList<TSongItem> songs;
    for (const Store::HistoryRow& r : Store::History::Recent(db))
        songs.append({r.id, r.songTitle, r.stationName, r.stationUuid, r.songYear, r.datePlay, {}});
    return songs;
}

QList<TSongItem> ReadFavourites(TDMUser& db, const QString& coverFolder) {
    QList<TSongItem> songs;
    for (const Store::FavSongRow& r : Store::Favourites::NewestFirst(db))
        songs.append({r.id, r.songTitle, r.stationName, r.stationUuid, r.year, r.datePlay,
                      CoverOf(coverFolder, r.id)});
    return songs;
}

} // namespace

TSongStoreJobs::TSongStoreJobs(TSongListKind kind, std::function<TDMUser*()> userDb,
                               std::function<QString()> coverCachePath, QObject* parent)
    : QObject(parent), FKind(kind), FUserDb(std::move(userDb)),
      FCoverCachePath(std::move(coverCachePath)) {
    FPool.setMaxThreadCount(1); // one call at a time, in the order of the listener's actions
}

TSongStoreJobs::~TSongStoreJobs() {
    // Calls that have not started are dropped, deletes and clears included. The running one uses
    // this object, so it must finish before the members go; a result it has already posted is
    // discarded with the object.
    FPool.clear();
    FPool.waitForDone();
}

// Runs work(db) on the worker and done(result) back here. Without a database nothing runs.
template <class Work, class Done> void TSongStoreJobs::Run(Work work, Done done) {
    // Both callbacks, this one and the cover path, are called on the caller's thread; the worker
    // sees only their results. Without a database no signal follows either, so a caller must not
    // wait for one.
    TDMUser* db = FUserDb ? FUserDb() : nullptr;
    if (!db) {
        Log(this, QStringLiteral("!Song list without a user database"));
        return;
    }
    FPool.start([this, db, work = std::move(work), done = std::move(done)] {
        auto result = work(*db);
        // The result is posted to the thread this object lives in, so signals are not emitted from
        // the worker.
        QMetaObject::invokeMethod(
            this, [done, result = std::move(result)] { done(result); }, Qt::QueuedConnection);
    });
}

void TSongStoreJobs::Load() {
    // Two quick loads get generations 1 and 2. Both lists are read, but when the first arrives
    // FGeneration is already 2 and it is discarded.
    const quint64 generation = ++FGeneration;
    const TSongListKind kind = FKind;
    const QString covers = FCoverCachePath ? FCoverCachePath() : QString();
    Run(
        [kind, covers](TDMUser& db) {
            return kind == TSongListKind::History ? ReadHistory(db) : ReadFavourites(db, covers);
        },
        [this, generation](const QList<TSongItem>& songs) {
            if (generation == FGeneration)
                Q_EMIT Loaded(songs);
        });
}

void TSongStoreJobs::Delete(const TSongItem& song) {
    const TSongListKind kind = FKind;
    const QString covers = FCoverCachePath ? FCoverCachePath() : QString();
    Run(
        [kind, covers, song](TDMUser& db) {
            TSongChange change{kind, false, song.Id, song.Title, -1};
            bool ok = false;
            if (kind == TSongListKind::History) {
                ok = Store::History::Delete(db, song.Id);
            } else {
                ok = Store::Favourites::Delete(db, song.Id);
                // The cover goes only after its row was deleted, so a failed delete keeps both. A
                // file that cannot be removed is logged and does not turn the result into a
                // failure.
                const QString file = ok ? CoverFile(covers, song.Id) : QString();
                if (!file.isEmpty() && QFile::exists(file) && !QFile::remove(file))
                    LogValue(kSender, QStringLiteral("!Cover not deleted: "), file);
                // Counted within the same job, so no other call of this object can come between
                // the delete and the count.
                change.FavouritesLeft = Store::Favourites::Count(db);
            }
            return std::make_pair(ok, change);
        },
        [this](const std::pair<bool, TSongChange>& r) { Q_EMIT Deleted(r.first, r.second); });
}

void TSongStoreJobs::Clear() {
    const TSongListKind kind = FKind;
    Run(
        [kind](TDMUser& db) {
            TSongChange change{kind, true, 0, {}, -1};
            bool ok = false;
            if (kind == TSongListKind::History) {
                ok = Store::History::Clear(db);
            } else {
                // Cover files stay until the cache's age limit removes them.
                ok = Store::Favourites::Clear(db);
                change.FavouritesLeft = Store::Favourites::Count(db);
            }
            return std::make_pair(ok, change);
        },
        [this](const std::pair<bool, TSongChange>& r) { Q_EMIT Cleared(r.first, r.second); });
}
