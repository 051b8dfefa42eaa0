/*
 * Holds the statements that create the store's tables and indexes. Each function builds its
 * TableDef on the first call and returns a reference to that one static object, which stays valid
 * until the program ends. The table statements have no IF NOT EXISTS and fail on a table that is
 * already there, so they are meant for a missing table; the index statements can be repeated. An
 * index statement needs its table to exist first. Two indexes stand outside the TableDefs as
 * separate strings and have to be run on their own.
 */
#include "core/store/StoreSchema.h"

namespace Store {

// ID_CATEGORY is a plain nullable number without a reference to CATEGORIES, so the code that
// deletes a category must also delete its stations. SQLite does not enforce the declared text
// lengths: a name longer than 48 characters is stored whole. The index for this table is
// kStationOrderIndexSql, hence the nullptr.
const TableDef& StationsTable() {
    static const TableDef def{"STATIONS", "QryStationsCreate",
                              "CREATE TABLE STATIONS (\n"
                              "  ID_STATION INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                              "  ID_CATEGORY INTEGER,\n"
                              "  LIST_POS INTEGER,\n"
                              "  UUID CHAR (36),\n"
                              "  ACTIVE INTEGER,\n"
                              "  CUSTOM INTEGER,\n"
                              "  LAST_USED DATETIME,\n"
                              "  STATIONNAME VARCHAR (48),\n"
                              "  URL_STREAM VARCHAR (255),\n"
                              "  URL_HOMEPAGE VARCHAR (255),\n"
                              "  URL_FAVICON VARCHAR (255),\n"
                              "  TAGS VARCHAR (100),\n"
                              "  ICON_FILE VARCHAR (128),\n"
                              "  LANGUAGE VARCHAR (64),\n"
                              "  LANGUAGE_CODES VARCHAR (32),\n"
                              "  COUNTRY VARCHAR (64),\n"
                              "  COUNTRY_CODE CHAR (2),\n"
                              "  STATE VARCHAR (32),\n"
                              "  GEO_LAT VARCHAR (16),\n"
                              "  GEO_LONG VARCHAR (16)\n"
                              ")",
                              nullptr, true};
    return def;
}

// The index is not unique, so the schema itself accepts several rows for one STATIONUUID. Keeping
// one row per station is up to the code that writes here.
const TableDef& StationsImagesTable() {
    static const TableDef def{
        "STATIONS_IMAGES", "QryStationsImagesCreate",
        "CREATE TABLE STATIONS_IMAGES (\n"
        "  ID_STATIONIMAGE INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  STATIONUUID CHAR (36),\n"
        "  URL VARCHAR (512),\n"
        "  LASTRESULT INTEGER,\n"
        "  LASTDOWNLOAD DATETIME\n"
        ")",
        "CREATE INDEX IF NOT EXISTS StationIdx ON STATIONS_IMAGES (STATIONUUID, LASTDOWNLOAD)",
        true};
    return def;
}

// DATEPLAY holds text. The DATETIME type gives the column numeric affinity, but a value such as
// "2024-05-03 12:00:00.000" is no number, so SQLite keeps and compares it as text. DateIdx begins
// with the primary key, so its UNIQUE adds no rule: two rows may carry the same DATEPLAY.
const TableDef& HistoryTable() {
    static const TableDef def{
        "RADIO_HISTORY", "QryHistoryCreate",
        "CREATE TABLE RADIO_HISTORY (\n"
        "  ID_SONGHISTORY INTEGER PRIMARY KEY ASC AUTOINCREMENT,\n"
        "  DATEPLAY DATETIME,\n"
        "  SONGTITLE VARCHAR (64),\n"
        "  SONGYEAR CHAR (4),\n"
        "  STATIONUUID CHAR (36),\n"
        "  STATIONNAME VARCHAR (32)\n"
        ")",
        "CREATE UNIQUE INDEX IF NOT EXISTS DateIdx ON RADIO_HISTORY (ID_SONGHISTORY, DATEPLAY)",
        true};
    return def;
}

// Serves History::Recent, which can walk it backwards from the newest row and stop at its limit,
// as well as the date condition in History::Prune. The extern declaration in the header makes the
// name visible to other source files; a const at namespace scope would otherwise stay local to
// this one.
const char* const kHistoryDateIndexSql =
    "CREATE INDEX IF NOT EXISTS HistoryDateIdx ON RADIO_HISTORY (DATEPLAY)";

// The category comes first because the list query fixes it with an equality; its entries then
// already lie in LIST_POS order. SQLite ends each index entry with the row's key, which here is
// ID_STATION, so ties come out in the requested order too.
const char* const kStationOrderIndexSql =
    "CREATE INDEX IF NOT EXISTS StationOrderIdx ON STATIONS (ID_CATEGORY, LIST_POS)";

// AUTOINCREMENT keeps SQLite from reusing the key of a deleted row. This matters here because the
// key also names the cover file: a new song cannot come upon the name of a removed one.
// Favourites::Insert leaves ID_FAVCAT and THUMBNAIL out, so they are NULL in its rows. FavSongIdx
// starts with the key and therefore does not prevent the same title from being stored twice.
const TableDef& FavSongsTable() {
    static const TableDef def{"FAV_SONGS", "QryFavSongsCreate",
                              "CREATE TABLE FAV_SONGS (\n"
                              "  ID_FAVSONG INTEGER PRIMARY KEY ASC AUTOINCREMENT,\n"
                              "  ID_FAVCAT INTEGER,\n"
                              "  DATEPLAY DATETIME,\n"
                              "  SONGTITLE VARCHAR (64),\n"
                              "  STATIONNAME VARCHAR (32),\n"
                              "  STATIONUUID CHAR (36),\n"
                              "  CATEGORYNAME CHAR (20),\n"
                              "  YEAR CHAR (4),\n"
                              "  THUMBNAIL CHAR(36)\n"
                              ")",
                              "CREATE UNIQUE INDEX IF NOT EXISTS FavSongIdx ON FAV_SONGS "
                              "(ID_FAVSONG, DATEPLAY, SONGTITLE)",
                              true};
    return def;
}

// The one table with errorLevel false, so a failed create is not logged as an error line.
const TableDef& CategoriesTable() {
    static const TableDef def{"CATEGORIES", "QryCatCreate",
                              "CREATE TABLE CATEGORIES (\n"
                              "  ID_CAT INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                              "  CATNAME VARCHAR (20),\n"
                              "  CUSTOM INTEGER,\n"
                              "  LIST_POS INTEGER\n"
                              ")",
                              nullptr, false};
    return def;
}

// No key is declared, so the table would accept the same country twice. Its content is replaced as
// a whole, not updated row by row.
const TableDef& CountriesTable() {
    static const TableDef def{"COUNTRIES", "QryCountriesCreate",
                              "CREATE TABLE COUNTRIES (\n"
                              "  CountryName VARCHAR (40),\n"
                              "  CountryShort CHAR (2),\n"
                              "  CountryStations INTEGER\n"
                              ")",
                              nullptr, true};
    return def;
}

// Like COUNTRIES, this has no declared key, and duplicates are not refused.
const TableDef& LanguagesTable() {
    static const TableDef def{"LANGUAGES", "QryLanguagesCreate",
                              "CREATE TABLE LANGUAGES (\n"
                              "  LanguageName VARCHAR (32),\n"
                              "  LanguageCode VARCHAR (2),\n"
                              "  LanguageStations INTEGER\n"
                              ")",
                              nullptr, true};
    return def;
}

// The stream address itself is the primary key, so a second insert for the same address fails and
// a repeated check has to update or replace the row. SQLite indexes such a key by itself, which is
// why no index statement is given.
const TableDef& StationHealthTable() {
    static const TableDef def{"STATION_HEALTH", "QryStationHealthCreate",
                              "CREATE TABLE STATION_HEALTH (\n"
                              "  URL_STREAM VARCHAR (255) PRIMARY KEY,\n"
                              "  FAILURES INTEGER,\n"
                              "  FIRST_FAILURE DATETIME,\n"
                              "  LAST_CHECK DATETIME,\n"
                              "  LAST_OK DATETIME\n"
                              ")",
                              nullptr, true};
    return def;
}

} // namespace Store
