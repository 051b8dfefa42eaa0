/*
 * Stores and reads back the cached country and language lists, and records the last download
 * result for a station's picture. Both lists share one path: the public functions turn their own
 * row type into ListRow and hand it to ReplaceList together with the ListTable that names the
 * table and its columns. Writes here run inside TDMUser::Write, which commits or rolls back the
 * whole step; reads go through TDMUser::Read and ReadValue. NeedUpdate looks at the stored rows,
 * so a table just recreated at connect reports true until it is filled.
 */
#include "core/store/StoreLists.h"

#include "core/log/VyrDebug.h"
#include "core/store/TDMUser.h"

#include <QSqlQuery>

namespace Store {
namespace {

// Same sender text as in TDMUser.cpp, so the store's log lines carry one sender.
const LogSender kSender{"TDMUser"};

// SQL cannot bind a table or column name, so these go into the statements as plain text. They must
// stay constants and match the create statements in StoreSchema.cpp.
struct ListTable {
    const char* table;
    const char* nameColumn;
    const char* codeColumn;
    const char* countColumn;
    const char* notAdded; // log title of a row that cannot be stored
};

const ListTable kCountries{"COUNTRIES", "CountryName", "CountryShort", "CountryStations",
                           "Country not added : "};
const ListTable kLanguages{"LANGUAGES", "LanguageName", "LanguageCode", "LanguageStations",
                           "Language not added : "};

// Common form of CountryRow and LanguageRow, which lets one ReplaceList serve both tables.
struct ListRow {
    QString name;
    QString code;
    qint64 stations;
};

// Delete and insert in one transaction, so readers see the old list or the new one, never
// none. A row that cannot be stored is skipped and logged.
bool ReplaceList(TDMUser& db, const ListTable& t, const QList<ListRow>& rows) {
    if (rows.isEmpty())
        return false;
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                               .arg(QLatin1String(t.table), QLatin1String(t.nameColumn),
                                    QLatin1String(t.codeColumn), QLatin1String(t.countColumn));
    return db.Write(QStringLiteral("Replace ") + QLatin1String(t.table), [&](StoreTx& tx) {
        if (!tx.Exec(QStringLiteral("DELETE from ") + QLatin1String(t.table)))
            return false;
        // Set after the DELETE, so that one is still logged, and before the copies below, which
        // inherit it. Quiet drops the line for each stored row; StoreTx::Run logs failures
        // regardless.
        tx.SetQuiet(true);
        LogPair(kSender, QStringLiteral("Insert into ") + QLatin1String(t.table),
                QStringLiteral("%1 rows").arg(rows.size()));
        for (const ListRow& row : rows) {
            // The copy takes this row's error and tx stays free of it. With tx used directly, one
            // bad row would leave its LastError set and Write would roll back the whole list.
            StoreTx rowTx = tx;
            // Codes are stored in upper case ("de" becomes "DE"), and GetCountryNameByCode
            // compares them exactly.
            if (!rowTx.Exec(insert, {row.name, row.code.toUpper(), row.stations}))
                LogValue(kSender, QLatin1String(t.notAdded),
                         row.name + QStringLiteral(" - ") + row.code + QLatin1Char(' ') +
                             rowTx.LastError());
        }
        return true;
    });
}

bool NeedUpdate(TDMUser& db, const ListTable& t) {
    const auto count =
        db.ReadValue(QStringLiteral("NeedUpdate"),
                     QStringLiteral("SELECT Count(*) as Cnt from ") + QLatin1String(t.table));
    // A failed read gives no value and counts as "no update needed", the same answer as for a
    // filled table.
    return count && count->toLongLong() == 0;
}

} // namespace

namespace Countries {

bool Replace(TDMUser& db, const QList<CountryRow>& rows) {
    QList<ListRow> list;
    list.reserve(rows.size());
    for (const CountryRow& r : rows)
        list.append({r.name, r.shortCode, r.stations});
    return ReplaceList(db, kCountries, list);
}

bool NeedUpdate(TDMUser& db) {
    return Store::NeedUpdate(db, kCountries);
}

// DISTINCT covers all three columns in spite of the brackets, so a name stored with two codes
// comes back twice. A failed read gives an empty or shortened list.
QList<CountryRow> List(TDMUser& db, Order order) {
    QList<CountryRow> rows;
    db.Read(
        QStringLiteral("Countries.List"),
        QStringLiteral("SELECT Distinct(CountryName), CountryShort, CountryStations from "
                       "COUNTRIES order by ") +
            (order == Order::ByStations ? QStringLiteral("CountryStations DESC")
                                        : QStringLiteral("CountryName ASC")),
        {}, [&](const QSqlQuery& q) {
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
        });
    return rows;
}

} // namespace Countries

namespace Languages {

bool Replace(TDMUser& db, const QList<LanguageRow>& rows) {
    QList<ListRow> list;
    list.reserve(rows.size());
    for (const LanguageRow& r : rows)
        list.append({r.name, r.code, r.stations});
    return ReplaceList(db, kLanguages, list);
}

bool NeedUpdate(TDMUser& db) {
    return Store::NeedUpdate(db, kLanguages);
}

// The station filter works on reading only: Replace also stores languages with a single station,
// and NeedUpdate counts them.
QList<LanguageRow> List(TDMUser& db, Order order) {
    QList<LanguageRow> rows;
    db.Read(
        QStringLiteral("Languages.List"),
        QStringLiteral("SELECT LanguageName, LanguageCode, LanguageStations from LANGUAGES "
                       "where LanguageStations > 1 order by ") +
            (order == Order::ByStations ? QStringLiteral("LanguageStations DESC")
                                        : QStringLiteral("LanguageName ASC")),
        {}, [&](const QSqlQuery& q) {
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toLongLong()});
        });
    return rows;
}

} // namespace Languages

namespace StationImages {

// Updates the station's row with the lowest id, or inserts one when there is none. The index on
// STATIONUUID is not unique, so this update-then-insert inside one transaction is what holds a
// station to one row.
bool SaveResult(TDMUser& db, const QString& stationUuid, const QString& url, int lastResult) {
    const QString now = DateTimeToDb(db.Now());
    return db.Write(QStringLiteral("Slot.SaveResult"), [&](StoreTx& tx) {
        if (!tx.Exec(QStringLiteral("UPDATE STATIONS_IMAGES SET URL = ?, LASTRESULT = ?, "
                                    "LASTDOWNLOAD = ? WHERE ID_STATIONIMAGE = (SELECT "
                                    "min(ID_STATIONIMAGE) FROM STATIONS_IMAGES WHERE STATIONUUID "
                                    "= ?)"),
                     {url, lastResult, now, stationUuid}))
            return false;
        // For an unknown station min() gives NULL, which equals no id, so the UPDATE succeeds with
        // 0 rows and the INSERT follows.
        if (tx.RowsAffected() > 0)
            return true;
        return tx.Exec(QStringLiteral("INSERT INTO STATIONS_IMAGES (STATIONUUID, URL, LASTRESULT, "
                                      "LASTDOWNLOAD) VALUES (?, ?, ?, ?)"),
                       {stationUuid, url, lastResult, now});
    });
}

} // namespace StationImages
} // namespace Store
