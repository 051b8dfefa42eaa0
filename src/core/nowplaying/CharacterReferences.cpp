/*
 * Replaces HTML character references such as "&amp;" or "&#65;" in a text with the characters they
 * stand for. DecodeCharacterReferences finds each "&" and the next ";" and passes what lies
 * between to ReferenceValue, which reads it as a number or looks it up in the table of names. An
 * empty result means the "&" is ordinary text and stays, so unknown or malformed references come
 * out unchanged.
 */
#include "core/nowplaying/CharacterReferences.h"

#include <QHash>
#include <optional>

namespace nowplaying {

namespace {

// Longest name or number worth reading; anything longer is no reference we know.
constexpr qsizetype kMaxReferenceChars = 10;

// Built on first use and shared afterwards. Names are case-sensitive, as "Auml" and "auml" are
// different letters.
const QHash<QString, char32_t>& NamedReferences() {
    static const QHash<QString, char32_t> names = [] {
        QHash<QString, char32_t> m{
            {QStringLiteral("amp"), U'&'},      {QStringLiteral("lt"), U'<'},
            {QStringLiteral("gt"), U'>'},       {QStringLiteral("quot"), U'"'},
            {QStringLiteral("apos"), U'\''},    {QStringLiteral("nbsp"), 0xA0},
            {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("mdash"), 0x2014},
            {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},
            {QStringLiteral("ldquo"), 0x201C},  {QStringLiteral("rdquo"), 0x201D},
            {QStringLiteral("hellip"), 0x2026}, {QStringLiteral("bull"), 0x2022},
            {QStringLiteral("euro"), 0x20AC},   {QStringLiteral("trade"), 0x2122},
            {QStringLiteral("OElig"), 0x152},   {QStringLiteral("oelig"), 0x153},
            {QStringLiteral("Scaron"), 0x160},  {QStringLiteral("scaron"), 0x161},
            {QStringLiteral("Yuml"), 0x178},    {QStringLiteral("Zcaron"), 0x17D},
            {QStringLiteral("zcaron"), 0x17E},
        };
        // The Latin-1 names, U+00A1 to U+00FF in order.
        static const char* const latin1[] = {
            "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
            "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",
            "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",
            "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
            "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave",
            "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",
            "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash",
            "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave",
            "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave",
            "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
            "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash",
            "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
        // Each code comes from the position in the list: "copy" is the ninth name and gets 0xA9,
        // the 95th gets 0xFF. A name added or left out in the middle would shift all that follow.
        char32_t code = 0xA1;
        for (const char* name : latin1)
            m.insert(QString::fromLatin1(name), code++);
        return m;
    }();
    return names;
}

// A character a title may show: no control character, no surrogate, no nul.
bool IsUsable(char32_t code) {
    // Line breaks and tabs fall under this as well, so "&#10;" stays in the text as written.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return false;
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;
    return code <= 0x10FFFF;
}

// The value of an ASCII digit in base 10 or 16; -1 for anything else.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "#65" or "#x41" (without "&" and ";"); empty when it is no number or no usable character.
std::optional<char32_t> NumericReference(QStringView body) {
    // The caller has made sure that the body starts with "#". A lone "#" or "#x" leaves no digits
    // and is refused below.
    const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
    const QStringView digits = body.mid(hex ? 2 : 1);
    if (digits.isEmpty())
        return std::nullopt;
    char32_t code = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c, hex ? 16 : 10);
        if (digit < 0)
            return std::nullopt;
        // For "#x41" the value goes from 4 to 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + char32_t(digit);
        if (code > 0x10FFFF) // also keeps the sum from overflowing
            return std::nullopt;
    }
    if (!IsUsable(code))
        return std::nullopt;
    return code;
}

std::optional<char32_t> ReferenceValue(QStringView body) {
    if (body.startsWith(u'#'))
        return NumericReference(body);
    const auto found = NamedReferences().constFind(body.toString());
    if (found == NamedReferences().constEnd())
        return std::nullopt;
    return *found;
}

} // namespace

QString DecodeCharacterReferences(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    QString out;
    // Enough for the result, since a reference is always longer than the character it turns into.
    out.reserve(text.size());
    qsizetype i = 0;
    // Decodes in a single pass and never rereads its own output: "&amp;lt;" becomes "&lt;", not
    // "<".
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, amp - i);
        const qsizetype semi = text.indexOf(u';', amp + 1);
        const qsizetype length = semi - amp - 1;
        std::optional<char32_t> code;
        // Without a ";" `semi` is -1 and the first test fails, so the length is not used.
        if (semi > amp && length <= kMaxReferenceChars)
            code = ReferenceValue(QStringView(text).mid(amp + 1, length));
        if (!code) {
            out += u'&';
            // Continues right after the "&", not after the ";". In "A & B &amp; C" the first try
            // reads " B &amp" and fails, and the real reference is still found.
            i = amp + 1;
            continue;
        }
        const char32_t c = *code;
        // Codes above 0xFFFF need two QChars, which fromUcs4 produces.
        out += QString::fromUcs4(&c, 1);
        i = semi + 1;
    }
    return out;
}

} // namespace nowplaying
