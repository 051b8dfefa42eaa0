/*
 * Exercises the library's stations, categories, country and language lists, songs, picture results
 * and the emptying of it all. The fixture opens a module and stores the same small library before
 * each test; the tests then change it through the store functions and read it back, going to raw
 * SQL where a row has to bypass those functions or be counted without them. Time comes from the
 * fixture's clock, which tests move by hand to give rows a definite order. The two tests of
 * emptying close the fixture's module and build their own over the same file, because they need
 * other options.
 */
#include "StoreFixture.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreLists.h"
#include "core/store/StoreSongs.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Store;

namespace {

// Reduces rows to their names, so that one comparison covers which rows came back and in what
// order.
QStringList Names(const QList<StationRow>& rows) {
    QStringList names;
    for (const StationRow& r : rows)
        names << r.name;
    return names;
}

// The uuid follows from the name, \"A\" giving \"uuid-A\", so stations with different names never
// share one. Fields not set here keep the defaults of StationRow.
StationRow Station(const QString& name, qint64 cat, qint64 pos, bool active = true) {
    StationRow r;
    r.name = name;
    r.categoryId = cat;
    r.listPos = pos;
    r.active = active;
    r.uuid = "uuid-" + name;
    return r;
}

} // namespace

// Rock holds four stations, one of them inactive, Jazz holds one, and one belongs to category 0.
// The counts of 4, 1 and 6 in the tests come from this.
class StoreLibrary : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open database.
        ASSERT_TRUE(Open().Connected());
        FRock = *Categories::Insert(*FUser, "Rock", 10, false);
        FJazz = *Categories::Insert(*FUser, "Jazz", 20, true);
        // Stored as C, A, B on purpose: a list that came back in insertion order would fail the
        // order tests. Hidden has place 15 so that it falls between A and B when inactive stations
        // are asked for.
        ASSERT_TRUE(Stations::InsertMany(
            *FUser, {Station("C", FRock, 30), Station("A", FRock, 10), Station("B", FRock, 20),
                     Station("Hidden", FRock, 15, false), Station("J", FJazz, 10),
                     Station("Loose", 0, 10)}));
    }
    qint64 FRock = 0;
    qint64 FJazz = 0;
};

TEST_F(StoreLibrary, StationsOfACategoryComeInListPosOrder) {
    EXPECT_EQ(Names(Stations::ByCategory(*FUser, FRock)), QStringList({"A", "B", "C"}));
    EXPECT_EQ(Names(Stations::ByCategory(*FUser, FRock, Stations::Which::All)),
              QStringList({"A", "Hidden", "B", "C"}));
    // This row has no ID_CATEGORY, so the column is NULL. Asking for category 0 must find it as
    // well as Loose, and place 5 comes before 10.
    RawExec({"INSERT INTO STATIONS (STATIONNAME, ACTIVE, LIST_POS) VALUES ('Null', 1, 5)"});
    EXPECT_EQ(Names(Stations::ByCategory(*FUser, 0)), QStringList({"Null", "Loose"}));
}

TEST_F(StoreLibrary, StationsOfACategoryComeAPageAtATime) {
    // Equal places keep the order the stations were stored in, so pages never overlap.
    ASSERT_TRUE(Stations::InsertMany(*FUser, {Station("B2", FRock, 20)}));
    struct Case {
        int offset, limit;
        QStringList names;
    };
    // The active stations are A 10, B 20, B2 20 and C 30, and Hidden takes up no offset. Offset 2
    // with limit 2 therefore starts at B2, offset 4 is past the end and gives an empty page, and a
    // limit of -1 means no limit.
    const Case cases[] = {
        {0, 2, {"A", "B"}}, {2, 2, {"B2", "C"}},       {3, 10, {"C"}},
        {4, 1, {}},         {1, -1, {"B", "B2", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(Names(Stations::ByCategory(*FUser, FRock, Stations::Which::ActiveOnly, c.offset,
                                             c.limit)),
                  c.names);
    }
}

TEST_F(StoreLibrary, RenumberMoveAndDeleteStations) {
    QList<qint64> ids;
    for (const StationRow& r : Stations::ByCategory(*FUser, FRock))
        ids.prepend(r.id); // reverse the list
    // Places are handed out from the order of the ids in steps of ten: C gets 10, B 20 and A 30.
    // Hidden is not among the ids, since the list was read with active stations only.
    ASSERT_TRUE(Stations::UpdatePositions(*FUser, ids));
    const auto reversed = Stations::ByCategory(*FUser, FRock);
    EXPECT_EQ(Names(reversed), QStringList({"C", "B", "A"}));
    EXPECT_EQ(reversed[0].listPos, 10);
    EXPECT_EQ(reversed[2].listPos, 30);

    // The ids come from the list read before the move, so index 1 is B and index 0, deleted below,
    // is C. That leaves A as the active station in Rock.
    ASSERT_TRUE(Stations::MoveToCategory(*FUser, reversed[1].id, FJazz));
    const auto jazz = Stations::ByCategory(*FUser, FJazz);
    EXPECT_EQ(Names(jazz), QStringList({"B", "J"})); // moved rows come first with position 1
    ASSERT_TRUE(Stations::Delete(*FUser, reversed[0].id));
    EXPECT_EQ(Names(Stations::ByCategory(*FUser, FRock)), QStringList({"A"}));
}

TEST_F(StoreLibrary, CategoriesOrderRenameAndDelete) {
    // Swaps the two: Jazz goes from 20 to 10 and Rock from 10 to 20.
    ASSERT_TRUE(Categories::UpdatePositions(*FUser, {FJazz, FRock}));
    auto cats = Categories::ByListPos(*FUser);
    ASSERT_EQ(cats.size(), 2);
    EXPECT_EQ(cats[0].name, "Jazz");
    EXPECT_TRUE(cats[0].custom);
    EXPECT_EQ(cats[1].listPos, 20);
    ASSERT_TRUE(Categories::Rename(*FUser, FJazz, "Smooth Jazz"));
    EXPECT_EQ(Categories::ById(*FUser, FJazz)->name, "Smooth Jazz");

    ASSERT_TRUE(Categories::DeleteWithStations(*FUser, FRock));
    EXPECT_FALSE(Categories::ById(*FUser, FRock));
    // Asking for all stations shows that the inactive one went too, not just those a normal list
    // would show.
    EXPECT_TRUE(Stations::ByCategory(*FUser, FRock, Stations::Which::All).isEmpty());
    EXPECT_EQ(Stations::ByCategory(*FUser, FJazz).size(), 1);
}

TEST_F(StoreLibrary, DeletingACategoryIsAllOrNothing) {
    // The second statement fails: the stations deleted by the first must come back.
    RawExec({"CREATE TRIGGER KeepCats BEFORE DELETE ON CATEGORIES BEGIN SELECT RAISE(ABORT, "
             "'kept'); END"});
    // ABORT undoes only the statement that raised it, so the stations come back only if both
    // deletions share one transaction that is rolled back.
    EXPECT_FALSE(Categories::DeleteWithStations(*FUser, FRock));
    EXPECT_TRUE(Categories::ById(*FUser, FRock));
    // Four includes the inactive station.
    EXPECT_EQ(Stations::ByCategory(*FUser, FRock, Stations::Which::All).size(), 4);
}

TEST_F(StoreLibrary, CountryAndLanguageListsAreReplacedWhole) {
    EXPECT_TRUE(Countries::NeedUpdate(*FUser));
    EXPECT_TRUE(Languages::NeedUpdate(*FUser));
    ASSERT_TRUE(Countries::Replace(*FUser, {{"austria", "at", 500}, {"chad", "td", 3}}));
    ASSERT_TRUE(Languages::Replace(*FUser, {{"german", "de", 900}, {"klingon", "tl", 1}}));
    EXPECT_FALSE(Countries::NeedUpdate(*FUser));
    EXPECT_FALSE(Languages::NeedUpdate(*FUser));
    // The code went in as \"at\" and is found in upper case.
    EXPECT_EQ(FUser->GetCountryCodeByName("austria"), "AT");

    EXPECT_FALSE(Countries::Replace(*FUser, {})); // an empty answer keeps the old list
    EXPECT_FALSE(Languages::Replace(*FUser, {}));
    EXPECT_EQ(Countries::List(*FUser, Countries::Order::ByName).size(), 2);
    const auto languages = Languages::List(*FUser, Languages::Order::ByStations);
    ASSERT_EQ(languages.size(), 1); // one-station languages are left out
    EXPECT_EQ(languages[0].code, "DE");

    // The new list shares no country with the old one, so a merge would leave three rows instead
    // of one.
    ASSERT_TRUE(Countries::Replace(*FUser, {{"zambia", "zm", 7}}));
    const auto countries = Countries::List(*FUser, Countries::Order::ByStations);
    ASSERT_EQ(countries.size(), 1);
    EXPECT_EQ(countries[0].name, "zambia");
}

TEST_F(StoreLibrary, FavouritesAndHistory) {
    EXPECT_EQ(Favourites::Count(*FUser), 0);
    const auto first =
        Favourites::Insert(*FUser, {0, FNow.addSecs(-60), "Old Song", "S", "u", "Rock", "1980"});
    // Given without a date, this song must still sort ahead of the one dated a minute before the
    // clock.
    const auto second = Favourites::Insert(*FUser, {0, {}, "New Song", "S", "u", "Rock", ""});
    ASSERT_TRUE(first && second);
    const auto favs = Favourites::NewestFirst(*FUser);
    ASSERT_EQ(favs.size(), 2);
    EXPECT_EQ(favs[0].songTitle, "New Song");
    EXPECT_EQ(favs[1].year, "1980");
    ASSERT_TRUE(Favourites::Delete(*FUser, *first));
    EXPECT_EQ(Favourites::Count(*FUser), 1);
    ASSERT_TRUE(Favourites::Clear(*FUser));
    EXPECT_EQ(Favourites::Count(*FUser), 0);

    ASSERT_TRUE(History::Append(*FUser, "Song A", "2001", "u1", "Station 1"));
    // Five seconds between the songs make newest-first a definite order: A at 12:00:00, B at
    // 12:00:05.
    FNow = FNow.addSecs(5);
    ASSERT_TRUE(History::Append(*FUser, "Song B", "", "u1", "Station 1"));
    // Added while the module is open, after the pruning at start-up, so it is still in the table
    // and Recent itself has to leave it out.
    RawExec({"INSERT INTO RADIO_HISTORY (DATEPLAY, SONGTITLE) VALUES ('2000-01-01 10:00:00', "
             "'Ancient')"});
    const auto recent = History::Recent(*FUser);
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0].songTitle, "Song B");
    EXPECT_EQ(recent[1].datePlay, FNow.addSecs(-5));
}

TEST_F(StoreLibrary, HistoryDeleteAndClearLeaveTheFavouritesAlone) {
    ASSERT_TRUE(Favourites::Insert(*FUser, {0, {}, "Kept Favourite", "S", "u", "Rock", ""}));
    ASSERT_TRUE(History::Append(*FUser, "Song A", "", "u1", "Station 1"));
    FNow = FNow.addSecs(5);
    ASSERT_TRUE(History::Append(*FUser, "Song B", "", "u1", "Station 1"));
    const auto before = History::Recent(*FUser);
    ASSERT_EQ(before.size(), 2);

    // Index 0 is the newest song, Song B, which leaves Song A.
    ASSERT_TRUE(History::Delete(*FUser, before[0].id));
    const auto after = History::Recent(*FUser);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].songTitle, "Song A");

    ASSERT_TRUE(History::Clear(*FUser));
    EXPECT_TRUE(History::Recent(*FUser).isEmpty());
    EXPECT_EQ(Favourites::Count(*FUser), 1);
}

TEST_F(StoreLibrary, PictureFailuresKeepOneRowPerStation) {
    ASSERT_TRUE(StationImages::SaveResult(*FUser, "uuid-1", "http://a/1.png", 2));
    FNow = FNow.addSecs(60);
    ASSERT_TRUE(StationImages::SaveResult(*FUser, "uuid-1", "http://a/2.png", 3));
    ASSERT_TRUE(StationImages::SaveResult(*FUser, "uuid-2", "http://b/1.png", 2));
    // Three saves for two stations: the second save for uuid-1 must replace the URL and result of
    // its row instead of adding another.
    EXPECT_EQ(RawValue("SELECT count(*) FROM STATIONS_IMAGES").toInt(), 2);
    EXPECT_EQ(RawValue("SELECT URL || ' ' || LASTRESULT FROM STATIONS_IMAGES WHERE STATIONUUID = "
                       "'uuid-1'")
                  .toString(),
              "http://a/2.png 3");
}

TEST_F(StoreLibrary, EmptyAllClearsTheLibraryAndThePictureCaches) {
    // The test's own module takes over the same file, so the fixture's is closed first.
    FUser.reset();
    QDir root(FDir.path());
    // The subfolder has to survive, as emptying a cache removes the files directly in it but not
    // its folders.
    ASSERT_TRUE(root.mkpath("img/keep") && root.mkpath("imgsearch"));
    for (const char* name : {"img/a.jpg", "img/b.png", "imgsearch/c.jpg"}) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TDMUserOptions options;
    options.localFilesPath = FDir.path();
    options.imgCachePath = root.filePath("img");
    options.imgSearchCachePath = root.filePath("imgsearch");
    // Needed for EmptyAll to succeed: the next test shows that it refuses without a backup folder.
    options.backupPath = root.filePath("backup");
    TDMUser user(options);
    user.DataModuleCreate();
    ASSERT_TRUE(user.Connected());
    EXPECT_TRUE(user.EmptyAll());
    EXPECT_TRUE(Categories::ByListPos(user).isEmpty());
    EXPECT_TRUE(Stations::ByCategory(user, 0, Stations::Which::All).isEmpty());
    EXPECT_EQ(QDir(options.imgCachePath).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(options.imgSearchCachePath).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(root.exists("img/keep"));
    user.EmptyAll(); // already empty: nothing to complain about
    EXPECT_TRUE(user.Connected());
}

// Before the library is emptied it is copied into the backup folder; the copy is a database
// that holds every row. Without a copy nothing is deleted.
TEST_F(StoreLibrary, EmptyAllBacksUpTheLibraryFirstAndKeepsItWhenItCannot) {
    // Run on the live file and on the copy, so both counts mean the same thing.
    const QString stations = "SELECT count(*) FROM STATIONS";
    FUser.reset();
    QDir root(FDir.path());
    ASSERT_TRUE(root.mkpath("not-a-folder-parent"));
    // A plain file stands where a folder would be needed, so nothing can be created below it,
    // whatever the user's rights.
    QFile blocker(root.filePath("not-a-folder-parent/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* name;
        QString backupPath;
        bool emptied;
    } const cases[] = {
        {"no backup folder given", QString(), false},
        {"backup folder cannot be made", root.filePath("not-a-folder-parent/file/sub"), false},
        {"backup folder", root.filePath("backup"), true},
    };
    // The refused cases come first because they need the six stations still there; the case that
    // empties the library must stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDMUserOptions options;
        options.localFilesPath = FDir.path();
        options.backupPath = c.backupPath;
        // The clock sets the name of the copy: 15 June 2026 at 12:00 gives
        // User-20260615-120000.sdb.
        options.now = [this] { return FNow; };
        TDMUser user(options);
        user.DataModuleCreate();
        ASSERT_TRUE(user.Connected());
        EXPECT_EQ(user.EmptyAll(), c.emptied);
        EXPECT_EQ(RawValue(stations).toInt(), c.emptied ? 0 : 6);
    }
    const QStringList copies = QDir(root.filePath("backup")).entryList(QDir::Files);
    ASSERT_EQ(copies, QStringList({"User-20260615-120000.sdb"}));
    QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "backup-check");
    copy.setDatabaseName(root.filePath("backup/" + copies.front()));
    ASSERT_TRUE(copy.open());
    QSqlQuery q(stations, copy);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 6);
    // Qt wants no query or handle still using a connection when it is removed, so the query is
    // dropped first, then the connection is closed and its handle cleared.
    q = QSqlQuery();
    copy.close();
    copy = QSqlDatabase();
    QSqlDatabase::removeDatabase("backup-check");
}
