#pragma once

#include "core/nowplaying/SongItem.h"

#include <functional>

class TDMUser;

// What the history and favourites screens need around them.
struct TSongScreenServices {
    std::function<TDMUser*()> UserDb;        // nullptr until the database is open
    std::function<QString()> CoverCachePath; // favourite covers are <ID_FAVSONG>.png there
    std::function<void(const QString& title)> LaunchSpotify;
    std::function<void(const QString& title)> LaunchYoutube;
    std::function<void(const QString& title)> LaunchDiscogs;
    std::function<void(const TSongItem& song)> Share;
    std::function<void(const TSongChange& change)> StoreChanged;
    std::function<void(const QString& text)> ShowMessage; // a change the store refused
    // The radio screen re-arranges; the window then shows its back button when a screen lies
    // over the radio screen. Called once the list is on screen and by the close button.
    std::function<void()> CheckFrames;
};
