/*
 * Reads and writes the CATEGORIES and STATIONS tables through a TDMUser, turning result rows into
 * CategoryRow and StationRow values and row values back into bound parameters. The selects share
 * one column list per table and are mapped by column number, so a list and its mapper have to
 * change together. Changes run as a body passed to db.Write, and a body that returns false gives
 * up the whole transaction. Display order rests on LIST_POS, which both UpdatePositions functions
 * rewrite through one helper. ReadFirstLibraryView combines these reads with the favourites count.
 */
#include "core/store/StoreLibrary.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"

#include <QSqlQuery>

namespace Store {
namespace {

// The order matters: CategoryFrom picks the values by index, 0 for ID_CAT up to 3 for LIST_POS.
const QString kCategoryColumns = QStringLiteral("ID_CAT, CATNAME, CUSTOM, LIST_POS");

// CUSTOM counts as set only when it is exactly 1. NULL converts to 0 and so reads as false, which
// is what Insert relies on when it stores NULL for a category that is not custom.
CategoryRow CategoryFrom(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong() == 1,
            q.value(3).toLongLong()};
}

// The tail is appended directly after the table name, so it must begin with a space and bring its
// own where or order by. Its placeholders are filled from params in order.
QList<CategoryRow> ReadCategories(TDMUser& db, const QString& title, const QString& tail,
                                  const QVariantList& params = {}) {
    QList<CategoryRow> rows;
    db.Read(title, QStringLiteral("select ") + kCategoryColumns + " from CATEGORIES" + tail, params,
            [&](const QSqlQuery& q) { rows.append(CategoryFrom(q)); });
    return rows;
}

// ID_STATION has to stay first, because kStationInsert cuts it off by length. The other columns
// follow the order in which StationFrom reads them and StationValues writes them.
const QString kStationColumns = QStringLiteral(
    "ID_STATION, ID_CATEGORY, LIST_POS, UUID, ACTIVE, CUSTOM, LAST_USED, STATIONNAME, "
    "URL_STREAM, URL_HOMEPAGE, URL_FAVICON, TAGS, ICON_FILE, LANGUAGE, LANGUAGE_CODES, COUNTRY, "
    "COUNTRY_CODE, STATE, GEO_LAT, GEO_LONG");

// NULL columns come out as 0, false or an empty text. A station without a category therefore gets
// categoryId 0, whether the table holds 0 or NULL.
StationRow StationFrom(const QSqlQuery& q) {
    StationRow r;
    r.id = q.value(0).toLongLong();
    r.categoryId = q.value(1).toLongLong();
    r.listPos = q.value(2).toLongLong();
    r.uuid = q.value(3).toString();
    r.active = q.value(4).toLongLong() == 1;
    r.custom = q.value(5).toLongLong() == 1;
    r.lastUsed = q.value(6).toString();
    r.name = q.value(7).toString();
    r.urlStream = q.value(8).toString();
    r.urlHomepage = q.value(9).toString();
    r.urlFavicon = q.value(10).toString();
    r.tags = q.value(11).toString();
    r.iconFile = q.value(12).toString();
    r.language = q.value(13).toString();
    r.languageCodes = q.value(14).toString();
    r.country = q.value(15).toString();
    r.countryCode = q.value(16).toString();
    r.state = q.value(17).toString();
    r.geoLat = q.value(18).toString();
    r.geoLong = q.value(19).toString();
    return r;
}

// An empty text is stored as NULL, as the designer-made rows always were.
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// mid(12) drops "ID_STATION, " (10 letters, a comma and a space), so SQLite assigns the key and
// the id in a StationRow is ignored. The remaining 19 columns match the 19 placeholders.
// kStationColumns must be defined above this line, since constants in one source file are
// initialized from top to bottom.
const QString kStationInsert =
    QStringLiteral("INSERT INTO STATIONS (") + kStationColumns.mid(12) +
    QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Gives the 19 values in the column order of kStationInsert. A new column needs an entry here, a
// placeholder there and a line in StationFrom, all at the same position.
QVariantList StationValues(const StationRow& r) {
    return {r.categoryId,
            r.listPos,
            TextOrNull(r.uuid),
            r.active ? 1 : 0,
            r.custom ? 1 : QVariant(QMetaType(QMetaType::LongLong)),
            TextOrNull(r.lastUsed),
            TextOrNull(r.name),
            TextOrNull(r.urlStream),
            TextOrNull(r.urlHomepage),
            TextOrNull(r.urlFavicon),
            TextOrNull(r.tags),
            TextOrNull(r.iconFile),
            TextOrNull(r.language),
            TextOrNull(r.languageCodes),
            TextOrNull(r.country),
            TextOrNull(r.countryCode),
            TextOrNull(r.state),
            TextOrNull(r.geoLat),
            TextOrNull(r.geoLong)};
}

// The sql takes the position as its first placeholder and the key as its second. Rows whose key is
// not in ids keep their old position, so callers pass the complete list. With no ids, no statement
// runs and the body succeeds.
bool RenumberPositions(TDMUser& db, const QString& title, const QString& sql,
                       const QList<qint64>& ids) {
    return db.Write(title, [&](StoreTx& tx) {
        qint64 pos = 0;
        for (const qint64 id : ids)
            if (!tx.Exec(sql, {pos += 10, id}))
                return false;
        return true;
    });
}

} // namespace

namespace Categories {

QList<CategoryRow> ByListPos(TDMUser& db) {
    return ReadCategories(db, QStringLiteral("Categories.ByListPos"),
                          QStringLiteral(" order by LIST_POS"));
}

// There is no ORDER BY, so the rows come in whatever order SQLite walks the table and LIST_POS
// plays no part.
QList<CategoryRow> InStoredOrder(TDMUser& db) {
    return ReadCategories(db, QStringLiteral("Categories.InStoredOrder"), QString());
}

std::optional<CategoryRow> ById(TDMUser& db, qint64 id) {
    const auto rows = ReadCategories(db, QStringLiteral("Categories.ById"),
                                     QStringLiteral(" where ID_CAT = ?"), {id});
    return rows.isEmpty() ? std::nullopt : std::optional<CategoryRow>(rows.first());
}

std::optional<qint64> Insert(TDMUser& db, const QString& name, qint64 listPos, bool custom) {
    std::optional<qint64> id;
    // The key is set inside the body, before Write has finished. It is handed out only when Write
    // reports success as well, so a caller never gets the key of a category that was not kept.
    const bool ok = db.Write(QStringLiteral("CreateCategory"), [&](StoreTx& tx) {
        id = tx.Insert(
            QStringLiteral("INSERT INTO CATEGORIES (CATNAME, CUSTOM, LIST_POS) VALUES (?, ?, ?)"),
            {name, custom ? 1 : QVariant(QMetaType(QMetaType::LongLong)), listPos});
        return id.has_value();
    });
    return ok ? id : std::nullopt;
}

bool Rename(TDMUser& db, qint64 id, const QString& name) {
    return db.Write(QStringLiteral("Categories.Rename"), [&](StoreTx& tx) {
        return tx.Exec(QStringLiteral("update CATEGORIES set CATNAME = ? where ID_CAT = ?"),
                       {name, id});
    });
}

bool UpdatePositions(TDMUser& db, const QList<qint64>& idsInOrder) {
    return RenumberPositions(db, QStringLiteral("CatUpdatePos"),
                             QStringLiteral("update CATEGORIES SET LIST_POS = ? where ID_CAT = ?"),
                             idsInOrder);
}

bool DeleteWithStations(TDMUser& db, qint64 id) {
    return db.Write(QStringLiteral("Categories.DeleteWithStations"), [&](StoreTx& tx) {
        // The stations go first, and && skips the category delete when that fails. The schema
        // declares no foreign key, so nothing else would remove the stations of a deleted
        // category.
        return tx.Exec(QStringLiteral("delete from STATIONS where ID_CATEGORY = ?"), {id}) &&
               tx.Exec(QStringLiteral("delete from CATEGORIES where ID_CAT = ?"), {id});
    });
}

std::optional<qint64> InsertWithStations(TDMUser& db, const QString& name, qint64 listPos,
                                         const QList<StationRow>& stations) {
    std::optional<qint64> id;
    const bool ok = db.Write(QStringLiteral("Categories.InsertWithStations"), [&](StoreTx& tx) {
        id = tx.Insert(
            QStringLiteral("INSERT INTO CATEGORIES (CATNAME, CUSTOM, LIST_POS) VALUES (?, ?, ?)"),
            {name, QVariant(QMetaType(QMetaType::LongLong)), listPos});
        // Without the new key the stations would have no category to point to, so the body stops
        // before the first one.
        if (!id)
            return false;
        tx.SetQuiet(true);
        LogPair(LogSender{"TDMUser"}, QStringLiteral("Categories.InsertWithStations"),
                QStringLiteral("%1 stations").arg(stations.size()));
        // Each row is a copy, because its category is overwritten with the new key. Whatever
        // categoryId the caller's rows carry has no effect, and the caller's list stays unchanged.
        for (StationRow row : stations) {
            row.categoryId = *id;
            if (!tx.Insert(kStationInsert, StationValues(row)))
                return false;
        }
        return true;
    });
    return ok ? id : std::nullopt;
}

} // namespace Categories

namespace Stations {

// Puts the where clause and the parameter list together in step. For category 7 with offset 50 and
// limit 25 the values are {7, 25, 50}; for category 0 the clause has no placeholder and they are
// {25, 50}.
QList<StationRow> ByCategory(TDMUser& db, qint64 categoryId, Which which, int offset, int limit) {
    QString where = categoryId != 0 ? QStringLiteral("ID_CATEGORY = ?")
                                    : QStringLiteral("(ID_CATEGORY = 0 OR ID_CATEGORY IS NULL)");
    if (which == Which::ActiveOnly)
        where += QStringLiteral(" AND ACTIVE = 1");
    QVariantList params;
    if (categoryId != 0)
        params.append(categoryId);
    // LIMIT comes before OFFSET in the statement, so the values are added in that order. A
    // negative offset is read as 0.
    params << limit << qMax(0, offset);
    QList<StationRow> rows;
    db.Read(QStringLiteral("QryStation"),
            QStringLiteral("select ") + kStationColumns + " from STATIONS where " + where +
                " ORDER BY LIST_POS asc, ID_STATION asc LIMIT ? OFFSET ?",
            params, [&](const QSqlQuery& q) { rows.append(StationFrom(q)); });
    return rows;
}

std::optional<StationRow> ByUuid(TDMUser& db, const QString& uuid) {
    std::optional<StationRow> row;
    db.Read(QStringLiteral("Stations.ByUuid"),
            QStringLiteral("select ") + kStationColumns + " from STATIONS where UUID = ?", {uuid},
            [&](const QSqlQuery& q) {
                // UUID is not unique in the table, so several rows can match. The first one
                // delivered is kept, and without an ORDER BY its choice is left to SQLite.
                if (!row)
                    row = StationFrom(q);
            });
    return row;
}

bool ExistsInCategory(TDMUser& db, const QString& uuid, qint64 categoryId) {
    return db
        .ReadValue(QStringLiteral("Stations.ExistsInCategory"),
                   QStringLiteral("select ID_STATION from STATIONS where UUID = ? and "
                                  "ID_CATEGORY = ?"),
                   {uuid, categoryId})
        .has_value();
}

std::optional<qint64> Insert(TDMUser& db, const StationRow& row) {
    std::optional<qint64> id;
    if (!db.Write(QStringLiteral("Stations.Insert"), [&](StoreTx& tx) {
            id = tx.Insert(kStationInsert, StationValues(row));
            return id.has_value();
        }))
        return std::nullopt;
    return id;
}

// Unlike Categories::InsertWithStations, this keeps the categoryId of each row, so one call can
// fill several categories. An empty list succeeds without an insert.
bool InsertMany(TDMUser& db, const QList<StationRow>& rows) {
    return db.Write(QStringLiteral("Stations.InsertMany"), [&](StoreTx& tx) {
        tx.SetQuiet(true);
        LogPair(LogSender{"TDMUser"}, QStringLiteral("Stations.InsertMany"),
                QStringLiteral("%1 rows").arg(rows.size()));
        for (const StationRow& row : rows)
            if (!tx.Insert(kStationInsert, StationValues(row)))
                return false;
        return true;
    });
}

bool UpdatePositions(TDMUser& db, const QList<qint64>& idsInOrder) {
    return RenumberPositions(
        db, QStringLiteral("UpdateStationPos"),
        QStringLiteral("update STATIONS SET LIST_POS = ? where ID_STATION = ?"), idsInOrder);
}

// Position 1 lies below the 10 that renumbering gives to the first item, so the station appears at
// the top of its new category until UpdatePositions runs there.
bool MoveToCategory(TDMUser& db, qint64 stationId, qint64 categoryId) {
    return db.Write(QStringLiteral("MenuMoveClick"), [&](StoreTx& tx) {
        return tx.Exec(
            QStringLiteral(
                "update STATIONS set ID_CATEGORY = ?, LIST_POS = 1 where ID_STATION = ?"),
            {categoryId, stationId});
    });
}

bool Delete(TDMUser& db, qint64 stationId) {
    return db.Write(QStringLiteral("Stations.Delete"), [&](StoreTx& tx) {
        return tx.Exec(QStringLiteral("delete from STATIONS where ID_STATION = ?"), {stationId});
    });
}

} // namespace Stations

// The categories have to be read first, since the first of them decides which stations are
// fetched. With no categories the station list stays empty and no station query runs, but the
// favourites are still counted.
FirstLibraryView ReadFirstLibraryView(TDMUser& db, int stationRows) {
    FirstLibraryView view;
    view.categories = Categories::ByListPos(db);
    if (!view.categories.isEmpty())
        view.firstStations = Stations::ByCategory(db, view.categories.first().id,
                                                  Stations::Which::ActiveOnly, 0, stationRows);
    view.favouriteSongs = Favourites::Count(db);
    return view;
}

} // namespace Store
