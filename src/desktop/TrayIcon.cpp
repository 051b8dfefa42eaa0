/*
 * Ties a system tray icon to the playback, the radio session and a set of optional hooks. Changes
 * in the playback and station renames lead to Refresh, which sets the tool tip and builds the
 * whole menu anew from the current state. Clicks go the other way, to the playback or a hook. The
 * list of last stations is filled when the session starts opening a stream and appears in the menu
 * at the next rebuild.
 */
#include "desktop/TrayIcon.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

bool KeepPlayingInTray(bool settingOn, bool playing, bool trayAvailable) {
    return settingOn && playing && trayAvailable;
}

TTrayIcon::TTrayIcon(TDesktopPlayback& playback, TRadioSession& session, THooks hooks,
                     QObject* parent)
    : QObject(parent), FPlayback(playback), FHooks(std::move(hooks)), FMenu(new QMenu),
      FIcon(new QSystemTrayIcon(this)) {
    ShowIcon(QApplication::windowIcon());
    FIcon->setContextMenu(FMenu);
    connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger && FHooks.ShowWindow)
            FHooks.ShowWindow();
        else if (r == QSystemTrayIcon::MiddleClick)
            FPlayback.PlayPause();
    });
    // Capturing the session by reference holds because it is also the sender: once it is gone, no
    // signal reaches the lambda.
    connect(&session, &TRadioSession::PlaybackChanged, this,
            [this, &session](IStreamPlayer::EState state, const TStationRec&) {
                if (state == IStreamPlayer::EState::Opening)
                    Remember(session);
            });
    connect(&session, &TRadioSession::StationRenamed, this, [this](const TStationRec& station) {
        // No break after a match: the list is unique by URL, not by UUID, so one station may stand
        // in it with several streams.
        for (TStationChoice& choice : FLast)
            if (choice.Station.UUID == station.UUID)
                choice.Station.Name = station.Name;
        Refresh();
    });
    connect(&playback, &TDesktopPlayback::Changed, this, &TTrayIcon::Refresh);
    Refresh();
    FIcon->show();
}

TTrayIcon::~TTrayIcon() {
    // setContextMenu does not take ownership and the menu has no parent, so it is deleted by hand;
    // the icon is a child and goes with this object.
    delete FMenu;
}

void TTrayIcon::FollowIconOf(QWidget& window) {
    if (!window.windowIcon().isNull())
        ShowIcon(window.windowIcon());
    connect(&window, &QWidget::windowIconChanged, this, &TTrayIcon::ShowIcon);
}

QIcon TTrayIcon::Icon() const {
    return FIcon->icon();
}

// Until the window has its icon the tray still needs something to click.
void TTrayIcon::ShowIcon(const QIcon& icon) {
    FIcon->setIcon(icon.isNull() ? QApplication::style()->standardIcon(QStyle::SP_MediaPlay)
                                 : icon);
}

bool TTrayIcon::KeepsPlayingOnClose() const {
    // A hook that is not set counts as off. The icon must be visible as well as the tray
    // available, or there would be nothing to click to get back.
    return KeepPlayingInTray(FHooks.KeepPlaying && FHooks.KeepPlaying(), FPlayback.IsPlaying(),
                             QSystemTrayIcon::isSystemTrayAvailable() && FIcon->isVisible());
}

// Keeps the newest first, one entry per URL, at most kLastStations. With A B C D E in the list,
// opening C gives C A B D E; opening a new F after that gives F C A B D, and E drops out.
void TTrayIcon::Remember(const TRadioSession& session) {
    if (session.Url().isEmpty())
        return;
    for (qsizetype i = 0; i < FLast.size(); ++i)
        if (FLast[i].Url == session.Url())
            FLast.removeAt(i--);
    FLast.prepend({session.Station(), session.Url()});
    while (FLast.size() > kLastStations)
        FLast.removeLast();
}

void TTrayIcon::Refresh() {
    const QString station = FPlayback.StationName();
    // Song on the first line and station below it; either one alone if the other is empty, and the
    // program's name if both are.
    QString tip = FPlayback.Song().isEmpty() ? station : FPlayback.Song();
    if (!FPlayback.Song().isEmpty() && !station.isEmpty())
        tip += QStringLiteral("\n") + station;
    FIcon->setToolTip(tip.isEmpty() ? QApplication::applicationName() : tip);
    RebuildMenu();
}

void TTrayIcon::RebuildMenu() {
    // Clearing deletes the actions the menu owns, and their connections with them, so no pointer
    // to an entry may be kept across a rebuild.
    FMenu->clear();
    const QString alarm = FHooks.NextAlarm ? FHooks.NextAlarm() : QString();
    if (!alarm.isEmpty()) {
        FMenu->addAction(alarm)->setEnabled(false);
        FMenu->addSeparator();
    }
    const bool playing = FPlayback.IsPlaying();
    QAction* play = FMenu->addAction(playing ? tr("Stop") : tr("Play"));
    play->setEnabled(playing || FPlayback.CanPlay());
    connect(play, &QAction::triggered, this, [this] { FPlayback.PlayPause(); });
    if (!FLast.isEmpty())
        FMenu->addSection(tr("Last stations"));
    for (const TStationChoice& choice : FLast) {
        QAction* entry = FMenu->addAction(choice.Station.Name);
        // The choice is copied, since FLast may be reordered or cut before the entry is clicked.
        connect(entry, &QAction::triggered, this, [this, choice] { FPlayback.Start(choice); });
    }
    FMenu->addSeparator();
    auto toggle = [this](const QString& text, const std::function<bool()>& get,
                         const std::function<void(bool)>& set) {
        if (!get || !set)
            return;
        QAction* a = FMenu->addAction(text);
        a->setCheckable(true);
        // Checked before connecting, so that showing the current setting does not call the setter.
        a->setChecked(get());
        connect(a, &QAction::toggled, this, [set](bool on) { set(on); });
    };
    toggle(tr("Keep playing in the tray"), FHooks.KeepPlaying, FHooks.SetKeepPlaying);
    toggle(tr("Song notifications"), FHooks.Notifications, FHooks.SetNotifications);
    FMenu->addSeparator();
    if (FHooks.ShowWindow)
        connect(FMenu->addAction(tr("Show window")), &QAction::triggered, this,
                [this] { FHooks.ShowWindow(); });
    if (FHooks.Quit)
        connect(FMenu->addAction(tr("Quit")), &QAction::triggered, this, [this] { FHooks.Quit(); });
}
