/*
 * Tests the store's rules about time and text: which history rows are pruned, when the file is
 * compacted, and how texts and dates pass through SQL and the log. The pruning and compaction
 * tests follow one pattern, which is to open the module, prepare the file, close the module, and
 * open it again, because the rules act at start-up. Their cases sit on both sides of each limit.
 * The remaining tests write values and read them back, or compare the logged form of a statement
 * with the expected text.
 */
#include "StoreFixture.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreLists.h"
#include "core/store/StoreSongs.h"
#include "core/store/StoreSql.h"

#include <QSqlQuery>

using namespace Store;

// History rows dated before the UTC date seven days back go at start-up; that date stays.
struct PruneCase {
    const char* label;
    int daysBack;     // relative to the UTC cut-off date's base (today in UTC)
    const char* time; // time of day stored with the row
    bool kept;
};

class StorePruning : public StoreFixture, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(StorePruning, KeepsSevenDaysByCalendarDate) {
    const PruneCase& c = GetParam();
    ASSERT_TRUE(Open().Connected());
    // The day is counted from the UTC date, as the rule does, so the cases hold in any time zone.
    // At UTC+13, noon on 15 June is still 14 June in UTC, and counting from the local date would
    // shift each case by a day.
    const QString day = FNow.toUTC().date().addDays(-c.daysBack).toString(Qt::ISODate);
    const QString stamp = day + QLatin1Char(' ') + QLatin1String(c.time);
    // Written directly because the row needs a date of its own, while History::Append takes the
    // time from the clock.
    RawExec({QStringLiteral("INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE) VALUES ('%1', 'x')")
                 .arg(stamp)});
    // The module has to be closed and opened again, since the row went in after the first start
    // had pruned.
    FUser.reset();
    ASSERT_TRUE(Open().Connected()); // start-up prunes
    EXPECT_EQ(RawValue("SELECT count(*) FROM RADIO_HISTORY").toInt(), c.kept ? 1 : 0)
        << stamp.toStdString();
    ASSERT_TRUE(History::Prune(*FUser)); // the same rule when called later
    EXPECT_EQ(RawValue("SELECT count(*) FROM RADIO_HISTORY").toInt(), c.kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Store, StorePruning,
                         ::testing::Values(PruneCase{"EightDaysLate", 8, "23:59:59.999", false},
                                           PruneCase{"SevenDaysMidnight", 7, "00:00:00.000", true},
                                           PruneCase{"SevenDaysEvening", 7, "23:00:00.000", true},
                                           PruneCase{"SixDays", 6, "00:00:00.000", true},
                                           PruneCase{"Today", 0, "08:00:00.000", true}),
                         [](const auto& p) { return std::string(p.param.label); });

// Compaction: due at 14 whole days, not at 13, never with the null date.
struct VacuumCase {
    const char* label;
    std::optional<qint64> secondsBefore; // nullopt: LastVacuum is the null date
    bool runs;
};

class StoreCompaction : public StoreFixture, public ::testing::WithParamInterface<VacuumCase> {};

TEST_P(StoreCompaction, RunsOnlyWhenDue) {
    const VacuumCase& c = GetParam();
    // Leave free pages behind, which only VACUUM gives back.
    ASSERT_TRUE(Open().Connected());
    // 300 names of 200 characters come to about 60,000 characters, enough to fill many pages that
    // the DELETE then frees.
    QList<StationRow> rows(300);
    for (StationRow& row : rows)
        row.name = QString(200, QLatin1Char('x'));
    ASSERT_TRUE(Stations::InsertMany(*FUser, rows));
    RawExec({"DELETE FROM STATIONS"});
    // Makes sure the set-up worked: with an empty free list the later check could not tell whether
    // compaction ran.
    ASSERT_GT(RawValue("PRAGMA freelist_count").toInt(), 0);
    FUser.reset();
    // VACUUM needs the file to itself, so this connection is dropped before the start that may
    // compact.
    QSqlDatabase::removeDatabase("store-test-raw");

    // Without a value the fixture's 1900 date stays. It is far more than fourteen days back, yet
    // it must not count as due.
    if (c.secondsBefore)
        FLastVacuum = FNow.addSecs(-*c.secondsBefore);
    const QDateTime before = FLastVacuum;
    // Created after the first start, so it hears only the start under test.
    LogCapture log;
    ASSERT_TRUE(Open().Connected());
    EXPECT_EQ(FVacuumSaves, c.runs ? 1 : 0);
    EXPECT_EQ(log.Contains("DoVacuum"), c.runs);
    // Holds in both directions: the list is empty when compaction ran and still has pages when it
    // did not.
    EXPECT_EQ(RawValue("PRAGMA freelist_count").toInt() == 0, c.runs);
    EXPECT_EQ(FLastVacuum, c.runs ? FNow : before);

    FUser.reset();
    ASSERT_TRUE(Open().Connected()); // the next start finds it done
    // The saved date now equals the clock, so zero days have passed and the count must not rise to
    // 2.
    EXPECT_EQ(FVacuumSaves, c.runs ? 1 : 0);
}

constexpr qint64 kDay = 86400;
// The limit is exact to the second: 1,209,599 seconds is not due, 1,209,600 is.
INSTANTIATE_TEST_SUITE_P(Store, StoreCompaction,
                         ::testing::Values(VacuumCase{"ThirteenDays", 13 * kDay, false},
                                           VacuumCase{"AlmostFourteenDays", 14 * kDay - 1, false},
                                           VacuumCase{"FourteenDays", 14 * kDay, true},
                                           VacuumCase{"NinetyDays", 90 * kDay, true},
                                           VacuumCase{"NullDate", std::nullopt, false}),
                         [](const auto& p) { return std::string(p.param.label); });

// Names that would break a statement built from text are stored and found as plain data.
const QStringList kHostileNames = {
    "O'Brien's Radio",
    "Say \"hello\"",
    "Rock; Pop",
    "x'); DROP TABLE STATIONS; --",
    "' OR '1'='1",
    "Robert\"); DELETE FROM CATEGORIES; --",
    "?",
    "50% ☃ Ünïcødé",
};

TEST_F(StoreFixture, HostileTextsAreStoredAndFoundAsData) {
    ASSERT_TRUE(Open().Connected());
    QList<CountryRow> countries;
    for (int i = 0; i < kHostileNames.size(); ++i) {
        const QString& name = kHostileNames[i];
        SCOPED_TRACE(name.toStdString());
        // The index keeps each uuid unique, and the trailing quote tests the uuid column as well.
        const QString uuid = QStringLiteral("uuid-%1-'").arg(i);
        ASSERT_TRUE(FUser->SaveCustomStation(name, "http://h/" + name, uuid, 7));
        const auto station = Stations::ByUuid(*FUser, uuid);
        ASSERT_TRUE(station);
        EXPECT_EQ(station->name, name);
        EXPECT_EQ(station->urlStream, "http://h/" + name);
        EXPECT_TRUE(station->custom);
        const auto cat = Categories::Insert(*FUser, name, 1, true);
        ASSERT_TRUE(cat);
        EXPECT_EQ(Categories::ById(*FUser, *cat)->name, name);
        ASSERT_TRUE(History::Append(*FUser, name, "1999", uuid, name));
        ASSERT_TRUE(Favourites::Insert(*FUser, FavSongRow{0, {}, name, name, uuid, name, "1999"}));
        EXPECT_TRUE(Favourites::ExistsTitle(*FUser, name));
        countries.append({name, QStringLiteral("c%1").arg(i), i});
    }
    // Stored in one call after the loop, because each Replace discards the list before it.
    ASSERT_TRUE(Countries::Replace(*FUser, countries));
    for (int i = 0; i < kHostileNames.size(); ++i) {
        EXPECT_EQ(FUser->GetCountryCodeByName(kHostileNames[i]), QStringLiteral("C%1").arg(i));
        EXPECT_EQ(FUser->GetCountryNameByCode(QStringLiteral("C%1").arg(i)), kHostileNames[i]);
    }
    EXPECT_EQ(FUser->GetCountryNameByCode("ZZ"), QString());
    // Only part of a stored name, so it must not match: the lookup compares the whole text.
    EXPECT_EQ(FUser->GetCountryCodeByName("O'Brien"), QString());
    // The full counts also show that none of the names ran as a statement and dropped or emptied a
    // table.
    EXPECT_EQ(Stations::ByCategory(*FUser, 7).size(), kHostileNames.size());
    EXPECT_EQ(Categories::ByListPos(*FUser).size(), kHostileNames.size());
    EXPECT_EQ(History::Recent(*FUser).size(), kHostileNames.size());
}

TEST(StoreSqlForLog, ShowsBoundValuesQuotedForReading) {
    EXPECT_EQ(
        SqlForLog("SELECT * FROM COUNTRIES where CountryName = ?", {QString("Côte d'Ivoire")}),
        "SELECT * FROM COUNTRIES where CountryName = 'Côte d''Ivoire'");
    // Numbers appear without quotes, and values fill the question marks from left to right.
    EXPECT_EQ(SqlForLog("update STATIONS set ID_CATEGORY = ?, LIST_POS = 1 where ID_STATION = ?",
                        {qint64(4), qint64(17)}),
              "update STATIONS set ID_CATEGORY = 4, LIST_POS = 1 where ID_STATION = 17");
    // A question mark inside a quoted literal is not a placeholder, a null value shows as NULL,
    // and a question mark inside a value is not filled in again.
    EXPECT_EQ(SqlForLog("select '?' , ? , ?", {QVariant(), QString("a?")}),
              "select '?' , NULL , 'a?'");
}

TEST_F(StoreFixture, OpenQueryLogsTheStatementWithItsValues) {
    ASSERT_TRUE(Open().Connected());
    LogCapture log;
    // The result does not matter here; the call is made for the line it logs.
    FUser->GetCountryCodeByName("O'Brien");
    EXPECT_TRUE(log.Contains("CountryName = 'O''Brien'"));
    QSqlQuery bad = FUser->OpenQuery("QryBroken", "SELECT * FROM NO_SUCH_TABLE");
    EXPECT_FALSE(bad.isActive());
    EXPECT_TRUE(log.Contains("$OpenQuery"));
}

// Stored date-times read back as the local times they were written as, in every layout a file
// may hold; text that is no date-time reads as none.
TEST(StoreDates, StoredTextReadsBackAsItsLocalTime) {
    const QDate june(2026, 6, 15);
    struct Case {
        const char* text;
        QDateTime expected;
    };
    // The valid layouts have milliseconds, seconds, a T with spaces around the text, minutes only,
    // or no time, which reads as midnight. The invalid ones include a day and an hour that do not
    // exist and letters where a digit or the dot belongs.
    const Case cases[] = {
        {"2026-06-15 11:02:03.456", QDateTime(june, QTime(11, 2, 3, 456))},
        {"2026-06-15 11:02:03", QDateTime(june, QTime(11, 2, 3))},
        {" 2026-06-15T11:02:03 ", QDateTime(june, QTime(11, 2, 3))},
        {"2026-06-15 11:02", QDateTime(june, QTime(11, 2))},
        {"2026-06-15", QDateTime(june, QTime(0, 0))},
        {"2026-02-30 11:02:03", {}},
        {"2026-06-15 24:02:03", {}},
        {"2026-06-15 11:02:03x456", {}},
        {"2026-06-1x 11:02:03.456", {}},
        {"not a date", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime read = DateTimeFromDb(QString::fromLatin1(c.text));
        EXPECT_EQ(read.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(read, c.expected);
            EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
        }
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The current time normally has milliseconds, so a format that dropped them would fail here.
    EXPECT_EQ(DateTimeFromDb(DateTimeToDb(now)), now);
}
