#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a stream address turned out to hold, decided from the Content-Type and the first bytes.
enum class StreamKind { Audio, Pls, M3u, Asx, Xspf, Hls };

// `contentType` may be empty; `head` is the start of the body; `url` gives the extension hint.
StreamKind DetectStreamKind(const QString& contentType, const QByteArray& head, const QString& url);
bool IsPlaylistKind(StreamKind kind);

// Entries of a playlist in order, relative addresses resolved against `baseUrl`; only http and
// https addresses are kept (icy:// and icyx:// become http and https), never a local file.
QStringList ParsePlaylist(StreamKind kind, const QByteArray& body, const QString& baseUrl);

// The name a playlist gives its first titled entry (pls TitleN, m3u #EXTINF, xspf and asx
// <title>), one line without control characters; empty when it gives none.
QString PlaylistTitle(StreamKind kind, const QByteArray& body);
