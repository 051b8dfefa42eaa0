#pragma once

#include <QString>

// Which addresses the stream engine opens. Addresses from outside (the directory, imported
// lists, typed input, playlist entries) reach the network only as http or https; icy:// and
// icyx:// are the desktop's names for them. Any other scheme (file, pipe, tcp, udp, ...) would
// let a station read local files or open sockets, so it fails before anything is opened.
struct TStreamAddress {
    QString Address; // what to open: http(s), or a local playlist file the listener named
    QString Error;   // why it is refused; empty when Address is set
    bool LocalPlaylist = false; // Address is a file:// playlist the program reads itself
    bool Ok() const { return Error.isEmpty(); }
};

TStreamAddress CheckStreamAddress(const QString& address);

// A playlist file the listener named on the command line or through the desktop: only such a
// file may be opened as a file:// address (the program reads it and checks each entry).
void AllowLocalPlaylist(const QString& canonicalPath);

// The protocols FFmpeg may use for a stream, its playlists and HLS segments.
inline constexpr const char* kStreamProtocols = "http,https,tls,tcp,crypto";
