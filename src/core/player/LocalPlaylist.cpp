/*
 * Reads a playlist file from disk into entries and a title, or an error text, and picks the
 * address a station keeps. ReadLocalPlaylist checks the file, its size and its kind, in that
 * order, before parsing. StationAddressFor builds on it and drops the error text, so an unreadable
 * file and a list without entries both give an empty string.
 */
#include "core/player/LocalPlaylist.h"

#include "core/player/PlaylistParser.h"
#include "core/player/StreamAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

TLocalPlaylist Failed(const QString& why) {
    return {{}, {}, why};
}

// A local file has no Content-Type; its name says what a server would have sent.
QString TypeOfPlaylistFile(const QString& url) {
    const QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
    if (suffix == u"pls")
        return QStringLiteral("audio/x-scpls");
    if (suffix == u"m3u" || suffix == u"m3u8")
        return QStringLiteral("audio/x-mpegurl");
    if (suffix == u"xspf")
        return QStringLiteral("application/xspf+xml");
    return {}; // asx, wax: the content decides
}

} // namespace

TLocalPlaylist ReadLocalPlaylist(const QString& fileUrl, int64_t maxBytes) {
    QFile file(QUrl(fileUrl).toLocalFile());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return Failed(QStringLiteral("playlist file not readable"));
    // Asking for one byte past the cap tells a file of exactly maxBytes, which is accepted, from a
    // larger one without loading the rest.
    const QByteArray body = file.read(maxBytes + 1);
    if (body.size() > maxBytes)
        return Failed(QStringLiteral("playlist too large or unreadable"));
    const StreamKind kind = DetectStreamKind(TypeOfPlaylistFile(fileUrl), body, fileUrl);
    if (!IsPlaylistKind(kind))
        return Failed(QStringLiteral("not a playlist file"));
    return {ParsePlaylist(kind, body, fileUrl), PlaylistTitle(kind, body), {}};
}

QString StationAddressFor(const QString& address, int64_t maxPlaylistBytes) {
    const TStreamAddress checked = CheckStreamAddress(address);
    if (!checked.LocalPlaylist)
        return address;
    const TLocalPlaylist list = ReadLocalPlaylist(checked.Address, maxPlaylistBytes);
    return list.Entries.isEmpty() ? QString() : list.Entries.first();
}
