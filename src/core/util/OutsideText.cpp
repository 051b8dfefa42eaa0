#include "core/util/OutsideText.h"

namespace VyrUtil {

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

bool IsBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x85 ||
           c == 0x2028 || c == 0x2029;
}

bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// LRE, RLE, PDF, LRO, RLO and LRI, RLI, FSI, PDI: they would carry on past the text's end or
// close the isolate it is shown in. The marks LRM, RLM and ALM stay; they act on one place.
bool IsDirectionalFormat(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString StripControlChars(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool lastWasBreak = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (IsBreak(c)) {
            if (!lastWasBreak)
                out.append(QLatin1Char(' '));
            lastWasBreak = true;
            continue;
        }
        lastWasBreak = false;
        if (!IsControl(c))
            out.append(ch);
    }
    return out;
}

QString ShownOutsideText(const QString& text) {
    QString clean = StripControlChars(text);
    clean.removeIf([](QChar ch) { return IsDirectionalFormat(ch.unicode()); });
    if (clean.isEmpty())
        return clean;
    return QChar(kFirstStrongIsolate) + clean + QChar(kPopDirectionalIsolate);
}

} // namespace VyrUtil
