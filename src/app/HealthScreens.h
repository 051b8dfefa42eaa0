#pragma once

class TfrmMain;
class TVyrentaApp;

// The background check of the library's stations: started some minutes after the start, again
// every hour for the stations whose check is due, never while something plays; its marks in
// the radio screen's station list and "Find a replacement" in the list's menu. [User]
// CheckStationHealth switches it off.
void WireStationHealth(TVyrentaApp& app, TfrmMain& window);
