#pragma once

#include "core/store/StoreRows.h"
#include "core/store/WriteFault.h"

#include <QList>
#include <optional>

class TDMUser;

// The song history: one row per song title heard, kept for seven days.
namespace Store::History {
// Appends a row dated "now" (the store's clock). fault (when given) says why it was not written.
bool Append(TDMUser& db, const QString& songTitle, const QString& songYear,
            const QString& stationUuid, const QString& stationName, WriteFault* fault = nullptr);
// The station of `stationUuid` got a name: its history rows and its favourites carry it, both or
// neither.
bool RenameStation(TDMUser& db, const QString& stationUuid, const QString& stationName);
// Removes rows dated before the UTC calendar date seven days back; that date itself stays.
bool Prune(TDMUser& db);
// At most 199 rows, newest first, dated no earlier than the UTC date two days back.
QList<HistoryRow> Recent(TDMUser& db);
// Its statement: the date from which on, and the row limit.
extern const char* const kRecentSql;
bool Delete(TDMUser& db, qint64 id);
// Every history row; the favourites are another table and stay.
bool Clear(TDMUser& db);
} // namespace Store::History

namespace Store::Favourites {
// DATEPLAY = now when unset. fault (when given) says why the row was not written.
std::optional<qint64> Insert(TDMUser& db, const FavSongRow& row, WriteFault* fault = nullptr);
bool ExistsTitle(TDMUser& db, const QString& songTitle);
// Rows with exactly this title; -1 when it cannot be read.
qint64 CountTitle(TDMUser& db, const QString& songTitle);
QList<FavSongRow> NewestFirst(TDMUser& db);
qint64 Count(TDMUser& db); // -1 when it cannot be read
bool Delete(TDMUser& db, qint64 id);
bool Clear(TDMUser& db);
} // namespace Store::Favourites
