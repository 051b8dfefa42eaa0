#pragma once

class TVyrentaApp;
class TfrmMain;

// Casting: once the radio screen shows, the session's cast switch starts looking for renderers
// (off the UI thread) and the window's cast controls follow it; the remembered renderer is
// read from the settings.
void WireCasting(TVyrentaApp& app, TfrmMain& window);
