/*
 * Decides from a station's stored run of failures whether it deserves a mark, and words the tool
 * tip for it.
 */
#include "core/health/StationHealthRules.h"

#include <QCoreApplication>
#include <QLocale>

namespace health {

bool IsMarked(const Store::StationHealthRow& row, const QDateTime& now) {
    // Both limits must be passed: three failures spanning exactly 86400 seconds do not mark yet.
    return row.failures >= kMarkFailures && row.firstFailure.isValid() &&
           row.firstFailure.secsTo(now) > kMarkSpanSecs;
}

QString MarkToolTip(const TStationMark& mark) {
    const QString date = QLocale().toString(mark.since.date(), QLocale::ShortFormat);
    return QCoreApplication::translate(
               "StationHealth", "This station has not answered since %1 (%2 checks in a row).")
        .arg(date, QLocale().toString(mark.failures));
}

} // namespace health
