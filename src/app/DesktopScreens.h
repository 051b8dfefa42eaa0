#pragma once

class TVyrentaApp;
class TfrmMain;

// The Linux desktop around the player (media-player remote on the session bus, song
// notifications, tray icon), each observing the app's radio session. Without a session bus
// or a tray the app runs as before.
void WireDesktop(TVyrentaApp& app, TfrmMain& window);
