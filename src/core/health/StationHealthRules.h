#pragma once

#include "core/store/StoreHealth.h"

#include <QDateTime>
#include <QString>

namespace health {

// A station is marked once it failed this many checks in a row...
inline constexpr int kMarkFailures = 3;
// ...and those failures span more than a day: one evening's outage of the listener's own
// connection, or a station's short maintenance, never marks anything.
inline constexpr qint64 kMarkSpanSecs = 24 * 3600;
// A station is checked again once its last check is this old. A little under a day, so a
// listener who starts the program every evening gets one check per station each day.
inline constexpr qint64 kCheckIntervalSecs = 20 * 3600;
// Stations looked at together; each look ends after kProbeTimeoutMs whatever the server does.
inline constexpr int kParallelChecks = 3;
inline constexpr int kProbeTimeoutMs = 8000;

// What the station list shows for a marked station.
struct TStationMark {
    QDateTime since; // first failed check of the current run
    int failures = 0;
};

bool IsMarked(const Store::StationHealthRow& row, const QDateTime& now);
// The tool tip of a marked station: since when it does not answer.
QString MarkToolTip(const TStationMark& mark);

} // namespace health
