/*
 * Turns what a station sends about itself into text: header lines become a name and a bit rate, a
 * metadata block yields its raw title bytes, and a decoder makes those readable. Finding a title
 * is kept apart from decoding it, so the caller holds plain bytes until it picks DecodeTitleBytes
 * or TitleBytesAsChars. The functions share no state and can be called in any order.
 */
#include "core/player/IcyMetadata.h"

#include <QList>
#include <QStringDecoder>

IcyInfo ParseIcyHeaders(const QByteArray& headers) {
    IcyInfo info;
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon and lines with nothing before it. Only the first colon
        // splits, so "icy-name: Jazz: Live" keeps "Jazz: Live" as its value.
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (!key.startsWith("icy-"))
            continue;
        info.present = true;
        if (key == "icy-name")
            info.name = QString::fromUtf8(value);
        else if (key == "icy-br")
            info.bitrate = QString::fromLatin1(value);
    }
    // Covers a field that was sent empty as well as one that was not sent; `present` still tells
    // whether any icy- field came.
    if (info.name.isEmpty())
        info.name = QStringLiteral("Unknown");
    if (info.bitrate.isEmpty())
        info.bitrate = QStringLiteral("Unknown");
    return info;
}

std::optional<QByteArray> ExtractStreamTitle(const QByteArray& whole) {
    static const QByteArray key = "StreamTitle=";
    const qsizetype nul = whole.indexOf('\0');
    const QByteArray block = nul < 0 ? whole : whole.left(nul);
    const qsizetype at = block.indexOf(key);
    if (at < 0)
        return std::nullopt;
    qsizetype start = at + key.size();
    if (start < block.size() && (block[start] == '\'' || block[start] == '"')) {
        const char quote = block[start];
        ++start;
        const QByteArray closing = QByteArray(1, quote) + ';';
        qsizetype end = block.indexOf(closing, start);
        // Without a closing pair the last quote ends the title. If that is the opening quote
        // itself, the rest of the block is taken: in "StreamTitle='Abc" start is 13 and the last
        // quote is at 12, so end becomes 16 and the title is "Abc".
        if (end < 0) {
            end = block.lastIndexOf(quote);
            if (end < start)
                end = block.size();
        }
        return block.mid(start, end - start);
    }
    // Unquoted value: up to the next field.
    qsizetype end = block.indexOf(';', start);
    if (end < 0)
        end = block.size();
    return block.mid(start, end - start);
}

QString TitleBytesAsChars(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

QString DecodeTitleBytes(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end count as an error, so such a title takes the
    // Windows-1252 path below.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Windows-1252: Latin-1 with printable characters in 0x80..0x9F.
    static const char16_t k80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and miss the
        // range test.
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(k80[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QString EscapeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Doubling the backslash keeps the result unambiguous: a real ESC becomes \x1b, while
        // those four characters typed in a title become \\x1b.
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
