/*
 * Turns what a radio server says about itself into values: the icy- fields of its headers, and the
 * title inside a metadata block. The functions share no state. ExtractStreamTitle hands back raw
 * bytes, so how to read them as text stays the caller's choice; TitleBytesAsChars maps them one to
 * one, and EscapeControls keeps the result printable on one line.
 */
#include "core/player/IcyMetadata.h"

#include <QList>

IcyInfo ParseIcyHeaders(const QByteArray& headers) {
    IcyInfo info;
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // An index of 0 is an empty name and -1 is no colon at all, as in a status line "ICY 200
        // OK"; neither is a field.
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
        if (end < 0) {
            // For a block cut to StreamTitle='Abc' the last quote closes the title. Cut to
            // StreamTitle='Abc the last quote is the opening one, before start, so the rest of the
            // block is taken.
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

QString EscapeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Doubling the backslash keeps a literal \x1b in the text distinct from an escaped ESC.
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}
