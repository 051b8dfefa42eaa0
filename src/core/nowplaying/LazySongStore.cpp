/*
 * Forwards song writes and favourite counts to a StoreSongStore on whatever database the callback
 * returns at that moment. Each forwarded call first goes through Current(), which builds the store
 * on first use and again when the database pointer changes.
 */
#include "core/nowplaying/LazySongStore.h"

#include "core/nowplaying/StoreSongStore.h"

#include <atomic>
#include <mutex>

namespace nowplaying {
namespace {

// Called on the now-playing workers (one at a time), hence the lock.
class TLazySongStore final : public ISongStore {
public:
    explicit TLazySongStore(std::function<TDMUser*()> db) : FDb(std::move(db)) {}
    bool AddSongHistory(const SongHistoryRow& row) override {
        auto* store = Current();
        const bool written = store && store->AddSongHistory(row);
        // Kept here because LastWriteFault() answers without asking for the database. Without one
        // it is None, so NowPlaying tells the listener of no refused save.
        FLastFault = store ? store->LastWriteFault() : Store::WriteFault::None;
        return written;
    }
    int CountFavSongs(const QString& songTitle) override {
        auto* store = Current();
        // -1 means a failed query, not zero favourites: BtnFavClick adds a song only on a count of
        // 0.
        return store ? store->CountFavSongs(songTitle) : -1;
    }
    qint64 AddFavSong(const FavSongRow& row) override {
        auto* store = Current();
        const qint64 id = store ? store->AddFavSong(row) : -1;
        FLastFault = store ? store->LastWriteFault() : Store::WriteFault::None;
        return id;
    }
    Store::WriteFault LastWriteFault() const override { return FLastFault; }

private:
    ISongStore* Current() {
        std::lock_guard lock(FLock);
        TDMUser* db = FDb ? FDb() : nullptr;
        // A null database leaves FStore in place for when the same pointer returns.
        if (db && db != FFor) {
            FStore = std::make_unique<StoreSongStore>(*db);
            FFor = db;
        }
        return db ? FStore.get() : nullptr;
    }
    std::mutex FLock;
    std::function<TDMUser*()> FDb;
    TDMUser* FFor = nullptr;
    std::unique_ptr<StoreSongStore> FStore;
    std::atomic<Store::WriteFault> FLastFault{Store::WriteFault::None};
};

} // namespace

std::shared_ptr<ISongStore> LazySongStore(std::function<TDMUser*()> db) {
    return std::make_shared<TLazySongStore>(std::move(db));
}

} // namespace nowplaying
