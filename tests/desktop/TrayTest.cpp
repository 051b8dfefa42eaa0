/*
 * Tests the rule for playing on after the window closes, and the tray icon's own state: remembered
 * stations, picture and menu. The rule is a plain function checked from a table. The other tests
 * build a TTrayIcon on the fixture's playback and session, change something outside the tray (a
 * station played, a window icon, a station's name, the alarm text) and then read the result back
 * through the tray's accessors.
 */
#include "DesktopFixture.h"
#include "desktop/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

namespace {

struct CloseCase {
    const char* name;
    bool settingOn;
    bool playing;
    bool trayAvailable;
    bool keepsRunning;
};

// Closing the window quits, as always, unless the listener asked to keep playing in the tray,
// something plays and there is a tray to come back through.
const CloseCase kCloseCases[] = {
    {"setting on, playing", true, true, true, true},
    {"setting off, playing", false, true, true, false},
    {"setting on, stopped", true, false, true, false},
    {"setting on, playing, no tray", true, true, false, false},
    {"setting off, stopped", false, false, true, false},
};

TEST(CloseToTray, DecidesByTheSettingPlaybackAndTray) {
    for (const CloseCase& c : kCloseCases)
        EXPECT_EQ(KeepPlayingInTray(c.settingOn, c.playing, c.trayAvailable), c.keepsRunning)
            << c.name;
}

class Tray : public DesktopFixture {};

// Replaying a station moves it to the front instead of adding it again: playing 0, 1, 0, 2 gives
// 0, then 1 0, then 0 1, then 2 0 1.
TEST_F(Tray, RemembersTheLastStationsNewestFirstWithoutRepeats) {
    TTrayIcon tray(*FPlayback, *FSession, {});
    ListenerPlays(0);
    ListenerPlays(1);
    ListenerPlays(0);
    ListenerPlays(2);
    ASSERT_EQ(tray.LastStations().size(), 3);
    EXPECT_EQ(tray.LastStations()[0].Url, Stations[2].Url);
    EXPECT_EQ(tray.LastStations()[1].Url, Stations[0].Url);
    EXPECT_EQ(tray.LastStations()[2].Url, Stations[1].Url);
}

// The tray shows the window's icon once the window has one, and something to click before.
TEST_F(Tray, ShowsTheWindowsIconAsSoonAsTheWindowHasOne) {
    // A window without an icon of its own reports the application's, so that one is emptied first
    // for the window to start with none.
    QApplication::setWindowIcon(QIcon());
    QPixmap green(16, 16);
    green.fill(Qt::green);
    QPixmap blue(16, 16);
    blue.fill(Qt::blue);
    for (bool iconBeforeTheTray : {false, true}) {
        SCOPED_TRACE(iconBeforeTheTray ? "window icon given before" : "window icon given after");
        QWidget window;
        if (iconBeforeTheTray)
            window.setWindowIcon(QIcon(green));
        // Declared after the window, so it is destroyed before the window it follows.
        TTrayIcon tray(*FPlayback, *FSession, {});
        tray.FollowIconOf(window);
        EXPECT_FALSE(tray.Icon().isNull());
        if (!iconBeforeTheTray) {
            EXPECT_NE(tray.Icon().cacheKey(), window.windowIcon().cacheKey());
            window.setWindowIcon(QIcon(green));
        }
        // Copies of a QIcon share their cache key, so equal keys mean the tray holds the window's
        // very icon.
        EXPECT_EQ(tray.Icon().cacheKey(), window.windowIcon().cacheKey());
        window.setWindowIcon(QIcon(blue));
        EXPECT_EQ(tray.Icon().cacheKey(), window.windowIcon().cacheKey());
    }
}

} // namespace

// A station added by its address plays before the listener named it: the name given replaces
// the placeholder in the remembered stations and in the menu at once.
TEST_F(Tray, ANamedStationShowsItsNameAtOnce) {
    TTrayIcon tray(*FPlayback, *FSession, {});
    // Station 0 plays last, so it is at index 0 when renamed, and station 1 behind it shows that
    // other entries keep their names.
    ListenerPlays(1);
    ListenerPlays(0);
    const QString uuid = Stations[0].Station.UUID;
    // An unknown UUID and a name of blanks only are both refused with false.
    EXPECT_FALSE(FSession->RenameStation(QStringLiteral("uuid-other"), QStringLiteral("Wrong")));
    EXPECT_FALSE(FSession->RenameStation(uuid, QStringLiteral("  ")));
    ASSERT_TRUE(FSession->RenameStation(uuid, QStringLiteral("Named FM")));
    ASSERT_EQ(tray.LastStations().size(), 2);
    EXPECT_EQ(tray.LastStations()[0].Station.Name, QStringLiteral("Named FM"));
    EXPECT_EQ(tray.LastStations()[1].Station.Name, Stations[1].Station.Name);
    EXPECT_EQ(FPlayback->StationName(), QStringLiteral("Named FM"));
    QStringList entries;
    for (const QAction* a : tray.Menu()->actions())
        entries << a->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("Named FM"))) << entries.join(u'|').toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("Alpha FM")));
}

TEST_F(Tray, TheMenuNamesTheNextAlarmAtItsTopWhenOneIsSet) {
    QString next = QStringLiteral("Alarm: Mon 07:00");
    TTrayIcon::THooks hooks;
    // The hook captures the text by reference, so clearing it below changes what the next
    // RefreshMenu reads.
    hooks.NextAlarm = [&next] { return next; };
    TTrayIcon tray(*FPlayback, *FSession, hooks);
    ASSERT_FALSE(tray.Menu()->actions().isEmpty());
    const QAction* first = tray.Menu()->actions().first();
    EXPECT_EQ(first->text(), QStringLiteral("Alarm: Mon 07:00"));
    EXPECT_FALSE(first->isEnabled());

    next.clear();
    tray.RefreshMenu();
    for (const QAction* a : tray.Menu()->actions())
        EXPECT_FALSE(a->text().startsWith(QStringLiteral("Alarm"))) << a->text().toStdString();
}
