#pragma once

#include "core/store/StoreRows.h"

#include <QList>

class TDMUser;

// The directory's country and language lists, cached locally.
namespace Store::Countries {
enum class Order { ByStations, ByName };
// Replaces every row in one transaction. An empty list leaves the table as it is (false).
bool Replace(TDMUser& db, const QList<CountryRow>& rows);
bool NeedUpdate(TDMUser& db); // true when the table is empty
QList<CountryRow> List(TDMUser& db, Order order);
} // namespace Store::Countries

namespace Store::Languages {
enum class Order { ByStations, ByName };
bool Replace(TDMUser& db, const QList<LanguageRow>& rows);
bool NeedUpdate(TDMUser& db);
// Languages with more than one station.
QList<LanguageRow> List(TDMUser& db, Order order);
} // namespace Store::Languages

// Failed station-picture downloads: one row per station, updated on every attempt.
namespace Store::StationImages {
bool SaveResult(TDMUser& db, const QString& stationUuid, const QString& url, int lastResult);
} // namespace Store::StationImages
