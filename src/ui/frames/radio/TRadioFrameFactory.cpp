#include "ui/frames/radio/TRadioFrameFactory.h"

#include "core/nowplaying/StoreSongStore.h"
#include "core/player/StreamPlayer.h"
#include "core/util/VyrSystem.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// The database may be opened after the session exists; the store follows it. Called on the
// now-playing workers (one at a time), hence the lock.
class TLazySongStore final : public nowplaying::ISongStore {
public:
    explicit TLazySongStore(std::function<TDMUser*()> db) : FDb(std::move(db)) {}
    bool AddSongHistory(const nowplaying::SongHistoryRow& row) override {
        auto* store = Current();
        const bool written = store && store->AddSongHistory(row);
        FLastFault = store ? store->LastWriteFault() : Store::WriteFault::None;
        return written;
    }
    int CountFavSongs(const QString& songTitle) override {
        auto* store = Current();
        return store ? store->CountFavSongs(songTitle) : -1;
    }
    qint64 AddFavSong(const nowplaying::FavSongRow& row) override {
        auto* store = Current();
        const qint64 id = store ? store->AddFavSong(row) : -1;
        FLastFault = store ? store->LastWriteFault() : Store::WriteFault::None;
        return id;
    }
    Store::WriteFault LastWriteFault() const override { return FLastFault; }

private:
    nowplaying::ISongStore* Current() {
        std::lock_guard lock(FLock);
        TDMUser* db = FDb ? FDb() : nullptr;
        if (db && db != FFor) {
            FStore = std::make_unique<nowplaying::StoreSongStore>(*db);
            FFor = db;
        }
        return db ? FStore.get() : nullptr;
    }
    std::mutex FLock;
    std::function<TDMUser*()> FDb;
    TDMUser* FFor = nullptr;
    std::unique_ptr<nowplaying::StoreSongStore> FStore;
    std::atomic<Store::WriteFault> FLastFault{Store::WriteFault::None};
};

} // namespace

TFrameRadio* CreateRadioFrame(QWidget* parent, TRadioSession& session, TLibrarySources library) {
    TFrameRadio::TServices s;
    s.Session = &session;
    s.Host.OpenURL = [](const QUrl& url) { VyrUtil::OpenURL(url.toString(QUrl::FullyEncoded)); };
    s.Library = std::move(library);
    return new TFrameRadio(std::move(s), parent);
}

// The session is parented to the frame after the frame's own parts, so it goes after them.
TFrameRadio* CreateStandaloneRadioFrame(QWidget* parent, TLibrarySources library) {
    TDMUser* fixed = library.User;
    std::function<TDMUser*()> lazy = library.UserDb;
    TRadioSessionParts parts;
    parts.Songs = LazySongStore([fixed, lazy] { return fixed ? fixed : lazy ? lazy() : nullptr; });
    auto* session = new TRadioSession(std::move(parts));
    TFrameRadio* frame = CreateRadioFrame(parent, *session, std::move(library));
    session->setParent(frame);
    return frame;
}

std::shared_ptr<nowplaying::ISongStore> LazySongStore(std::function<TDMUser*()> db) {
    return std::make_shared<TLazySongStore>(std::move(db));
}

TStreamPlayerFactory MakeEnginePlayers(int timeshiftMinutes, const QString& tempFolder) {
    return [timeshiftMinutes, tempFolder]() -> std::unique_ptr<IStreamPlayer> {
        auto player = std::make_unique<StreamPlayer>();
        player->SetTimeshift(timeshiftMinutes, tempFolder);
        return player;
    };
}
