// The display form of station names, shared by every screen that lists stations.
#include "core/directory/TDMRadio.h"

QString TDMRadio::DoDoubleAmp(const QString& aStr) {
    // Labels read a single "&" as an accelerator mark; a text that already holds "&&" is taken
    // to be in display form already.
    if (aStr.contains(QLatin1String("&&")))
        return aStr;
    QString out = aStr;
    return out.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString TDMRadio::DoFixStationName(const QString& aStr) {
    constexpr int kStationNameWidth = 48; // the width of STATIONNAME
    QString name = aStr.trimmed();
    name.remove(QLatin1Char('_'));
    if (name.startsWith(QLatin1String("- ")))
        name = name.mid(2);
    return DoDoubleAmp(name.left(kStationNameWidth));
}
