#pragma once

#include "core/nowplaying/SongItem.h"

#include <QString>

// What a song list's buttons do with the selected song beyond the store: the radio screen's
// now-playing part looks it up, shares it and tells the listener what the store refused.
class ISongActions {
public:
    virtual ~ISongActions() = default;
    virtual void LaunchSpotify(const QString& title) = 0;
    virtual void LaunchYoutube(const QString& title) = 0;
    virtual void LaunchDiscogs(const QString& title) = 0;
    virtual void Share(const TSongItem& song) = 0;
    virtual void ShowMessage(const QString& text) = 0;
};
