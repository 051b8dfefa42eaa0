#include "StoreFixture.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSchema.h"
#include "core/store/StoreSongs.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

struct Column {
    const char* name;
    const char* type; // declared type as PRAGMA table_info reports it
};

// One table as a new file must have it. The columns are compared by position, so their order here
// is part of the expectation.
struct ExpectedTable {
    const char* table;
    const char* keyClause; // how the key column is declared in the stored statement, or ""
    std::vector<Column> columns;
};

// Built on the first call and shared afterwards. The types are compared as plain text, spaces
// included: \"CHAR (36)\" and the \"CHAR(36)\" of THUMBNAIL are different here, although SQLite
// treats them alike.
const std::vector<ExpectedTable>& Layout() {
    static const std::vector<ExpectedTable> tables{
        {"STATIONS",
         "ID_STATION INTEGER PRIMARY KEY AUTOINCREMENT",
         {{"ID_STATION", "INTEGER"},
          {"ID_CATEGORY", "INTEGER"},
          {"LIST_POS", "INTEGER"},
          {"UUID", "CHAR (36)"},
          {"ACTIVE", "INTEGER"},
          {"CUSTOM", "INTEGER"},
          {"LAST_USED", "DATETIME"},
          {"STATIONNAME", "VARCHAR (48)"},
          {"URL_STREAM", "VARCHAR (255)"},
          {"URL_HOMEPAGE", "VARCHAR (255)"},
          {"URL_FAVICON", "VARCHAR (255)"},
          {"TAGS", "VARCHAR (100)"},
          {"ICON_FILE", "VARCHAR (128)"},
          {"LANGUAGE", "VARCHAR (64)"},
          {"LANGUAGE_CODES", "VARCHAR (32)"},
          {"COUNTRY", "VARCHAR (64)"},
          {"COUNTRY_CODE", "CHAR (2)"},
          {"STATE", "VARCHAR (32)"},
          {"GEO_LAT", "VARCHAR (16)"},
          {"GEO_LONG", "VARCHAR (16)"}}},
        {"RADIO_HISTORY",
         "ID_SONGHISTORY INTEGER PRIMARY KEY ASC AUTOINCREMENT",
         {{"ID_SONGHISTORY", "INTEGER"},
          {"DATEPLAY", "DATETIME"},
          {"SONGTITLE", "VARCHAR (64)"},
          {"SONGYEAR", "CHAR (4)"},
          {"STATIONUUID", "CHAR (36)"},
          {"STATIONNAME", "VARCHAR (32)"}}},
        {"STATIONS_IMAGES",
         "ID_STATIONIMAGE INTEGER PRIMARY KEY AUTOINCREMENT",
         {{"ID_STATIONIMAGE", "INTEGER"},
          {"STATIONUUID", "CHAR (36)"},
          {"URL", "VARCHAR (512)"},
          {"LASTRESULT", "INTEGER"},
          {"LASTDOWNLOAD", "DATETIME"}}},
        {"CATEGORIES",
         "ID_CAT INTEGER PRIMARY KEY AUTOINCREMENT",
         {{"ID_CAT", "INTEGER"},
          {"CATNAME", "VARCHAR (20)"},
          {"CUSTOM", "INTEGER"},
          {"LIST_POS", "INTEGER"}}},
        {"FAV_SONGS",
         "ID_FAVSONG INTEGER PRIMARY KEY ASC AUTOINCREMENT",
         {{"ID_FAVSONG", "INTEGER"},
          {"ID_FAVCAT", "INTEGER"},
          {"DATEPLAY", "DATETIME"},
          {"SONGTITLE", "VARCHAR (64)"},
          {"STATIONNAME", "VARCHAR (32)"},
          {"STATIONUUID", "CHAR (36)"},
          {"CATEGORYNAME", "CHAR (20)"},
          {"YEAR", "CHAR (4)"},
          {"THUMBNAIL", "CHAR(36)"}}},
        {"COUNTRIES",
         "",
         {{"CountryName", "VARCHAR (40)"},
          {"CountryShort", "CHAR (2)"},
          {"CountryStations", "INTEGER"}}},
        {"LANGUAGES",
         "",
         {{"LanguageName", "VARCHAR (32)"},
          {"LanguageCode", "VARCHAR (2)"},
          {"LanguageStations", "INTEGER"}}},
        {"STATION_HEALTH",
         "URL_STREAM VARCHAR (255) PRIMARY KEY",
         {{"URL_STREAM", "VARCHAR (255)"},
          {"FAILURES", "INTEGER"},
          {"FIRST_FAILURE", "DATETIME"},
          {"LAST_CHECK", "DATETIME"},
          {"LAST_OK", "DATETIME"}}},
    };
    return tables;
}

struct Index {
    const char* name;
    const char* table;
    bool unique;
    // Listed in index order, which decides the searches an index can serve.
    std::vector<const char*> columns;
};

// Both unique indexes begin with the table's key column, so they never reject two songs that share
// a date and title.
const std::vector<Index> kIndexes{
    {"DateIdx", "RADIO_HISTORY", true, {"ID_SONGHISTORY", "DATEPLAY"}},
    {"HistoryDateIdx", "RADIO_HISTORY", false, {"DATEPLAY"}},
    {"StationOrderIdx", "STATIONS", false, {"ID_CATEGORY", "LIST_POS"}},
    {"StationIdx", "STATIONS_IMAGES", false, {"STATIONUUID", "LASTDOWNLOAD"}},
    {"FavSongIdx", "FAV_SONGS", true, {"ID_FAVSONG", "DATEPLAY", "SONGTITLE"}},
};

} // namespace

class StoreSchema : public StoreFixture {
protected:
    QStringList Columns(const QString& table) {
        QSqlQuery info =
            FUser->OpenQuery("test", QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList names;
        while (info.next())
            names << info.value(1).toString();
        return names;
    }
};

TEST_F(StoreSchema, MissingFileIsCreatedWithEveryTableAndIndex) {
    // Without this a file left from elsewhere could make the test pass with nothing created.
    ASSERT_FALSE(QFileInfo::exists(DbPath()));
    ASSERT_TRUE(Open().Connected());
    EXPECT_TRUE(QFileInfo::exists(DbPath()));

    QStringList tables;
    // Names beginning with sqlite_ are left out because SQLite adds tables of its own, such as
    // sqlite_sequence for AUTOINCREMENT keys.
    QSqlQuery q = FUser->OpenQuery(
        "test", "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                "ORDER BY name");
    while (q.next())
        tables << q.value(0).toString();
    // The order is by byte value, in which S comes before the underscore; that is why
    // STATIONS_IMAGES stands ahead of STATION_HEALTH.
    EXPECT_EQ(tables,
              QStringList({"CATEGORIES", "COUNTRIES", "FAV_SONGS", "LANGUAGES", "RADIO_HISTORY",
                           "STATIONS", "STATIONS_IMAGES", "STATION_HEALTH"}));

    for (const Index& index : kIndexes) {
        SCOPED_TRACE(index.name);
        // In each row of index_list, value 1 is the index's name and value 2 is 1 when it is
        // unique.
        QSqlQuery list =
            FUser->OpenQuery("test", QStringLiteral("PRAGMA index_list(%1)").arg(index.table));
        bool found = false;
        while (list.next())
            if (list.value(1).toString() == index.name) {
                found = true;
                EXPECT_EQ(list.value(2).toInt() == 1, index.unique);
            }
        EXPECT_TRUE(found);
        // index_info gives one row for each indexed column, in index order, with the column's name
        // as value 2.
        QSqlQuery cols =
            FUser->OpenQuery("test", QStringLiteral("PRAGMA index_info(%1)").arg(index.name));
        QStringList names;
        while (cols.next())
            names << cols.value(2).toString();
        QStringList expected;
        for (const char* c : index.columns)
            expected << c;
        EXPECT_EQ(names, expected);
    }
}

TEST_F(StoreSchema, DeclaredTypesAndColumnOrderMatchTheFileFormat) {
    ASSERT_TRUE(Open().Connected());
    for (const ExpectedTable& table : Layout()) {
        SCOPED_TRACE(table.table);
        QSqlQuery info =
            FUser->OpenQuery("test", QStringLiteral("PRAGMA table_info(%1)").arg(table.table));
        size_t i = 0;
        while (info.next()) {
            // Fatal on purpose: a table with more columns than expected would otherwise read past
            // the end of the vector.
            ASSERT_LT(i, table.columns.size());
            EXPECT_EQ(info.value(1).toString(), table.columns[i].name);
            EXPECT_EQ(info.value(2).toString(), table.columns[i].type);
            ++i;
        }
        // Catches the opposite case, a table with fewer columns than expected, where the loop ends
        // early.
        EXPECT_EQ(i, table.columns.size());
        // table_info does not report AUTOINCREMENT, so the key's declaration is looked up in the
        // CREATE statement that SQLite keeps.
        const QString sql =
            FUser
                ->ReadValue("test",
                            "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?",
                            {QString(table.table)})
                .value_or(QVariant())
                .toString();
        EXPECT_TRUE(sql.contains(QString(table.keyClause))) << sql.toStdString();
    }
}

// The history screen reloads with every new song: its query must find the newest rows through
// an index, also in a file made by an older version that only had DateIdx.
TEST_F(StoreSchema, HistoryScreenQueryUsesTheDateIndexInOldAndNewFiles) {
    for (const bool oldFile : {false, true}) {
        SCOPED_TRACE(oldFile ? "older file" : "new file");
        // Each round starts without a file. The module is closed before the file is removed, so
        // that it does not go on using the deleted one.
        FUser.reset();
        QFile::remove(DbPath());
        // The older file gets its table, its index and two rows before the module sees it. Both
        // rows are from the clock's own day, so the pruning at start-up keeps them and Recent
        // returns 2 below.
        if (oldFile)
            RawExec({QString::fromLatin1(Store::HistoryTable().createSql),
                     QString::fromLatin1(Store::HistoryTable().indexSql),
                     QStringLiteral(
                         "INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE) VALUES "
                         "('2026-06-15 11:00:00', 'A - B'), ('2026-06-15 11:30:00', 'C - D')")});
        ASSERT_TRUE(Open().Connected());
        // EXPLAIN QUERY PLAN describes the search without running it. The statement text is the
        // one the store itself uses, so a change there is tested here too; the two values fill its
        // placeholders.
        QSqlQuery plan = FUser->OpenQuery("test",
                                          QStringLiteral("EXPLAIN QUERY PLAN ") +
                                              QString::fromLatin1(Store::History::kRecentSql),
                                          {QStringLiteral("2026-06-13"), 199});
        QStringList steps;
        // Value 3 of each row is the readable description of a step.
        while (plan.next())
            steps << plan.value(3).toString();
        EXPECT_TRUE(steps.join(u'|').contains(u"USING INDEX HistoryDateIdx"))
            << steps.join(u'|').toStdString();
        // SQLite names a temporary B-tree when it has to sort the rows itself. Its absence shows
        // that the newest-first order comes straight from the index.
        EXPECT_FALSE(steps.join(u'|').contains(u"TEMP B-TREE")) << steps.join(u'|').toStdString();
        EXPECT_EQ(Store::History::Recent(*FUser).size(), oldFile ? 2 : 0);
    }
}

// The station list reads a category a page at a time; an older file gets the index that finds
// a page without sorting the whole table, and keeps its rows.
TEST_F(StoreSchema, OlderFileGetsTheStationOrderIndex) {
    FUser.reset();
    QFile::remove(DbPath());
    // Makes the table alone, without its index. B is stored before A but has the later place, 20
    // against 10, so the order read at the end is by place and not by storage.
    RawExec({QString::fromLatin1(Store::StationsTable().createSql),
             QStringLiteral("INSERT INTO STATIONS (ID_CATEGORY, LIST_POS, STATIONNAME, ACTIVE) "
                            "VALUES (1, 20, 'B', 1), (1, 10, 'A', 1)")});
    ASSERT_TRUE(Open().Connected());
    // The index must come from opening the file, since the set-up did not create it.
    EXPECT_EQ(FUser
                  ->ReadValue("test", "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                      "name = 'StationOrderIdx'")
                  .value_or(QVariant())
                  .toInt(),
              1);
    QStringList names;
    for (const Store::StationRow& r : Store::Stations::ByCategory(*FUser, 1))
        names << r.name;
    // Shows two things at once: both old rows survived, and they come in list order.
    EXPECT_EQ(names, QStringList({"A", "B"}));
}

// Files written by older versions: each must come up to date without losing rows.
struct OldLayout {
    const char* label;
    // Statements that build the old file, run in this order before the module opens it for the
    // first time.
    QStringList setup;
    QString table;
    // Names in the order the upgraded table has them, which can differ from the order in a new
    // file.
    QStringList columnsAfter;
    // Zero where the upgrade is expected to drop the old rows along with the old table.
    int rowsAfter;
};

// Builds on StoreSchema for its Columns helper.
class StoreOldLayouts : public StoreSchema, public ::testing::WithParamInterface<OldLayout> {};

TEST_P(StoreOldLayouts, IsBroughtUpToDate) {
    const OldLayout& c = GetParam();
    // Must come before Open, which would otherwise create a current file and leave nothing to
    // upgrade.
    RawExec(c.setup);
    ASSERT_TRUE(Open().Connected());
    EXPECT_EQ(Columns(c.table), c.columnsAfter);
    EXPECT_EQ(FUser->ReadValue("test", "SELECT count(*) FROM " + c.table)->toInt(), c.rowsAfter);
}

// The station columns before CUSTOM existed. SQLite adds a new column at the end, so an upgraded
// table has CUSTOM last, while a new file has it between ACTIVE and LAST_USED. Station columns
// therefore have to be addressed by name, not by position.
const QStringList kStationsV1 = {"ID_STATION",   "ID_CATEGORY",    "LIST_POS",    "UUID",
                                 "ACTIVE",       "LAST_USED",      "STATIONNAME", "URL_STREAM",
                                 "URL_HOMEPAGE", "URL_FAVICON",    "TAGS",        "ICON_FILE",
                                 "LANGUAGE",     "LANGUAGE_CODES", "COUNTRY",     "COUNTRY_CODE",
                                 "STATE",        "GEO_LAT",        "GEO_LONG"};

// The cases show three outcomes. Stations and categories gain CUSTOM and keep their rows, 2 and 3.
// Country and language tables with a key column end up in the new layout with no rows, which is
// the state in which NeedUpdate asks for a new list. A country table already in the current layout
// keeps its 2 rows, so the replacement must depend on the old layout being found.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreOldLayouts,
    ::testing::Values(
        OldLayout{"StationsWithoutCustom",
                  {"CREATE TABLE STATIONS (ID_STATION INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "ID_CATEGORY INTEGER, LIST_POS INTEGER, UUID CHAR (36), ACTIVE INTEGER, "
                   "LAST_USED DATETIME, STATIONNAME VARCHAR (48), URL_STREAM VARCHAR (255), "
                   "URL_HOMEPAGE VARCHAR (255), URL_FAVICON VARCHAR (255), TAGS VARCHAR (100), "
                   "ICON_FILE VARCHAR (128), LANGUAGE VARCHAR (64), LANGUAGE_CODES VARCHAR (32), "
                   "COUNTRY VARCHAR (64), COUNTRY_CODE CHAR (2), STATE VARCHAR (32), GEO_LAT "
                   "VARCHAR (16), GEO_LONG VARCHAR (16))",
                   "INSERT INTO STATIONS (ID_CATEGORY, LIST_POS, STATIONNAME) VALUES (1, 10, 'A')",
                   "INSERT INTO STATIONS (ID_CATEGORY, LIST_POS, STATIONNAME) VALUES (1, 20, 'B')"},
                  "STATIONS",
                  kStationsV1 + QStringList{"CUSTOM"},
                  2},
        OldLayout{"CategoriesWithoutCustom",
                  {"CREATE TABLE CATEGORIES (ID_CAT INTEGER PRIMARY KEY AUTOINCREMENT, CATNAME "
                   "VARCHAR (20), LIST_POS INTEGER)",
                   "INSERT INTO CATEGORIES (CATNAME, LIST_POS) VALUES ('Rock', 10)",
                   "INSERT INTO CATEGORIES (CATNAME, LIST_POS) VALUES ('Jazz', 20)",
                   "INSERT INTO CATEGORIES (CATNAME, LIST_POS) VALUES ('Pop', 30)"},
                  "CATEGORIES",
                  {"ID_CAT", "CATNAME", "LIST_POS", "CUSTOM"},
                  3},
        OldLayout{"CountriesWithKeyColumn",
                  {"CREATE TABLE COUNTRIES (ID_COUNTRY INTEGER PRIMARY KEY, CountryName VARCHAR "
                   "(40), CountryShort CHAR (2))",
                   "INSERT INTO COUNTRIES (CountryName, CountryShort) VALUES ('Austria', 'AT')"},
                  "COUNTRIES",
                  {"CountryName", "CountryShort", "CountryStations"},
                  0},
        OldLayout{"LanguagesWithKeyColumn",
                  {"CREATE TABLE LANGUAGES (ID_LANGUAGE INTEGER PRIMARY KEY, LanguageName "
                   "VARCHAR (32), LanguageCode VARCHAR (2))",
                   "INSERT INTO LANGUAGES (LanguageName, LanguageCode) VALUES ('german', 'DE')"},
                  "LANGUAGES",
                  {"LanguageName", "LanguageCode", "LanguageStations"},
                  0},
        OldLayout{"CurrentCountriesKeepTheirRows",
                  {"CREATE TABLE COUNTRIES (CountryName VARCHAR (40), CountryShort CHAR (2), "
                   "CountryStations INTEGER)",
                   "INSERT INTO COUNTRIES VALUES ('Austria', 'AT', 500)",
                   "INSERT INTO COUNTRIES VALUES ('Chad', 'TD', 3)"},
                  "COUNTRIES",
                  {"CountryName", "CountryShort", "CountryStations"},
                  2}),
    [](const auto& p) { return std::string(p.param.label); });
