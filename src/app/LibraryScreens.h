#pragma once

#include <functional>

class TDMUser;
class TOpenRequests;
class TSettings;
class TfrmMain;

// The screens and desktop paths of the listener's library: the category editor in its slot,
// the header of exported station lists from the settings, and station list files opened from
// the desktop imported by the radio screen's library.
void RegisterLibraryScreens(TfrmMain& window, TSettings& settings, std::function<TDMUser*()> userDb,
                            TOpenRequests& opener);
