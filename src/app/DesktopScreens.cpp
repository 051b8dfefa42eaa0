/*
 * Connects the radio session and main window to the desktop around them. WireDesktop builds one
 * playback object over the session, and the media remote, notifiers, sleep inhibitor and tray
 * follower are created as its children, while it is itself a child of the window. Settings and
 * volume are reached through small hook closures, so they are read when a helper asks. The quit
 * closure and the window's close rule share one flag, which tells a real quit from a close that
 * leaves the player in the tray.
 */
#include "app/DesktopScreens.h"

#include "app/OpenRequests.h"
#include "app/VyrentaApp.h"
#include "core/alarm/TAlarmClock.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreLibrary.h"
#include "desktop/AlarmNotifier.h"
#include "desktop/DesktopPlayback.h"
#include "desktop/MprisService.h"
#include "desktop/SessionBus.h"
#include "desktop/SleepInhibitor.h"
#include "desktop/SongNotifier.h"
#include "desktop/TrayFollower.h"
#include "desktop/TrayIcon.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QDBusConnection>

namespace {

// Fills only what the library row holds; other fields of the choice keep their defaults. The
// stream address goes beside the station record, not into it.
TStationChoice ChoiceOf(const Store::StationRow& row) {
    TStationChoice choice;
    choice.Station.Name = row.name;
    choice.Station.UUID = row.uuid;
    choice.Station.Tags = row.tags;
    choice.Station.HP = row.urlHomepage;
    choice.Station.Custom = row.custom;
    choice.Url = row.urlStream;
    return choice;
}

// Next and previous go through the active stations of the playing station's category, in the
// listener's order, and wrap around at its ends.
TStationStepFn StationSteps(TVyrentaApp& app) {
    return [&app](const TStationRec& current, int step) -> std::optional<TStationChoice> {
        // The store is fetched on each step, not captured, because it may be absent when the
        // closure is made.
        TDMUser* db = app.UserStore();
        if (!db || current.UUID.isEmpty())
            return std::nullopt;
        const auto playing = Store::Stations::ByUuid(*db, current.UUID);
        if (!playing)
            return std::nullopt;
        const QList<Store::StationRow> rows = Store::Stations::ByCategory(*db, playing->categoryId);
        qsizetype at = -1;
        for (qsizetype i = 0; i < rows.size() && at < 0; ++i)
            if (rows[i].uuid == current.UUID)
                at = i;
        // A lone station has no neighbour to step to, and a station not found in its category's
        // rows has no position to step from.
        if (at < 0 || rows.size() < 2)
            return std::nullopt;
        // The remainder of a negative number is negative in C++, so the size is added before a
        // second remainder. With 5 rows, at 0 and step -1: -1 % 5 is -1, plus 5 is 4, the last
        // row; at 4 and step 1 gives 0.
        const qsizetype next = ((at + step) % rows.size() + rows.size()) % rows.size();
        return ChoiceOf(rows[next]);
    };
}

void RaiseWindow(TfrmMain& window) {
    window.RestoreToFront();
}

// Quitting from outside the window (tray, media controls) closes it for good.
std::function<void()> QuitApp(TfrmMain& window, std::shared_ptr<bool> quitting) {
    // The flag must be set before close(), because the close rule installed in WireDesktopTray
    // reads it; otherwise the window could stay alive in the tray.
    return [&window, quitting] {
        *quitting = true;
        window.close();
        QCoreApplication::quit();
    };
}

void WireDesktopMpris(TDesktopPlayback& playback, TVyrentaApp& app, TfrmMain& window,
                      const std::function<void()>& quit) {
    TRadioSession& session = app.Session();
    TOpenRequests& opener = app.Opener();
    TMprisHooks hooks;
    // The remote gets the error text back as the result; an empty string means the address was
    // accepted.
    hooks.OpenUri = [&opener](const QString& uri) { return opener.AddFromRemote(uri); };
    hooks.Raise = [&window] { RaiseWindow(window); };
    hooks.Quit = quit;
    hooks.Volume = [&session] { return session.Volume(); };
    hooks.SetVolume = [&session](double volume) { session.SetVolume(volume); };
    auto* mpris = new TMprisService(playback, std::move(hooks), &playback);
    // The player's own slider and keys change it too: remotes hear of every change.
    QObject::connect(&session, &TRadioSession::VolumeChanged, mpris,
                     [mpris] { mpris->VolumeChanged(); });
    // Registered last, when the hooks and the volume signal are already in place for callers on
    // the bus.
    mpris->Register(DesktopSessionBus());
}

void WireDesktopNotifications(TDesktopPlayback& playback, TSettings& settings, TfrmMain& window) {
    TSongNotifier::THooks hooks;
    hooks.Enabled = [&settings] {
        return settings.Read([](const TAppCfg&, const TUserCfg& u) { return u.SongNotifications; });
    };
    hooks.WindowActive = [&window] { return window.isVisible() && window.isActiveWindow(); };
    new TSongNotifier(playback, std::move(hooks), DesktopSessionBus(), &playback);
}

// The closures outlive this call, so settings and alarm are captured as pointer copies; the
// objects behind them and the window must live as long as the hooks.
TTrayIcon::THooks TrayHooks(TSettings* settings, TAlarmClock* alarm, TfrmMain& window,
                            const std::function<void()>& quit) {
    TTrayIcon::THooks hooks;
    // An empty text stands for no alarm ahead.
    hooks.NextAlarm = [alarm] { return alarm->Next().isValid() ? alarm->NextText() : QString(); };
    hooks.ShowWindow = [&window] { RaiseWindow(window); };
    hooks.Quit = quit;
    hooks.KeepPlaying = [settings] {
        return settings->Read(
            [](const TAppCfg&, const TUserCfg& u) { return u.KeepPlayingInTray; });
    };
    hooks.SetKeepPlaying = [settings](bool on) {
        settings->Update([on](TAppCfg&, TUserCfg& u) { u.KeepPlayingInTray = on; });
    };
    hooks.Notifications = [settings] {
        return settings->Read(
            [](const TAppCfg&, const TUserCfg& u) { return u.SongNotifications; });
    };
    hooks.SetNotifications = [settings](bool on) {
        settings->Update([on](TAppCfg&, TUserCfg& u) { u.SongNotifications = on; });
    };
    return hooks;
}

// The icon comes when a tray does, which may be long after the start.
void WireDesktopTray(TDesktopPlayback& playback, TVyrentaApp& app, TfrmMain& window,
                     const std::function<void()>& quit, std::shared_ptr<bool> quitting) {
    // A shared holder for the icon pointer, null until a tray appears. The create closure fills it
    // and the close rule reads it, both after this function has returned.
    auto tray = std::make_shared<TTrayIcon*>(nullptr);
    TRadioSession& session = app.Session();
    TAlarmClock* alarm = &app.Alarm();
    auto create = [&playback, &session, &window, tray, alarm,
                   hooks = TrayHooks(&app.AppSettings(), alarm, window, quit)] {
        *tray = new TTrayIcon(playback, session, hooks, &playback);
        (*tray)->FollowIconOf(window);
        // With the icon as receiver, the connection ends when the icon is destroyed.
        QObject::connect(alarm, &TAlarmClock::NextChanged, *tray, &TTrayIcon::RefreshMenu);
    };
    new TTrayFollower(DesktopSessionBus(), create, &playback);
    // The order matters: a quit in progress wins, then the null check guards the dereference, then
    // the icon's setting decides. Without a tray icon the answer is false, so the window isn't
    // kept running where the listener could not bring it back.
    window.SetKeepRunningOnClose(
        [tray, quitting] { return !*quitting && *tray && (*tray)->KeepsPlayingOnClose(); });
}

} // namespace

void WireDesktop(TVyrentaApp& app, TfrmMain& window) {
    TDM* dm = app.DM();
    // Created first because the helpers below take it as source or parent. Without a DM the cover
    // cache path is empty.
    auto* playback = new TDesktopPlayback(app.Session(), StationSteps(app),
                                          dm ? dm->ImgCoverCachePath : QString(), &window);
    auto quitting = std::make_shared<bool>(false);
    const auto quit = QuitApp(window, quitting);
    WireDesktopMpris(*playback, app, window, quit);
    WireDesktopNotifications(*playback, app.AppSettings(), window);
    new TAlarmNotifier(app.Alarm(), DesktopSessionBus(), playback);
    new TSleepInhibitor(app.Alarm(), QDBusConnection::systemBus(), playback);
    WireDesktopTray(*playback, app, window, quit, quitting);
}
