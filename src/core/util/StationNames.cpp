/*
 * Converts station names and titles between plain text and the form with "&" doubled, working on
 * copies.
 */
#include "core/util/StationNames.h"

namespace VyrUtil {

QString DoDoubleAmp(const QString& aStr) {
    if (aStr.contains(QLatin1String("&&")))
        return aStr;
    QString out = aStr;
    return out.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString TidyStationName(const QString& aStr) {
    QString name = aStr.trimmed();
    // Done before the prefix check, so "_- Jazz" also ends as "Jazz".
    name.remove(QLatin1Char('_'));
    if (name.startsWith(QLatin1String("- ")))
        name.remove(0, 2);
    return name.left(kStationNameWidth);
}

QString PlainStationName(const QString& aStr) {
    return UndoDoubleAmp(TidyStationName(aStr));
}

QString DoFixStationName(const QString& aStr) {
    // Cutting comes first, so no "&&" is split, and the result may exceed kStationNameWidth.
    return DoDoubleAmp(TidyStationName(aStr));
}

QString DoubleEveryAmp(const QString& aStr) {
    QString out = aStr;
    return out.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString UndoDoubleAmp(const QString& aStr) {
    QString out = aStr;
    return out.replace(QLatin1String("&&"), QLatin1String("&"));
}

} // namespace VyrUtil
