#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDMUser;

namespace Store {

// What the background check learnt about one stream address.
struct StationHealthRow {
    QString url;            // URL_STREAM, as the library stores it
    int failures = 0;       // consecutive checks without an answer
    QDateTime firstFailure; // first check of the current run of failures; null while it answers
    QDateTime lastCheck;
    QDateTime lastOk; // null when it never answered
};

} // namespace Store

// STATION_HEALTH. Keyed by stream address: deleting a station or category leaves rows whose
// address no station has any more; they are never read (every read joins STATIONS) and
// RemoveOrphans clears them before each round.
namespace Store::Health {
// Addresses of active stations not checked since `checkedBefore` (never checked first).
QStringList DueUrls(TDMUser& db, const QDateTime& checkedBefore);
// One check's outcome: an answer resets the count, a failure adds one.
bool Record(TDMUser& db, const QString& url, bool answered, const QDateTime& when);
std::optional<StationHealthRow> ByUrl(TDMUser& db, const QString& url);
// Rows of addresses still in the library that failed their latest check.
QList<StationHealthRow> Failing(TDMUser& db);
bool RemoveOrphans(TDMUser& db);
} // namespace Store::Health
