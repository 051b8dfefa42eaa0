#pragma once

#include "core/player/OpenBudget.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// A playlist file on this computer that the listener opened: read by the program itself, never
// through FFmpeg's file protocol, and its entries checked like any address from outside.
struct TLocalPlaylist {
    QStringList Entries; // http(s) stream addresses in the playlist's order; may be none
    QString Title;       // the playlist's name for its first titled entry; may be empty
    QString Error;       // why the file cannot be read as a playlist; empty when it was
    bool Ok() const { return Error.isEmpty(); }
};

// `fileUrl` is a file:// address; a file larger than maxBytes is refused unread.
TLocalPlaylist ReadLocalPlaylist(const QString& fileUrl, int64_t maxBytes);

// The address a station opened from `address` keeps: for a local playlist file, the first
// stream it names (the file may move or vanish, and only web addresses can be exported); any
// other address, an http(s) playlist included, as it is. Empty when a local playlist names no
// stream.
QString StationAddressFor(const QString& address,
                          int64_t maxPlaylistBytes = StreamLimits{}.maxPlaylistBytes);
