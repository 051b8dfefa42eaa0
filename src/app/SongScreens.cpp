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
    TFrameRadio* radio = window->GetFS_Radio();
    if (radio && radio->NowPlayingView())
        call(*radio->NowPlayingView());
}

// The badges follow the store: the favourites count as stored, the history badge loses what
// the listener removed from this run's titles.
void ShowStoreChange(TVyrentaApp* app, TfrmMain* window, const TSongChange& change) {
    if (change.Kind == TSongListKind::Favourites) {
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

TSongScreenServices SongServices(TVyrentaApp* app, TfrmMain* window) {
    TSongScreenServices s;
    s.UserDb = [app] { return app->UserStore(); };
    s.CoverCachePath = [app] { return app->DM() ? app->DM()->ImgCoverCachePath : QString(); };
    s.LaunchSpotify = [window](const QString& title) {
        OnNowPlayingView(window, [&](TRadioNowPlayingView& v) { v.LaunchSpotify(title); });
    };
    s.LaunchYoutube = [window](const QString& title) {
        OnNowPlayingView(window, [&](TRadioNowPlayingView& v) { v.LaunchYoutube(title); });
    };
    s.LaunchDiscogs = [window](const QString& title) {
        OnNowPlayingView(window, [&](TRadioNowPlayingView& v) { v.LaunchDiscogs(title); });
    };
    s.Share = [window](const TSongItem& song) {
        OnNowPlayingView(window, [&](TRadioNowPlayingView& v) {
            v.ShareStoredSong(song.Title, song.Year, song.Station, song.StationUuid);
        });
    };
    s.StoreChanged = [app, window](const TSongChange& change) {
        ShowStoreChange(app, window, change);
    };
    s.ShowMessage = [window](const QString& text) {
        OnNowPlayingView(window, [&](TRadioNowPlayingView& v) { v.ShowMessage(text); });
    };
    s.CheckFrames = [window] {
        if (TFrameRadio* radio = window->GetFS_Radio())
            radio->CheckFrames();
    };
    return s;
}

// A list on screen shows a song as soon as the player stored it.
void ReloadWhenShown(TfrmMain* window, TFrameSlot slot) {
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
    stand.SetFactory(TFrameSlot::RadioHistory, [a, w](QWidget* parent) {
        return new TFrameRadioHistory(SongServices(a, w), parent);
    });
    stand.SetFactory(TFrameSlot::RadioFavSongs, [a, w](QWidget* parent) {
        return new TFrameRadioFavSongs(SongServices(a, w), parent);
    });
    nowplaying::NowPlaying* core = &app.Session().NowPlayingCore();
    QObject::connect(core, &nowplaying::NowPlaying::SongHistoryChanged, &window,
                     [w] { ReloadWhenShown(w, TFrameSlot::RadioHistory); });
    QObject::connect(core, &nowplaying::NowPlaying::FavSongAdded, &window,
                     [w] { ReloadWhenShown(w, TFrameSlot::RadioFavSongs); });
}
