#pragma once

#include "desktop/DesktopPlayback.h"

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;
class QIcon;

// Whether closing the window leaves the program playing in the tray: only when the listener
// asked for it, something plays and a tray is there to bring the window back.
bool KeepPlayingInTray(bool settingOn, bool playing, bool trayAvailable);

// The tray icon: play/stop, the title as tool tip, the last stations of the run, the desktop
// settings and the way back to the window.
class TTrayIcon : public QObject {
    Q_OBJECT
public:
    struct THooks {
        std::function<void()> ShowWindow;
        std::function<void()> Quit;
        std::function<bool()> KeepPlaying; // "Keep playing in the tray"
        std::function<void(bool)> SetKeepPlaying;
        std::function<bool()> Notifications; // song notifications
        std::function<void(bool)> SetNotifications;
        // The next alarm ("Alarm: Mon 07:00"), shown atop the menu; empty: none is set.
        std::function<QString()> NextAlarm;
    };
    static constexpr int kLastStations = 5;

    TTrayIcon(TDesktopPlayback& playback, TRadioSession& session, THooks hooks,
              QObject* parent = nullptr);
    ~TTrayIcon() override;

    // The tray shows the window's icon, now and whenever it changes.
    void FollowIconOf(QWidget& window);
    QIcon Icon() const;

    // Closing the window now keeps the program in the tray.
    bool KeepsPlayingOnClose() const;
    const QList<TStationChoice>& LastStations() const { return FLast; }
    // The menu the tray shows.
    QMenu* Menu() const { return FMenu; }
    // Something the menu shows changed outside the playback (the next alarm).
    void RefreshMenu() { RebuildMenu(); }

private:
    void Remember(const TRadioSession& session);
    void Refresh();
    void RebuildMenu();
    void ShowIcon(const QIcon& icon);

    TDesktopPlayback& FPlayback;
    THooks FHooks;
    QMenu* FMenu;
    QSystemTrayIcon* FIcon;
    QList<TStationChoice> FLast;
};
