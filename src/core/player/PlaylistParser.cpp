/*
 * Decides whether a response is audio, HLS or a playlist, and turns a playlist's body into
 * absolute addresses. DetectStreamKind weighs the MIME type, then the first bytes, then the
 * address's extension, and falls back to audio. ParsePlaylist runs the parser for the given kind
 * and sends each raw entry through Resolve, which drops what may not be opened. The parsers
 * themselves return entries unchecked, so their output should not be used without that step.
 */
#include "core/player/PlaylistParser.h"

#include "core/player/StreamAddress.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>
#include <optional>

namespace {
// Drops parameters and case: "Audio/MPEG; charset=utf-8" becomes "audio/mpeg".
QString MimeOnly(const QString& contentType) {
    return contentType.section(u';', 0, 0).trimmed().toLower();
}

QString PathExtension(const QString& url) {
    const QString path = QUrl(url).path().toLower();
    const qsizetype dot = path.lastIndexOf(u'.');
    // A slash after the last dot means the dot belongs to a folder: "/v1.2/live" has no extension.
    // The query is not part of the path, so "/live.m3u8?id=1" still gives "m3u8".
    return dot < 0 || path.indexOf(u'/', dot) >= 0 ? QString() : path.mid(dot + 1);
}

// HLS lists and plain M3U files can share the first line "#EXTM3U", so one of the HLS tags must be
// present too. The match is case-sensitive, so callers pass the text before lower-casing it.
bool LooksLikeHls(const QByteArray& head) {
    return head.trimmed().startsWith("#EXTM3U") &&
           (head.contains("#EXT-X-TARGETDURATION") || head.contains("#EXT-X-STREAM-INF") ||
            head.contains("#EXT-X-MEDIA-SEQUENCE") || head.contains("#EXT-X-VERSION"));
}

std::optional<StreamKind> KindFromContent(const QByteArray& head) {
    QByteArray text = head.left(4096).trimmed();
    // A UTF-8 byte order mark would hide the opening keyword from the startsWith tests. The second
    // trim removes blanks that followed the mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.mid(3).trimmed();
    const QByteArray lower = text.toLower();
    if (lower.startsWith("[playlist]"))
        return StreamKind::Pls;
    // Has to come before the M3U test, which would also match an HLS list.
    if (LooksLikeHls(text))
        return StreamKind::Hls;
    if (lower.startsWith("#extm3u"))
        return StreamKind::M3u;
    if (lower.startsWith("<asx"))
        return StreamKind::Asx;
    // An XML declaration does not name the format, so the root tag is searched for. XML with
    // neither tag falls through and ends as no match.
    if (lower.startsWith("<?xml") || lower.startsWith("<playlist")) {
        if (lower.contains("<asx"))
            return StreamKind::Asx;
        if (lower.contains("<playlist"))
            return StreamKind::Xspf;
    }
    if (lower.startsWith("http://") || lower.startsWith("https://"))
        return StreamKind::M3u; // a bare list of addresses
    return std::nullopt;
}

// An entry is an address from outside like any other: only http and https (icy forms
// mapped), never a local file, whatever the playlist's own address.
QString Resolve(const QString& entry, const QString& baseUrl) {
    // Relative entries are taken from the playlist's own place: "b.mp3" in /radio/list.pls becomes
    // /radio/b.mp3. An empty result tells ParsePlaylist to drop the entry.
    const QUrl url = QUrl(baseUrl).resolved(QUrl(entry.trimmed()));
    if (!url.isValid())
        return {};
    const TStreamAddress checked = CheckStreamAddress(url.toString(QUrl::FullyEncoded));
    return checked.Ok() && !checked.LocalPlaylist ? checked.Address : QString();
}

QStringList ParsePls(const QByteArray& body) {
    // Sorted by the number in the key, not by line order, so File10 follows File2. emplace keeps
    // the first value when a number is repeated.
    std::map<int, QString> byIndex;
    static const QRegularExpression fileKey(QStringLiteral("^file(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& raw : body.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Only the first equals sign splits, so an address with "?id=5" stays whole.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const auto match = fileKey.match(line.left(eq).trimmed());
        if (match.hasMatch())
            byIndex.emplace(match.captured(1).toInt(), line.mid(eq + 1).trimmed());
    }
    QStringList entries;
    for (const auto& [index, value] : byIndex)
        entries << value;
    return entries;
}

QStringList ParseM3u(const QByteArray& body) {
    QStringList entries;
    for (const QByteArray& raw : body.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Lines starting with # are comments or directives such as #EXTINF. The trim above also
        // removes the carriage return of CRLF files.
        if (!line.isEmpty() && !line.startsWith(u'#'))
            entries << line;
    }
    return entries;
}

QStringList ParseXml(const QByteArray& body, StreamKind kind) {
    QStringList entries;
    QXmlStreamReader xml(body);
    // A syntax error ends the loop but keeps the entries found before it.
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString().toLower();
        if (kind == StreamKind::Asx && name == u"ref") {
            for (const auto& attribute : xml.attributes())
                if (attribute.name().toString().toLower() == u"href")
                    entries << attribute.value().toString();
        } else if (kind == StreamKind::Xspf && name == u"location") {
            entries << xml.readElementText().trimmed();
        }
    }
    return entries;
}

// ASX files in the wild are often not well-formed XML (bare "&", upper-case tags); fall back to
// a tolerant scan for href attributes of ref elements.
QStringList ScanAsxRefs(const QByteArray& body) {
    QStringList entries;
    // [^>]* keeps the search for href inside one tag, so a ref without it cannot borrow the href
    // of a later element.
    static const QRegularExpression ref(
        QStringLiteral("<\\s*ref\\s+[^>]*href\\s*=\\s*[\"']([^\"']+)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = ref.globalMatch(QString::fromUtf8(body));
    while (it.hasNext())
        entries << it.next().captured(1).trimmed();
    return entries;
}
} // namespace

StreamKind DetectStreamKind(const QString& contentType, const QByteArray& head,
                            const QString& url) {
    const QString mime = MimeOnly(contentType);
    if (mime == u"application/vnd.apple.mpegurl" || mime == u"application/x-mpegurl")
        return StreamKind::Hls;
    if (mime == u"audio/x-scpls" || mime == u"audio/scpls")
        return StreamKind::Pls;
    if (mime == u"application/xspf+xml")
        return StreamKind::Xspf;
    // These types are used for plain M3U and HLS alike, so the content decides.
    if (mime == u"audio/x-mpegurl" || mime == u"audio/mpegurl")
        return LooksLikeHls(head) ? StreamKind::Hls : StreamKind::M3u;
    // Audio types are trusted; ASF types also name real ASF streams, so only content decides.
    const bool audioType = mime.startsWith(u"audio/") || mime == u"application/ogg";
    // audio/x-ms-wax names a playlist despite its audio/ prefix, so it is examined like the
    // non-audio types. Anything else under audio/ that was not matched above is taken as audio
    // without a look at the bytes.
    if (!audioType || mime == u"audio/x-ms-wax") {
        if (const auto kind = KindFromContent(head))
            return *kind;
    }
    // The extension counts only when the server named no type and the content gave no answer.
    if (mime.isEmpty() && PathExtension(url) == u"m3u8")
        return StreamKind::Hls;
    return StreamKind::Audio;
}

bool IsPlaylistKind(StreamKind kind) {
    // Hls is left out because ParsePlaylist has no parser for it and would return an empty list.
    return kind == StreamKind::Pls || kind == StreamKind::M3u || kind == StreamKind::Asx ||
           kind == StreamKind::Xspf;
}

QStringList ParsePlaylist(StreamKind kind, const QByteArray& body, const QString& baseUrl) {
    QStringList raw;
    switch (kind) {
    case StreamKind::Pls:
        raw = ParsePls(body);
        break;
    case StreamKind::M3u:
        raw = ParseM3u(body);
        break;
    case StreamKind::Asx:
        raw = ParseXml(body, kind);
        // The tolerant scan runs only if the XML reader found nothing; a single ref read before an
        // error is enough to skip it.
        if (raw.isEmpty())
            raw = ScanAsxRefs(body);
        break;
    case StreamKind::Xspf:
        raw = ParseXml(body, kind);
        break;
    default:
        break;
    }
    QStringList entries;
    for (const QString& entry : raw) {
        const QString resolved = Resolve(entry, baseUrl);
        // Compared after resolving, so a relative and an absolute spelling of one address count as
        // duplicates. The first one keeps its place in the order.
        if (!resolved.isEmpty() && !entries.contains(resolved))
            entries << resolved;
    }
    return entries;
}
