#include "app/SongScreens.h"

#include "app/VyrentaApp.h"
#include "core/nowplaying/NowPlaying.h"
#include "core/session/TRadioSession.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frames/songs/TSongListFrame.h"
#include "ui/frmMain.h"

namespace {

// Runs call on the radio screen's now-playing part, when the screen exists.
template <class Call> void OnNowPlayingView(TfrmMain* window, Call call) {
    // The call runs before this returns, so the callers' lambdas may capture locals by reference.
    TFrameRadio* radio = window->GetFS_Radio();
    if (radio && radio->NowPlayingView())
        call(*radio->NowPlayingView());
}

// The badges follow the store: the favourites count as stored, the history badge loses what
// the listener removed from this run's titles.
void ShowStoreChange(TVyrentaApp* app, TfrmMain* window, const TSongChange& change) {
    if (change.Kind == TSongListKind::Favourites) {
        // 7 or 0 favourites left is shown as such; a negative count leaves the badge as it is.
        if (change.FavouritesLeft >= 0)
            OnNowPlayingView(window, [&](TRadioNowPlayingView& view) {
                view.ShowFavouriteCount(int(change.FavouritesLeft));
            });
        return;
    }
    nowplaying::NowPlaying& core = app->Session().NowPlayingCore();
    if (change.All)
        core.ClearSongHistory();
    else
        core.ForgetSongHistory(change.Title);
}

// The buttons of the song lists act through the radio screen's now-playing part, when the
// screen exists.
class TNowPlayingSongActions final : public ISongActions {
public:
    explicit TNowPlayingSongActions(TfrmMain& window) : FWindow(window) {}

    void LaunchSpotify(const QString& title) override {
        OnNowPlayingView(&FWindow, [&](TRadioNowPlayingView& v) { v.LaunchSpotify(title); });
    }
    void LaunchYoutube(const QString& title) override {
        OnNowPlayingView(&FWindow, [&](TRadioNowPlayingView& v) { v.LaunchYoutube(title); });
    }
    void LaunchDiscogs(const QString& title) override {
        OnNowPlayingView(&FWindow, [&](TRadioNowPlayingView& v) { v.LaunchDiscogs(title); });
    }
    void Share(const TSongItem& song) override {
        OnNowPlayingView(&FWindow, [&](TRadioNowPlayingView& v) {
            v.ShareStoredSong(song.Title, song.Year, song.Station, song.StationUuid);
        });
    }
    void ShowMessage(const QString& text) override {
        OnNowPlayingView(&FWindow, [&](TRadioNowPlayingView& v) { v.ShowMessage(text); });
    }

private:
    TfrmMain& FWindow;
};

// What a song list tells goes to the badges and the radio screen.
void ConnectSongList(TSongListFrame* list, TVyrentaApp* app, TfrmMain* window) {
    QObject::connect(
        list, &TSongListFrame::StoreChanged, window,
        [app, window](const TSongChange& change) { ShowStoreChange(app, window, change); });
    QObject::connect(list, &TSongListFrame::ArrangeRequested, window, [window] {
        if (TFrameRadio* radio = window->GetFS_Radio())
            radio->CheckFrames();
    });
}

// A list on screen shows a song as soon as the player stored it.
void ReloadWhenShown(TfrmMain* window, TFrameSlot slot) {
    // A list that is not on screen is left alone.
    if (!window->FrameStand().IsVisible(slot))
        return;
    if (auto* frame = qobject_cast<TSongListFrame*>(window->FrameStand().Frame(slot)))
        frame->Reload();
}

} // namespace

void RegisterSongScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    TFrameStand& stand = window.FrameStand();
    auto actions = std::make_shared<TNowPlayingSongActions>(window);
    stand.SetFactory(TFrameSlot::RadioHistory, [a, w, actions](QWidget* parent) {
        auto* list = new TFrameRadioHistory(a->UserStoreSlot(), a->AppSettings(), *actions, parent);
        ConnectSongList(list, a, w);
        return list;
    });
    stand.SetFactory(TFrameSlot::RadioFavSongs, [a, w, actions](QWidget* parent) {
        auto* list =
            new TFrameRadioFavSongs(a->UserStoreSlot(), a->AppSettings(), *actions, parent);
        ConnectSongList(list, a, w);
        return list;
    });
    nowplaying::NowPlaying* core = &app.Session().NowPlayingCore();
    QObject::connect(core, &nowplaying::NowPlaying::SongHistoryChanged, &window,
                     [w] { ReloadWhenShown(w, TFrameSlot::RadioHistory); });
    QObject::connect(core, &nowplaying::NowPlaying::FavSongAdded, &window,
                     [w] { ReloadWhenShown(w, TFrameSlot::RadioFavSongs); });
}
