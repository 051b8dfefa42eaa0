// Feeds arbitrary bytes to stream detection and the playlist parser as a body served under a
// content type picked from the first byte, and checks that every entry is a valid absolute
// address of an allowed scheme, never a local file when the playlist came from the network.
#include "core/player/PlaylistParser.h"

#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const char* const kContentTypes[] = {
    "",
    "audio/x-scpls",
    "audio/x-mpegurl",
    "application/vnd.apple.mpegurl",
    "application/xspf+xml",
    "video/x-ms-asf",
    "text/html; charset=utf-8",
    "audio/mpeg",
};
const char* const kBaseUrls[] = {"http://radio.example/live/list.pls",
                                 "https://radio.example/hls/index.m3u8",
                                 "file:///home/listener/Music/list.m3u"};
const StreamKind kKinds[] = {StreamKind::Pls, StreamKind::M3u, StreamKind::Asx, StreamKind::Xspf};

void CheckEntries(const QStringList& entries, const QString& baseUrl) {
    const bool remoteBase = !baseUrl.startsWith(u"file:");
    for (const QString& entry : entries) {
        const QUrl url(entry, QUrl::StrictMode);
        const QString scheme = url.scheme();
        if (!url.isValid() || url.isRelative())
            std::abort();
        if (scheme != u"http" && scheme != u"https" && scheme != u"file")
            std::abort();
        if (scheme == u"file" && remoteBase)
            std::abort();
    }
    if (QStringList(entries).removeDuplicates() != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const unsigned char selector = data[0];
    const QByteArray body(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const QString contentType = QString::fromLatin1(kContentTypes[selector % 8]);
    const QString baseUrl = QString::fromLatin1(kBaseUrls[(selector >> 3) % 3]);

    const StreamKind detected = DetectStreamKind(contentType, body.left(4096), baseUrl);
    CheckEntries(ParsePlaylist(detected, body, baseUrl), baseUrl);
    // Every parser sees every body, whatever the detection said.
    const StreamKind forced = kKinds[(selector >> 5) % 4];
    const QStringList entries = ParsePlaylist(forced, body, baseUrl);
    CheckEntries(entries, baseUrl);
    (void)IsPlaylistKind(detected);
    return 0;
}
