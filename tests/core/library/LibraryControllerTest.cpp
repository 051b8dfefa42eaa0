// The station library without a widget: the rows the list shows and every change stored in
// User.sdb, driven through TLibraryController alone.
#include "FixedLibraryHost.h"
#include "TestUserDb.h"
#include "core/library/TLibraryController.h"
#include "core/library/TStationListModel.h"
#include "core/stationlist/StationListFile.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own database in a temporary directory, with two categories and three
// stations, all of them in Rock. Stored asks the database directly and Shown asks the controller's
// model, so a test can tell a change that was only displayed from one that was also written. FUser
// is declared after FDir and so is destroyed first, before the directory is removed.
class LibraryController : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so no test works on a database that
    // did not open.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FUser = OpenTestUserDb(FDir.path());
        ASSERT_TRUE(FUser->Connected());
        Rock = AddCat("Rock", 10);
        Jazz = AddCat("Jazz", 20);
        // The size is read before the append, so the list positions become 10, 20 and 30, and
        // Ids[0] to Ids[2] belong to One, Two and Three.
        for (const char* name : {"One", "Two", "Three"})
            Ids.append(AddStation(Rock, name, 10 * (Ids.size() + 1)));
    }

    qint64 AddCat(const QString& name, qint64 listPos) {
        return Store::Categories::Insert(*FUser, name, listPos, true).value_or(0);
    }
    qint64 AddStation(qint64 cat, const QString& name, qint64 listPos) {
        Store::StationRow row;
        row.categoryId = cat;
        row.listPos = listPos;
        row.name = name;
        row.uuid = QStringLiteral("UUID-") + name;
        row.urlStream = QStringLiteral("http://stream.test/") + name;
        return Store::Stations::Insert(*FUser, row).value_or(0);
    }
    QStringList Stored(qint64 cat) const {
        QStringList names;
        for (const Store::StationRow& row : Store::Stations::ByCategory(*FUser, cat))
            names.append(row.name);
        return names;
    }
    QStringList Shown(const TLibraryController& library) const {
        QStringList titles;
        for (const TStationItem& item : library.Model()->Rows())
            if (!item.Hidden)
                titles.append(item.Title);
        return titles;
    }
    // The controller gets a pointer to Around, which is a fixture member so that it outlives the
    // controllers the tests hold as locals. The login state is set before the controller is built.
    std::unique_ptr<TLibraryController> Make(bool loggedIn = false) {
        TLibrarySources sources;
        sources.User = FUser.get();
        Around.LoggedInToAccount = loggedIn;
        sources.Host = &Around;
        return std::make_unique<TLibraryController>(std::move(sources));
    }

    QTemporaryDir FDir;
    TFixedLibraryHost Around;
    std::unique_ptr<TDMUser> FUser;
    qint64 Rock = 0;
    qint64 Jazz = 0;
    QList<qint64> Ids;
};

TEST_F(LibraryController, MovesAndDeletionsReachUserSdbAndTheRows) {
    auto library = Make(true);
    QSignalSpy uploads(library.get(), &TLibraryController::StationsChanged);
    library->LoadStations(Rock);
    EXPECT_EQ(Shown(*library), (QStringList{"One", "Two", "Three"}));

    // Row 2 is Three; one step up puts it in row 1, which is the value returned.
    EXPECT_EQ(library->MoveStation(2, -1), 1);
    EXPECT_EQ(Stored(Rock), (QStringList{"One", "Three", "Two"}));
    EXPECT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().first().toString(), QString::number(Rock));
    EXPECT_EQ(library->MoveStation(0, -1), -1) << "the first row cannot go up";
    EXPECT_EQ(Stored(Rock), (QStringList{"One", "Three", "Two"}));

    // After the move above, row 0 is still One, so that is the station that goes to Jazz.
    EXPECT_EQ(library->MoveToCategory(0, Jazz), std::optional<int>(1));
    EXPECT_EQ(Stored(Jazz), QStringList{"One"});
    EXPECT_EQ(Shown(*library), (QStringList{"Three", "Two"}));
    EXPECT_EQ(library->VisibleCount(), 2);

    // Deleting takes a station id, here that of Two, whereas the moves take a row number.
    EXPECT_EQ(library->DeleteStation(Ids[1]), std::optional<int>(1));
    EXPECT_EQ(Stored(Rock), QStringList{"Three"});
    EXPECT_EQ(Shown(*library), QStringList{"Three"});
}

TEST_F(LibraryController, TheOrderIsOnlyUploadedWhileLoggedIn) {
    auto library = Make(false);
    QSignalSpy stations(library.get(), &TLibraryController::StationsChanged);
    QSignalSpy categories(library.get(), &TLibraryController::CategoriesChanged);
    library->LoadStations(Rock);
    library->MoveStation(0, 1);
    library->StoreCategoryOrder({Jazz, Rock});
    // Both orders are stored even when logged out; only the two signals stay away.
    EXPECT_EQ(Stored(Rock), (QStringList{"Two", "One", "Three"}));
    EXPECT_EQ(Store::Categories::ByListPos(*FUser).first().name, QStringLiteral("Jazz"));
    EXPECT_EQ(stations.size(), 0);
    EXPECT_EQ(categories.size(), 0);
}

// The start's worker reads the first view; the screen takes it once instead of asking
// User.sdb again, and any later load reads what is stored.
TEST_F(LibraryController, TheFirstViewIsTakenOnceThenTheStoreIsRead) {
    auto library = Make();
    library->OfferFirstView(TLibraryController::ReadFirstView(*FUser));
    // The station is deleted behind the controller's back, after the first view was read. From
    // here the offered view has three rows and the database two, so the rows shown reveal which
    // source was used.
    ASSERT_TRUE(Store::Stations::Delete(*FUser, Ids[2]));
    const QList<TLibraryController::Category> cats = library->Categories();
    ASSERT_EQ(cats.size(), 2);
    library->LoadStations(cats.first().id);
    EXPECT_EQ(Shown(*library), (QStringList{"One", "Two", "Three"})) << "the rows read at start";
    library->LoadStations(Rock);
    EXPECT_EQ(Shown(*library), (QStringList{"One", "Two"}));
}

TEST_F(LibraryController, PlayingARowOrAnAddressAsksTheSession) {
    auto library = Make();
    QSignalSpy plays(library.get(), &TLibraryController::PlayRequested);
    library->LoadStations(Rock);
    library->Play(1);
    library->Play(7); // no such row
    // Row 7 must add no signal. The check is fatal because the next lines index into the list.
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0][0].value<TStationRec>().UUID, QStringLiteral("UUID-Two"));
    EXPECT_EQ(plays[0][1].toString(), QStringLiteral("http://stream.test/Two"));

    // The identifier returned is the one carried by the signal, so the caller can recognise the
    // station made for the typed address.
    const QString uuid = library->PlayAddress(QStringLiteral("https://typed.test/live"));
    ASSERT_EQ(plays.size(), 2);
    EXPECT_EQ(plays[1][0].value<TStationRec>().Name, QStringLiteral("New Station"));
    EXPECT_EQ(plays[1][0].value<TStationRec>().UUID, uuid);
    EXPECT_FALSE(uuid.isEmpty());
}

TEST_F(LibraryController, WithoutADatabaseNothingIsStoredAndTheListenerIsTold) {
    TLibrarySources none;
    TLibraryController library(std::move(none));
    EXPECT_FALSE(library.HasDatabase());
    EXPECT_TRUE(library.Categories().isEmpty());
    // Rock, Jazz and Ids are real ids from the fixture's database, which this controller was not
    // given. The empty results therefore come from having no database, not from unknown ids.
    library.LoadStations(Rock);
    EXPECT_EQ(library.Model()->rowCount(), 0);
    EXPECT_EQ(library.MoveToCategory(0, Jazz), std::nullopt);
    EXPECT_EQ(library.DeleteStation(Ids[0]), std::nullopt);
    EXPECT_FALSE(library.DeleteCategory(Rock));
    EXPECT_EQ(library.ExportCategory(Rock, FDir.filePath("out.sfm"), {}),
              QStringLiteral("The library is not open yet."));
    // The fixture's own database must still hold all three stations after the refused calls.
    EXPECT_EQ(Stored(Rock), (QStringList{"One", "Two", "Three"}));
}

TEST(LibraryAddress, TypedAddressesGetAScheme) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"stream.test/live", "https://stream.test/live"},
        {"  HTTP://Stream.test/a  ", "http://Stream.test/a"},
        {"Https://stream.test", "https://stream.test"},
        {"httpbin.test/s", "https://httpbin.test/s"}, // a host that begins with "http"
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLibraryController::AddressWithScheme(QString::fromLatin1(c.typed)),
                  QString::fromLatin1(c.stored))
            << c.typed;
}

} // namespace
