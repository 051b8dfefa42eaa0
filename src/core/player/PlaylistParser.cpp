#include "core/player/PlaylistParser.h"

#include "core/player/StreamAddress.h"
#include "core/util/OutsideText.h"

#include <QRegularExpression>
#include <QStringDecoder>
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

// Playlists are written by hand and by every kind of tool: UTF-8 with or without a byte order
// mark, or UTF-16 of either order with one. Text playlists are read as UTF-8 from here on.
QByteArray AsUtf8(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    const bool le = bytes.startsWith("\xFF\xFE");
    if (!le && !bytes.startsWith("\xFE\xFF"))
        return bytes;
    QStringDecoder decode(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return QString(decode(bytes.mid(2))).toUtf8();
}

std::optional<StreamKind> KindFromContent(const QByteArray& head) {
    const QByteArray text = AsUtf8(head.left(4096)).trimmed();
    const QByteArray lower = text.toLower();
    if (lower.startsWith("[playlist]"))
        return StreamKind::Pls;
    if (LooksLikeHls(text))
        return StreamKind::Hls;
    if (lower.startsWith("#extm3u"))
        return StreamKind::M3u;
    if (lower.startsWith("<asx"))
        return StreamKind::Asx;
    if (lower.startsWith("<?xml") || lower.startsWith("<playlist") ||
        lower.startsWith("<!doctype")) {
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
    const QUrl url = QUrl(baseUrl).resolved(QUrl(entry.trimmed()));
    if (!url.isValid())
        return {};
    // Decided by the scheme alone: a local path from outside is never looked up on this
    // computer (an entry of a listener's own file is refused the same way, see below).
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https" && scheme != u"icy" && scheme != u"icyx")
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
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // A document type naming the format is common; one that declares entities could
        // make an entry say what it likes, so such a playlist is refused as a whole.
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return {};
        if (token != QXmlStreamReader::StartElement)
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

// A title is outside text that ends up in the name box: one line, no control characters, and
// short enough for a station name.
QString CleanTitle(const QString& title) {
    constexpr int kMaxTitle = 200;
    return VyrUtil::StripControlChars(title).simplified().left(kMaxTitle);
}

QString PlsTitle(const QByteArray& body) {
    std::map<int, QString> byIndex;
    static const QRegularExpression titleKey(QStringLiteral("^title(\\d+)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QByteArray& raw : body.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        const auto match =
            eq > 0 ? titleKey.match(line.left(eq).trimmed()) : QRegularExpressionMatch();
        const QString title = CleanTitle(line.mid(eq + 1));
        if (match.hasMatch() && !title.isEmpty())
            byIndex.emplace(match.captured(1).toInt(), title);
    }
    return byIndex.empty() ? QString() : byIndex.begin()->second;
}

// "#EXTINF:<duration>[ attributes],<title>"
QString M3uTitle(const QByteArray& body) {
    for (const QByteArray& raw : body.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QStringLiteral("#EXTINF:"), Qt::CaseInsensitive))
            continue;
        const qsizetype comma = line.indexOf(u',');
        const QString title = comma < 0 ? QString() : CleanTitle(line.mid(comma + 1));
        if (!title.isEmpty())
            return title;
    }
    return {};
}

QString XmlTitle(const QByteArray& body) {
    QXmlStreamReader xml(body);
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return {};
        if (token != QXmlStreamReader::StartElement || xml.name().toString().toLower() != u"title")
            continue;
        const QString title = CleanTitle(xml.readElementText(QXmlStreamReader::SkipChildElements));
        if (!title.isEmpty())
            return title;
    }
    return {};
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
    if (mime == u"audio/x-mpegurl" || mime == u"audio/mpegurl")
        return LooksLikeHls(head) ? StreamKind::Hls : StreamKind::M3u;
    // Audio types are trusted; ASF types also name real ASF streams, so only content decides.
    // Servers label playlists as audio (a .pls as audio/mpeg); audio never begins with a
    // playlist's text, so the content decides whatever the type says.
    if (const auto kind = KindFromContent(head))
        return *kind;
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
        raw = ParsePls(AsUtf8(body));
        break;
    case StreamKind::M3u:
        raw = ParseM3u(AsUtf8(body));
        break;
    case StreamKind::Asx:
        raw = ParseXml(body, kind);
        if (raw.isEmpty())
            raw = ScanAsxRefs(AsUtf8(body));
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
        if (!resolved.isEmpty() && !entries.contains(resolved))
            entries << resolved;
    }
    return entries;
}

QString PlaylistTitle(StreamKind kind, const QByteArray& body) {
    switch (kind) {
    case StreamKind::Pls:
        return PlsTitle(AsUtf8(body));
    case StreamKind::M3u:
        return M3uTitle(AsUtf8(body));
    case StreamKind::Asx:
    case StreamKind::Xspf:
        return XmlTitle(body);
    default:
        return {};
    }
}
