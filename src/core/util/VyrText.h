#pragma once

#include <QString>

namespace VyrUtil {

// Shared list moves of categories and stations.
enum TMoveAction : int { maUp = 0, maDown = 1, maDelete = 2 };

// Comparison key of a version text: the first "v" removed, a one-character last component
// padded to two ("1.0.8" -> "1.0.08"). Keys compare as plain text.
// As text it puts "1.0.100" before "1.0.99"; decisions between versions use CompareVersions.
QString VersionKey(const QString& version);

// Orders two version texts: the first "v" removed as for VersionKey, then the dotted parts
// compared one by one as numbers ("1.0.100" after "1.0.99", "1.0.8" before "1.0.75"); a missing
// part counts as 0 ("1.1" equals "1.1.0"); what follows a part's digits ("2-beta") decides, as
// text, only between equal numbers. Negative, 0 or positive.
int CompareVersions(const QString& a, const QString& b);

// 1-based positions; 0 when not found.
qsizetype LastPos(const QString& part, const QString& text);
// The n-th occurrence; each new search starts one character after the end of the previous match.
qsizetype PosNth(const QString& part, int n, const QString& text);
// Non-overlapping occurrences counted from the left.
int CountOf(const QString& part, const QString& text);

// Lower case, then a capital a-z at the start and after a blank, comma or hyphen; a blank is
// inserted after every comma. The directory service is queried with this exact form.
QString TitleCase(const QString& text);

QString Base64EncodeUTF8(const QString& text);
// Empty when the text is not valid Base64.
QString Base64DecodeUTF8(const QString& base64);

// The named member of a JSON object as text; empty when the text, the object or the member is
// missing or the text is no JSON object.
QString JsonString(const QString& json, const QString& member);

// Four dotted groups of 1-3 digits below 256, optionally followed by "/" and a mask up to 32.
bool IsIPv4Address(const QString& text);

// Percent-encodes everything but letters, digits and - . _ ~ (UTF-8, upper-case hex).
QString URLEncode(const QString& text);

} // namespace VyrUtil
