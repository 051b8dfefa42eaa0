#pragma once

#include <memory>

class TfrmMain;
class TStationHealthChecker;
class TVyrentaApp;

// The background check of the library's stations, created with the application, which keeps
// it.
std::unique_ptr<TStationHealthChecker> CreateStationHealth(TVyrentaApp& app);
// Its rounds follow the window's start: some minutes after it, again every hour for the
// stations whose check is due, never while something plays; its marks in the radio screen's
// station list and "Find a replacement" in the list's menu. [User] CheckStationHealth switches
// it off.
void WireStationHealth(TVyrentaApp& app, TfrmMain& window);
