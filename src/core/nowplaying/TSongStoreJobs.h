#pragma once

#include "core/nowplaying/SongItem.h"

#include <QObject>
#include <QThreadPool>
#include <functional>

class TDMUser;

// The store calls of one song list, off the UI thread. Calls run one at a time in the order
// they were made, on a worker with its own connection to User.sdb; results come back on the
// owner's thread. A list read that a newer read (or Drop) replaced is not delivered. Going away
// waits for the call in flight: store calls are short, and the store must outlive them.
class TSongStoreJobs : public QObject {
    Q_OBJECT
public:
    TSongStoreJobs(TSongListKind kind, std::function<TDMUser*()> userDb,
                   std::function<QString()> coverCachePath, QObject* parent = nullptr);
    ~TSongStoreJobs() override;

    // Reads the list; Loaded follows unless a newer read or Drop came first.
    void Load();
    // Forgets reads in flight (the screen was left).
    void Drop() { ++FGeneration; }
    // Deletes one row (a favourite with its cover file); Deleted follows.
    void Delete(const TSongItem& song);
    // Empties this list only; Cleared follows.
    void Clear();

Q_SIGNALS:
    void Loaded(const QList<TSongItem>& songs);
    void Deleted(bool ok, const TSongChange& change);
    void Cleared(bool ok, const TSongChange& change);

private:
    template <class Work, class Done> void Run(Work work, Done done);

    TSongListKind FKind;
    std::function<TDMUser*()> FUserDb;
    std::function<QString()> FCoverCachePath;
    QThreadPool FPool;
    quint64 FGeneration = 0;
};
