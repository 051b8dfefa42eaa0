#include "DesktopFixture.h"
#include "desktop/TrayIcon.h"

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

} // namespace
