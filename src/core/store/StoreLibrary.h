#pragma once

#include "core/store/StoreRows.h"

#include <QList>
#include <optional>

class TDMUser;

// The listener's categories and stations. Positions are renumbered 10, 20, 30, ... in list
// order; a new item gets 1 so it sorts first until the next renumbering.
namespace Store::Categories {
QList<CategoryRow> ByListPos(TDMUser& db);     // the category bar, the editor, exports
QList<CategoryRow> InStoredOrder(TDMUser& db); // the "Move to" menu
std::optional<CategoryRow> ById(TDMUser& db, qint64 id);
std::optional<qint64> Insert(TDMUser& db, const QString& name, qint64 listPos, bool custom);
bool Rename(TDMUser& db, qint64 id, const QString& name);
bool UpdatePositions(TDMUser& db, const QList<qint64>& idsInOrder);
// The category and all its stations, in one transaction: both go or neither.
bool DeleteWithStations(TDMUser& db, qint64 id);
// A new category holding the given stations (their category is set here), in one transaction:
// the category and every station, or nothing. The key of the new category.
std::optional<qint64> InsertWithStations(TDMUser& db, const QString& name, qint64 listPos,
                                         const QList<StationRow>& stations);
} // namespace Store::Categories

namespace Store::Stations {
enum class Which { ActiveOnly, All };
// A category's stations in LIST_POS order (ties by ID_STATION); category 0 means "no category"
// (0 or NULL). `offset` and `limit` read one page of them; limit -1: all from offset on.
QList<StationRow> ByCategory(TDMUser& db, qint64 categoryId, Which which = Which::ActiveOnly,
                             int offset = 0, int limit = -1);
std::optional<StationRow> ByUuid(TDMUser& db, const QString& uuid);
bool ExistsInCategory(TDMUser& db, const QString& uuid, qint64 categoryId);
std::optional<qint64> Insert(TDMUser& db, const StationRow& row);
// Many rows in one transaction (wizard, import); false and nothing stored when one fails.
bool InsertMany(TDMUser& db, const QList<StationRow>& rows);
bool UpdatePositions(TDMUser& db, const QList<qint64>& idsInOrder);
bool MoveToCategory(TDMUser& db, qint64 stationId, qint64 categoryId);
bool Delete(TDMUser& db, qint64 stationId);
} // namespace Store::Stations

namespace Store {
// What the radio screen shows first: the categories in bar order and the active stations of
// the first one, and the count of favourite songs on its badge, read together so that a worker
// can read them before the screen asks.
struct FirstLibraryView {
    QList<CategoryRow> categories;
    QList<StationRow> firstStations; // at most the first `stationRows`
    qint64 favouriteSongs = -1;      // -1 when it could not be read
};
FirstLibraryView ReadFirstLibraryView(TDMUser& db, int stationRows = -1);
} // namespace Store
