// STATION_HEALTH: how checks are counted, which stations are due, and how an older or
// read-only User.sdb is treated.
#include "StoreFixture.h"
#include "core/store/StoreHealth.h"
#include "core/store/StoreLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace Store;

namespace {

class StoreHealth : public StoreFixture {
protected:
    void AddStation(const QString& url, bool active = true) {
        StationRow row;
        row.categoryId = 1;
        row.name = url.section('/', -1);
        row.urlStream = url;
        row.active = active;
        ASSERT_TRUE(Stations::Insert(*FUser, row).has_value());
    }
    bool HasHealthTable() {
        return RawValue("SELECT count(*) FROM sqlite_master WHERE name = 'STATION_HEALTH'")
                   .toInt() == 1;
    }
};

TEST_F(StoreHealth, AnOlderFileGainsTheTableAndKeepsItsLibrary) {
    // Runs before Open, so the raw connection creates the file and the module finds an existing
    // library. The table also lacks newer columns such as CUSTOM.
    RawExec({"CREATE TABLE STATIONS (ID_STATION INTEGER PRIMARY KEY AUTOINCREMENT, ID_CATEGORY "
             "INTEGER, LIST_POS INTEGER, UUID CHAR (36), ACTIVE INTEGER, STATIONNAME VARCHAR "
             "(48), URL_STREAM VARCHAR (255))",
             "INSERT INTO STATIONS (ID_CATEGORY, LIST_POS, ACTIVE, STATIONNAME, URL_STREAM) "
             "VALUES (1, 10, 1, 'Old', 'http://old.example/stream')"});
    ASSERT_FALSE(HasHealthTable());

    ASSERT_TRUE(Open().Connected());
    EXPECT_TRUE(HasHealthTable());
    // The old station has no health row yet, and one that was never checked counts as due.
    EXPECT_EQ(Health::DueUrls(*FUser, FNow), QStringList{"http://old.example/stream"});
    ASSERT_TRUE(Health::Record(*FUser, "http://old.example/stream", false, FNow));
    EXPECT_EQ(Health::ByUrl(*FUser, "http://old.example/stream")->failures, 1);
}

TEST_F(StoreHealth, AReadOnlyFileIsLeftAlone) {
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    RawExec({"CREATE TABLE STATIONS (ID_STATION INTEGER PRIMARY KEY AUTOINCREMENT, ID_CATEGORY "
             "INTEGER, LIST_POS INTEGER, UUID CHAR (36), ACTIVE INTEGER, CUSTOM INTEGER, "
             "STATIONNAME VARCHAR (48), URL_STREAM VARCHAR (255))",
             "INSERT INTO STATIONS (ID_CATEGORY, LIST_POS, ACTIVE, STATIONNAME, URL_STREAM) "
             "VALUES (1, 10, 1, 'Kept', 'http://kept.example/stream')"});
    QFile file(DbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // From here on the owner may only read, so the module has to manage without adding the table
    // it would otherwise create.
    ASSERT_TRUE(QFile::setPermissions(DbPath(), QFileDevice::ReadOwner));

    ASSERT_TRUE(Open().Connected());
    EXPECT_TRUE(FUser->ReadOnly());
    // Recording reports failure, while the query after it gives an empty list even though the file
    // has no health table.
    EXPECT_FALSE(Health::Record(*FUser, "http://kept.example/stream", false, FNow));
    EXPECT_TRUE(Health::Failing(*FUser).isEmpty());
    // Closes the module first, so the comparison below also covers anything written while
    // disconnecting.
    FUser.reset();

    QFile::setPermissions(DbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Consecutive failures count up from the first failed check; one answer starts over.
TEST_F(StoreHealth, FailuresCountUpAndAnAnswerResetsThem) {
    Open();
    // The quotes and the question mark would break a statement that had the address pasted into
    // it.
    const QString url = QStringLiteral("http://a.example/s?x='1'");
    AddStation(url);
    struct Step {
        int day;
        bool answered;
        int failures;
        int firstFailureDay; // -1: none
    };
    // Days 0 to 2 count 1, 2, 3 and keep day 0 as the first failure. The answer on day 3 clears
    // both, so day 4 starts again at 1 with itself as the first failure, and day 5 makes 2.
    const Step steps[] = {{0, false, 1, 0}, {1, false, 2, 0}, {2, false, 3, 0},
                          {3, true, 0, -1}, {4, false, 1, 4}, {5, false, 2, 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.day);
        const QDateTime when = FNow.addDays(step.day);
        ASSERT_TRUE(Health::Record(*FUser, url, step.answered, when));
        const auto row = Health::ByUrl(*FUser, url);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->failures, step.failures);
        EXPECT_EQ(row->lastCheck, when);
        if (step.firstFailureDay < 0)
            EXPECT_FALSE(row->firstFailure.isValid());
        else
            EXPECT_EQ(row->firstFailure, FNow.addDays(step.firstFailureDay));
    }
    // The failures on days 4 and 5 leave the time of the last answer at day 3.
    EXPECT_EQ(Health::ByUrl(*FUser, url)->lastOk, FNow.addDays(3));

    // The next start reads the same.
    Open();
    // Read through a new module, so the count comes from the file and not from memory.
    EXPECT_EQ(Health::ByUrl(*FUser, url)->failures, 2);
    EXPECT_EQ(Health::Failing(*FUser).size(), 1);
}

TEST_F(StoreHealth, DueAreActiveStationsNotCheckedSinceTheCutOffNeverCheckedFirst) {
    Open();
    AddStation("http://checked-long-ago.example/s");
    AddStation("http://checked-today.example/s");
    AddStation("http://never.example/s");
    AddStation("http://never.example/s"); // the same address twice counts once
    AddStation("http://inactive.example/s", false);
    Health::Record(*FUser, "http://checked-long-ago.example/s", true, FNow.addDays(-2));
    Health::Record(*FUser, "http://checked-today.example/s", false, FNow);

    // The cut-off is 11:00, one hour before FNow. The check at 12:00 is later, so that station is
    // not due although it failed; the one from two days ago is due although it answered. The
    // inactive station is left out even though it was never checked.
    EXPECT_EQ(Health::DueUrls(*FUser, FNow.addSecs(-3600)),
              QStringList({"http://never.example/s", "http://checked-long-ago.example/s"}));
}

TEST_F(StoreHealth, RowsOfDeletedStationsAreIgnoredAndRemoved) {
    Open();
    AddStation("http://stays.example/s");
    AddStation("http://goes.example/s");
    Health::Record(*FUser, "http://stays.example/s", false, FNow);
    Health::Record(*FUser, "http://goes.example/s", false, FNow);
    const auto goes = Stations::ByCategory(*FUser, 1).last();
    // Makes sure the last station is the intended one before it is deleted; otherwise the checks
    // below would test the wrong address.
    ASSERT_EQ(goes.urlStream, "http://goes.example/s");
    ASSERT_TRUE(Stations::Delete(*FUser, goes.id));

    // Queries already leave out the deleted station before RemoveOrphans is called.
    ASSERT_EQ(Health::Failing(*FUser).size(), 1);
    EXPECT_EQ(Health::Failing(*FUser).first().url, "http://stays.example/s");
    EXPECT_FALSE(Health::ByUrl(*FUser, "http://goes.example/s").has_value());
    ASSERT_TRUE(Health::RemoveOrphans(*FUser));
    // Counts the table directly, because the Health queries ignore orphaned rows and could not
    // show whether they were removed. The one row left belongs to the station that stays.
    EXPECT_EQ(RawValue("SELECT count(*) FROM STATION_HEALTH").toInt(), 1);
}

} // namespace
