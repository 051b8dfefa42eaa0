/*
 * Keeps the result of stream checks per address in STATION_HEALTH. A round asks DueUrls which
 * addresses to check and passes each outcome to Record; ByUrl and Failing read the results back
 * through ReadRows. Times are written and compared in the form DateTimeToDb gives, so the bound in
 * DueUrls and the stored LAST_CHECK match.
 */
#include "core/store/StoreHealth.h"

#include "core/store/TDMUser.h"

#include <QSqlQuery>

namespace Store::Health {
namespace {

// RowFrom reads these by index, so both must keep the same order.
const QString kColumns =
    QStringLiteral("h.URL_STREAM, h.FAILURES, h.FIRST_FAILURE, h.LAST_CHECK, h.LAST_OK");

StationHealthRow RowFrom(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toInt(), DateTimeFromDb(q.value(2)),
            DateTimeFromDb(q.value(3)), DateTimeFromDb(q.value(4))};
}

// where is appended after AND, and params fills its placeholders. The IN test gives one row per
// address even when several stations share it, which a plain join would repeat.
QList<StationHealthRow> ReadRows(TDMUser& db, const QString& title, const QString& where,
                                 const QVariantList& params) {
    QList<StationHealthRow> rows;
    db.Read(title,
            QStringLiteral("SELECT ") + kColumns +
                QStringLiteral(" FROM STATION_HEALTH h WHERE h.URL_STREAM IN (SELECT URL_STREAM "
                               "FROM STATIONS) AND ") +
                where,
            params, [&](const QSqlQuery& q) { rows.append(RowFrom(q)); });
    return rows;
}

} // namespace

QStringList DueUrls(TDMUser& db, const QDateTime& checkedBefore) {
    QStringList urls;
    db.Read(QStringLiteral("Health.DueUrls"),
            QStringLiteral("SELECT s.URL_STREAM, max(h.LAST_CHECK) FROM STATIONS s "
                           "LEFT JOIN STATION_HEALTH h ON h.URL_STREAM = s.URL_STREAM "
                           "WHERE s.ACTIVE = 1 AND s.URL_STREAM <> '' "
                           "AND (h.LAST_CHECK IS NULL OR h.LAST_CHECK < ?) "
                           "GROUP BY s.URL_STREAM ORDER BY max(h.LAST_CHECK), s.URL_STREAM"),
            {DateTimeToDb(checkedBefore)},
            [&](const QSqlQuery& q) { urls.append(q.value(0).toString()); });
    return urls;
}

bool Record(TDMUser& db, const QString& url, bool answered, const QDateTime& when) {
    const QString at = DateTimeToDb(when);
    return db.Write(QStringLiteral("Health.Record"), [&](StoreTx& tx) {
        tx.SetQuiet(true); // one line per station and day would crowd the log
        // The upsert relies on URL_STREAM being unique; excluded is the row that the INSERT tried
        // to add.
        if (answered)
            return tx.Exec(QStringLiteral("INSERT INTO STATION_HEALTH (URL_STREAM, FAILURES, "
                                          "FIRST_FAILURE, LAST_CHECK, LAST_OK) VALUES (?, 0, "
                                          "NULL, ?, ?) ON CONFLICT (URL_STREAM) DO UPDATE SET "
                                          "FAILURES = 0, FIRST_FAILURE = NULL, "
                                          "LAST_CHECK = excluded.LAST_CHECK, "
                                          "LAST_OK = excluded.LAST_OK"),
                           {url, at, at});
        // FIRST_FAILURE keeps its value while the run lasts, and LAST_OK is left out of the update
        // so the last success survives. Failures on Monday and Tuesday give FAILURES 2 with
        // FIRST_FAILURE Monday; an answer on Wednesday sets 0 and NULL. A NULL count is taken as
        // 0, since NULL + 1 would stay NULL.
        return tx.Exec(QStringLiteral("INSERT INTO STATION_HEALTH (URL_STREAM, FAILURES, "
                                      "FIRST_FAILURE, LAST_CHECK, LAST_OK) VALUES (?, 1, ?, ?, "
                                      "NULL) ON CONFLICT (URL_STREAM) DO UPDATE SET "
                                      "FAILURES = coalesce(FAILURES, 0) + 1, "
                                      "FIRST_FAILURE = coalesce(FIRST_FAILURE, "
                                      "excluded.FIRST_FAILURE), "
                                      "LAST_CHECK = excluded.LAST_CHECK"),
                       {url, at, at});
    });
}

std::optional<StationHealthRow> ByUrl(TDMUser& db, const QString& url) {
    const auto rows =
        ReadRows(db, QStringLiteral("Health.ByUrl"), QStringLiteral("h.URL_STREAM = ?"), {url});
    // Also the result for an address that has a health row but no station any more.
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QList<StationHealthRow> Failing(TDMUser& db) {
    return ReadRows(db, QStringLiteral("Health.Failing"), QStringLiteral("h.FAILURES > 0"), {});
}

bool RemoveOrphans(TDMUser& db) {
    return db.Write(QStringLiteral("Health.RemoveOrphans"), [](StoreTx& tx) {
        // Without the IS NOT NULL filter, one station with a NULL address would make NOT IN yield
        // NULL instead of true, and no row would be deleted.
        return tx.Exec(QStringLiteral("DELETE FROM STATION_HEALTH WHERE URL_STREAM NOT IN "
                                      "(SELECT URL_STREAM FROM STATIONS WHERE URL_STREAM IS "
                                      "NOT NULL)"));
    });
}

} // namespace Store::Health
