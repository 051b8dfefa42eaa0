/*
 * Helpers that compare, search, reshape and check short texts, keeping no state between calls.
 * Versions are ordered in stages: the text is cut at its dots, one pair of parts is settled at a
 * time, and the first difference decides. The searches convert Qt's 0-based index to a 1-based
 * position, so that 0 can mean "not found". Malformed JSON or Base64 ends in an empty text, not in
 * an exception.
 */
#include "core/util/VyrText.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace VyrUtil {

namespace {

bool IsAsciiLower(QChar c) {
    return c >= u'a' && c <= u'z';
}

// Accepts ASCII digits alone, so a sign or blank that toInt() would take is refused. The callers'
// limit of 9 digits or fewer also keeps the later toInt() within an int.
bool AllDigits(QStringView text, qsizetype minLength, qsizetype maxLength) {
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool StaysUnencoded(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

// A string comes back without its JSON quotes and null as empty text, like a missing member. Other
// values become compact JSON: 128 gives "128", true gives "true".
QString JsonValueText(const nlohmann::json& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_null())
        return {};
    return QString::fromStdString(value.dump());
}

} // namespace

QString VersionKey(const QString& version) {
    QString key = version;
    const qsizetype v = key.indexOf(u'v');
    if (v >= 0)
        key.remove(v, 1);
    // Without a dot lastDot is -1 and the whole key counts as the last component: "v5" becomes
    // "05". A trailing dot leaves zero characters after it, so nothing is padded.
    const qsizetype lastDot = key.lastIndexOf(u'.');
    if (key.size() - (lastDot + 1) == 1)
        key.insert(lastDot + 1, u'0');
    return key;
}

namespace {

// An empty text still yields one empty part, which ComparePart reads as 0.
QStringList VersionParts(const QString& version) {
    QString text = version.trimmed();
    const qsizetype v = text.indexOf(u'v');
    if (v >= 0)
        text.remove(v, 1);
    return text.split(u'.');
}

// One dotted part: its leading digits as a number of any length, then the rest as text.
int ComparePart(const QString& a, const QString& b) {
    auto digitsOf = [](const QString& part) {
        qsizetype end = 0;
        // isDigit() also accepts digits of other scripts; the limit of 128 keeps the run to 0-9.
        while (end < part.size() && part.at(end).isDigit() && part.at(end).unicode() < 128)
            ++end;
        QString digits = part.left(end);
        // One digit has to stay, so "000" becomes "0" and not an empty number. "08" and "8" turn
        // out equal.
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        if (digits.isEmpty())
            digits = QStringLiteral("0");
        return std::pair{digits, part.mid(end)};
    };
    const auto [digitsA, restA] = digitsOf(a);
    const auto [digitsB, restB] = digitsOf(b);
    // Without leading zeros a longer number is the larger one; equal lengths compare as text.
    if (digitsA.size() != digitsB.size())
        return digitsA.size() < digitsB.size() ? -1 : 1;
    if (const int byDigits = digitsA.compare(digitsB); byDigits != 0)
        return byDigits < 0 ? -1 : 1;
    const int byRest = restA.compare(restB);
    return byRest < 0 ? -1 : (byRest > 0 ? 1 : 0);
}

} // namespace

int CompareVersions(const QString& a, const QString& b) {
    const QStringList partsA = VersionParts(a);
    const QStringList partsB = VersionParts(b);
    const qsizetype count = std::max(partsA.size(), partsB.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The shorter version is filled up with "0": for "1.1" against "1.1.0" the third round
        // compares "0" with "0".
        const QString partA = i < partsA.size() ? partsA.at(i) : QStringLiteral("0");
        const QString partB = i < partsB.size() ? partsB.at(i) : QStringLiteral("0");
        if (const int order = ComparePart(partA, partB); order != 0)
            return order;
    }
    return 0;
}

qsizetype LastPos(const QString& part, const QString& text) {
    if (part.isEmpty())
        return 0;
    // A failed search returns -1, which the added 1 turns into the 0 for "not found".
    return text.lastIndexOf(part) + 1;
}

qsizetype PosNth(const QString& part, int n, const QString& text) {
    if (part.isEmpty())
        return 0;
    // An n of 1 or less gives the first occurrence, since the loop then does not run.
    qsizetype index = text.indexOf(part);
    for (int found = 1; index >= 0 && found < n; ++found)
        index = text.indexOf(part, index + part.size() + 1);
    return index + 1;
}

int CountOf(const QString& part, const QString& text) {
    // An empty part would match at the same index again and again, and the loop below would not
    // end.
    if (part.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype index = text.indexOf(part); index >= 0;
         index = text.indexOf(part, index + part.size()))
        ++count;
    return count;
}

QString TitleCase(const QString& text) {
    const QString lower = text.toLower();
    QString result;
    // Each comma adds one blank to the result, hence the extra room.
    result.reserve(lower.size() + lower.count(u','));
    bool wordStart = false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        QChar c = lower[i];
        // wordStart stays set across characters that are not a-z, so "rock (live)" becomes "Rock
        // (Live)". The start of the text counts only for its very first character.
        if (IsAsciiLower(c) && (i == 0 || wordStart)) {
            c = QChar(c.unicode() - 'a' + 'A');
            wordStart = false;
        }
        result += c;
        if (c == u' ' || c == u',' || c == u'-')
            wordStart = true;
        if (c == u',')
            result += u' ';
    }
    return result;
}

QString Base64EncodeUTF8(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString Base64DecodeUTF8(const QString& base64) {
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty result can also stem from a valid but empty input; the two cases look the same to
    // the caller.
    return decoded ? QString::fromUtf8(*decoded) : QString();
}

QString JsonString(const QString& json, const QString& member) {
    if (json.isEmpty())
        return {};
    // With exceptions switched off, a parse error yields a discarded value, which the object test
    // below turns away.
    const auto document = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (!document.is_object())
        return {};
    const auto found = document.find(member.toStdString());
    return found == document.end() ? QString() : JsonValueText(*found);
}

bool IsIPv4Address(const QString& text) {
    QStringView address(text);
    const qsizetype slash = address.indexOf(u'/');
    if (slash >= 0) {
        const QStringView mask = address.mid(slash + 1);
        if (!AllDigits(mask, 1, 9) || mask.toInt() > 32)
            return false;
        address = address.left(slash);
    }
    // Empty groups are kept by the split, so "1..2.3" has four groups and fails at the empty one.
    const auto groups = address.split(u'.');
    if (groups.size() != 4)
        return false;
    for (const QStringView group : groups) {
        if (!AllDigits(group, 1, 3) || group.toInt() > 255)
            return false;
    }
    return true;
}

QString URLEncode(const QString& text) {
    static const char kHex[] = "0123456789ABCDEF";
    QString result;
    for (const char raw : text.toUtf8()) {
        // char may be signed; without the cast a byte from 0x80 up could give a negative index
        // into kHex. Byte 0xC3 gives 12 and 3, written "%C3".
        const auto byte = static_cast<unsigned char>(raw);
        if (StaysUnencoded(byte)) {
            result += QLatin1Char(raw);
        } else {
            result += u'%';
            result += QLatin1Char(kHex[byte >> 4]);
            result += QLatin1Char(kHex[byte & 0x0F]);
        }
    }
    return result;
}

} // namespace VyrUtil
