#include "core/util/TitleBytes.h"

#include <QStringDecoder>

namespace VyrUtil {

namespace {

// Strict UTF-8 decoding: false when the bytes are not well-formed.
bool TryDecodeUtf8(const QByteArray& bytes, QString& out) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = decoder(bytes);
    return !decoder.hasError();
}

// Length of a UTF-8 sequence that starts at the end of bytes but is not complete, or 0.
qsizetype IncompleteTailLength(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes.at(n - back));
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte, keep looking for the lead byte
        int needed = 0;
        if ((c & 0xE0) == 0xC0)
            needed = 2;
        else if ((c & 0xF0) == 0xE0)
            needed = 3;
        else if ((c & 0xF8) == 0xF0)
            needed = 4;
        return (needed > back) ? back : 0;
    }
    return 0;
}

// Windows-1252 from a table of its own, so the result never depends on which codecs the Qt
// build carries: Latin-1 with printable characters in 0x80..0x9F.
QString DecodeWindows1252(const QByteArray& bytes) {
    static const char16_t k80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(k80[byte - 0x80]) : QChar(byte));
    }
    return text;
}

} // namespace

QString DecodeTitleBytes(const QByteArray& bytes) {
    QString text;
    if (TryDecodeUtf8(bytes, text))
        return text;
    const qsizetype tail = IncompleteTailLength(bytes);
    if (tail > 0 && TryDecodeUtf8(bytes.left(bytes.size() - tail), text))
        return text;
    return DecodeWindows1252(bytes);
}

} // namespace VyrUtil
