#include "ui/frames/radio/TRadioFrameFactory.h"

#include "core/nowplaying/StoreSongStore.h"
#include "core/util/VyrSystem.h"
#include "ui/frames/radio/TStreamPlayerAdapter.h"

#include <memory>

namespace {

// Keeps nothing: a screen without a database.
class TNoSongStore final : public nowplaying::ISongStore {
public:
    bool AddSongHistory(const nowplaying::SongHistoryRow&) override { return false; }
    int CountFavSongs(const QString&) override { return 0; }
    qint64 AddFavSong(const nowplaying::FavSongRow&) override { return -1; }
};

// The parts the screen uses but does not own. Parented to the frame after it is built, so
// they go after the frame's own parts that use them.
class TRadioCore : public QObject {
public:
    TRadioCore(TDMUser* user, TSongLookups lookups) {
        if (user)
            FStore = std::make_unique<nowplaying::StoreSongStore>(*user);
        else
            FStore = std::make_unique<TNoSongStore>();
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

TFrameRadio* CreateRadioFrame(QWidget* parent, TLibraryServices library,
                              TStreamPlayerFactory players, TSongLookups lookups) {
    auto* core = new TRadioCore(library.User, std::move(lookups));
    TFrameRadio::TServices s;
    s.PlayerFactory = std::move(players);
    s.NowPlaying = core->Core;
    s.Stats = core->Stats;
    s.Host.OpenURL = [](const QUrl& url) { VyrUtil::OpenURL(url.toString()); };
    s.Library = std::move(library);
    if (!s.Library.OpenURL)
        s.Library.OpenURL = [](const QString& url) { VyrUtil::OpenURL(url); };
    auto* frame = new TFrameRadio(std::move(s), parent);
    core->setParent(frame);
    return frame;
}

TStreamPlayerFactory MakeEnginePlayers() {
    return
        []() -> std::unique_ptr<IStreamPlayer> { return std::make_unique<TStreamPlayerAdapter>(); };
}
