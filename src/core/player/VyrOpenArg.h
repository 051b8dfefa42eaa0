#pragma once

#include <QString>

namespace VyrUtil {

// What the player makes of an address or file handed to it from the desktop or the command
// line ("vyrentafm URL-or-FILE").
struct TOpenTarget {
    QString Address; // what the stream engine opens: an http(s) address or a file:// playlist
    QString Error;   // why the argument cannot be played; empty when Address is set
    // Address is a station list file (.sfm, a file:// address): it is imported, not played.
    bool StationList = false;
    bool Ok() const { return Error.isEmpty(); }
};

// Accepts http and https addresses, icy:// and icyx:// (the desktop's stream links, played as
// http and https), and playlist files (.pls, .m3u, .m3u8, .xspf, .asx) given as a path
// (relative to workingDir) or a file:// URL. A file becomes an absolute file:// address, so
// another process (the running instance) can open it whatever its working folder. Such a file
// is the only local address the stream engine then accepts; it reads the file itself and
// checks each entry like any other address. A station list file (.sfm) is resolved the same
// way and marked, so it becomes a new category instead of a stream.
TOpenTarget ResolveOpenArgument(const QString& argument, const QString& workingDir);

} // namespace VyrUtil
