#pragma once

#include <QString>
#include <QStringList>

namespace Store {

// One table of User.sdb as its create statement makes it. Other programs and older versions
// read this file, so names, declared types, column order and indexes never change.
struct TableDef {
    const char* table;       // name as stored in sqlite_master, upper case
    const char* creatorName; // the statement's name in log lines ("QryStationsCreate")
    const char* createSql;   // CREATE TABLE ...
    const char* indexSql;    // CREATE [UNIQUE] INDEX ..., or nullptr
    bool errorLevel;         // a failed create is logged as an error ("$") line
};

const TableDef& StationsTable();
const TableDef& StationsImagesTable();
const TableDef& HistoryTable();
const TableDef& FavSongsTable();
const TableDef& CategoriesTable();
const TableDef& CountriesTable();
const TableDef& LanguagesTable();
// Whether the library's stations answer, one row per stream address (not per station row,
// so an address kept in two categories is checked once).
const TableDef& StationHealthTable();
// An index beside the file format: the history screen reads the newest rows by DATEPLAY, which
// DateIdx (ID_SONGHISTORY first) cannot serve. SQLite versions that never made it read the file
// as before; it is added to older files when they are opened.
extern const char* const kHistoryDateIndexSql;
// Likewise for the station list, read a page at a time in LIST_POS order within its category.
extern const char* const kStationOrderIndexSql;

} // namespace Store
