/*
 * Stores the songs heard in RADIO_HISTORY and the songs kept by the listener in FAV_SONGS. Play
 * times are written as fixed-width local-time text by DateTimeToDb, so comparing or sorting the
 * text follows the clock time. History::Prune and History::Recent compare that text with a bare
 * UTC date from UtcDateDaysBack. Each change is one db.Write transaction, while the reads copy
 * their rows into a list. RenameStation is the one function here that touches both tables.
 */
#include "core/store/StoreSongs.h"

#include "core/store/TDMUser.h"

#include <QSqlQuery>

namespace Store {
namespace {
// Should stay larger than kRecentDays, or Prune would remove rows that Recent still wants to show.
constexpr int kHistoryKeepDays = 7;
constexpr int kRecentDays = 2;
constexpr int kRecentLimit = 199;
} // namespace

namespace History {

// The time comes from db.Now() and not from the system directly, so rows are dated by the same
// clock that Prune and Recent count back from.
bool Append(TDMUser& db, const QString& songTitle, const QString& songYear,
            const QString& stationUuid, const QString& stationName, WriteFault* fault) {
    return db.Write(
        QStringLiteral("History.Append"),
        [&](StoreTx& tx) {
            return tx.Exec(
                QStringLiteral("INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE, SONGYEAR, "
                               "STATIONUUID, STATIONNAME) VALUES (?, ?, ?, ?, ?)"),
                {DateTimeToDb(db.Now()), songTitle, songYear, stationUuid, stationName});
        },
        fault);
}

bool RenameStation(TDMUser& db, const QString& stationUuid, const QString& stationName) {
    return db.Write(QStringLiteral("Songs.RenameStation"), [&](StoreTx& tx) {
        // The second update runs only when the first succeeded, and a failure of either fails the
        // body. The rows are found by station UUID, so all of a station's older rows take the new
        // name as well.
        return tx.Exec(QStringLiteral("UPDATE RADIO_HISTORY SET STATIONNAME = ? WHERE "
                                      "STATIONUUID = ?"),
                       {stationName, stationUuid}) &&
               tx.Exec(QStringLiteral("UPDATE FAV_SONGS SET STATIONNAME = ? WHERE STATIONUUID = ?"),
                       {stationName, stationUuid});
    });
}

bool Prune(TDMUser& db) {
    return db.Write(QStringLiteral("History.Prune"), [&](StoreTx& tx) {
        // A bare date is shorter than any stored time of that day and so sorts before it. If the
        // UTC date is 2024-05-10, the limit is "2024-05-03": "2024-05-02 23:59:59.999" is deleted
        // and "2024-05-03 00:00:00.000" stays, in spite of the <=.
        return tx.Exec(QStringLiteral("DELETE FROM RADIO_HISTORY where DATEPLAY <= ?"),
                       {UtcDateDaysBack(db.Now(), kHistoryKeepDays)});
    });
}

// With a bare date as the first value, >= takes in that whole day, since "2024-05-08 00:00:00.000"
// sorts after "2024-05-08". The column order is the member order of HistoryRow.
const char* const kRecentSql =
    "SELECT ID_SONGHISTORY, DATEPLAY, SONGTITLE, SONGYEAR, STATIONUUID, STATIONNAME FROM "
    "RADIO_HISTORY WHERE DATEPLAY >= ? ORDER BY DATEPLAY desc LIMIT ?";

QList<HistoryRow> Recent(TDMUser& db) {
    QList<HistoryRow> rows;
    db.Read(QStringLiteral("History.Recent"), QString::fromLatin1(kRecentSql),
            {UtcDateDaysBack(db.Now(), kRecentDays), kRecentLimit}, [&](const QSqlQuery& q) {
                // The row is filled by position, and four of its members are texts, so a changed
                // column order would still compile and put values into the wrong fields. A
                // DATEPLAY that cannot be parsed gives an invalid QDateTime, but the row stays in
                // the list.
                rows.append({q.value(0).toLongLong(), DateTimeFromDb(q.value(1)),
                             q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                             q.value(5).toString()});
            });
    return rows;
}

bool Delete(TDMUser& db, qint64 id) {
    return db.Write(QStringLiteral("History.Delete"), [&](StoreTx& tx) {
        return tx.Exec(QStringLiteral("DELETE from RADIO_HISTORY where ID_SONGHISTORY = ?"), {id});
    });
}

bool Clear(TDMUser& db) {
    return db.Write(QStringLiteral("History.Clear"), [&](StoreTx& tx) {
        return tx.Exec(QStringLiteral("DELETE from RADIO_HISTORY"));
    });
}

} // namespace History

namespace Favourites {

// row.id is ignored, as SQLite assigns the key. The title is not checked for duplicates here; a
// caller who wants each title once asks ExistsTitle first.
std::optional<qint64> Insert(TDMUser& db, const FavSongRow& row, WriteFault* fault) {
    std::optional<qint64> id;
    const QDateTime when = row.datePlay.isValid() ? row.datePlay : db.Now();
    const bool ok = db.Write(
        QStringLiteral("Favourites.Insert"),
        [&](StoreTx& tx) {
            id = tx.Insert(
                QStringLiteral("INSERT INTO FAV_SONGS (DATEPLAY, SONGTITLE, STATIONNAME, "
                               "STATIONUUID, CATEGORYNAME, YEAR) VALUES (?, ?, ?, ?, ?, ?)"),
                {DateTimeToDb(when), row.songTitle, row.stationName, row.stationUuid,
                 row.categoryName, row.year});
            return id.has_value();
        },
        fault);
    // The key is already set when Write finishes, so it counts only together with a successful
    // Write.
    return ok ? id : std::nullopt;
}

// The comparison is exact and case-sensitive, SQLite's default for text. A failed read also gives
// false, so a caller who must tell the two apart uses CountTitle, which returns -1 then.
bool ExistsTitle(TDMUser& db, const QString& songTitle) {
    return db
        .ReadValue(QStringLiteral("Favourites.ExistsTitle"),
                   QStringLiteral("select ID_FAVSONG from FAV_SONGS where SONGTITLE = ?"),
                   {songTitle})
        .has_value();
}

qint64 CountTitle(TDMUser& db, const QString& songTitle) {
    const auto value = db.ReadValue(
        QStringLiteral("Favourites.CountTitle"),
        QStringLiteral("select count(*) from FAV_SONGS where SONGTITLE = ?"), {songTitle});
    return value ? value->toLongLong() : -1;
}

QList<FavSongRow> NewestFirst(TDMUser& db) {
    QList<FavSongRow> rows;
    db.Read(QStringLiteral("Favourites.NewestFirst"),
            QStringLiteral("SELECT ID_FAVSONG, DATEPLAY, SONGTITLE, STATIONNAME, STATIONUUID, "
                           "CATEGORYNAME, YEAR FROM FAV_SONGS ORDER BY DATEPLAY desc"),
            {}, [&](const QSqlQuery& q) {
                // FavSongRow has the station name before the UUID, the reverse of HistoryRow. The
                // select follows that order, and the compiler would not notice a swap of the two
                // texts.
                rows.append({q.value(0).toLongLong(), DateTimeFromDb(q.value(1)),
                             q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                             q.value(5).toString(), q.value(6).toString()});
            });
    return rows;
}

// ReadFirstLibraryView passes this on unchanged, so the -1 of a failed read reaches the view as
// its "could not be read" mark and stays distinct from 0.
qint64 Count(TDMUser& db) {
    const auto value = db.ReadValue(QStringLiteral("Favourites.Count"),
                                    QStringLiteral("select count(*) from FAV_SONGS"));
    return value ? value->toLongLong() : -1;
}

bool Delete(TDMUser& db, qint64 id) {
    return db.Write(QStringLiteral("Favourites.Delete"), [&](StoreTx& tx) {
        return tx.Exec(QStringLiteral("DELETE from FAV_SONGS where ID_FAVSONG = ?"), {id});
    });
}

// The numbering continues after the old keys even though the table is empty, because the key is
// declared AUTOINCREMENT.
bool Clear(TDMUser& db) {
    return db.Write(QStringLiteral("Favourites.Clear"),
                    [&](StoreTx& tx) { return tx.Exec(QStringLiteral("DELETE from FAV_SONGS")); });
}

} // namespace Favourites
} // namespace Store
