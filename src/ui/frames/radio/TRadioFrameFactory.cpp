#include "ui/frames/radio/TRadioFrameFactory.h"

#include "core/nowplaying/StoreSongStore.h"
#include "core/util/VyrSystem.h"
#include "ui/frames/radio/TStreamPlayerAdapter.h"

#include <memory>

namespace {

// History and favourites go to the database once there is one; before, nothing is kept.
class TLazySongStore final : public nowplaying::ISongStore {
public:
    explicit TLazySongStore(std::function<TDMUser*()> db) : FDb(std::move(db)) {}
    bool AddSongHistory(const nowplaying::SongHistoryRow& row) override {
        auto* store = Store();
        return store && store->AddSongHistory(row);
    }
    int CountFavSongs(const QString& songTitle) override {
        auto* store = Store();
        return store ? store->CountFavSongs(songTitle) : -1;
    }
    qint64 AddFavSong(const nowplaying::FavSongRow& row) override {
        auto* store = Store();
        return store ? store->AddFavSong(row) : -1;
    }

private:
    nowplaying::ISongStore* Store() {
        TDMUser* db = FDb ? FDb() : nullptr;
        if (db && db != FFor) {
            FStore = std::make_unique<nowplaying::StoreSongStore>(*db);
            FFor = db;
        }
        return db ? FStore.get() : nullptr;
    }
    std::function<TDMUser*()> FDb;
    TDMUser* FFor = nullptr;
    std::unique_ptr<nowplaying::StoreSongStore> FStore;
};

// The parts the screen uses but does not own. Parented to the frame after it is built, so
// they go after the frame's own parts that use them.
class TRadioCore : public QObject {
public:
    TRadioCore(std::function<TDMUser*()> db, TSongLookups lookups) {
        FStore = std::make_unique<TLazySongStore>(std::move(db));
        if (!lookups.Lookup)
            lookups.Lookup = [](const QString&) { return TDiscogsRec{}; };
        if (!lookups.Cover)
            lookups.Cover = [](const QString&) { return QImage(); };
        Core = new nowplaying::NowPlaying(*FStore, std::move(lookups.Lookup),
                                          std::move(lookups.Cover), this);
        Stats = new PlayStats({}, this);
    }
    ~TRadioCore() override {
        Core->WaitForWorkers();
        delete Core; // before the store it writes to
    }

    std::unique_ptr<nowplaying::ISongStore> FStore;
    nowplaying::NowPlaying* Core = nullptr;
    PlayStats* Stats = nullptr;
};

} // namespace

TFrameRadio* CreateRadioFrame(QWidget* parent, TLibrarySources library,
                              TStreamPlayerFactory players, TSongLookups lookups) {
    TDMUser* fixed = library.User;
    std::function<TDMUser*()> lazy = library.UserDb;
    auto* core = new TRadioCore([fixed, lazy] { return fixed  ? fixed
                                                       : lazy ? lazy()
                                                              : nullptr; },
                                std::move(lookups));
    TFrameRadio::TServices s;
    s.PlayerFactory = std::move(players);
    s.NowPlaying = core->Core;
    s.Stats = core->Stats;
    s.Host.OpenURL = [](const QUrl& url) { VyrUtil::OpenURL(url.toString()); };
    s.Library = std::move(library);
    auto* frame = new TFrameRadio(std::move(s), parent);
    core->setParent(frame);
    return frame;
}

TStreamPlayerFactory MakeEnginePlayers() {
    return
        []() -> std::unique_ptr<IStreamPlayer> { return std::make_unique<TStreamPlayerAdapter>(); };
}
