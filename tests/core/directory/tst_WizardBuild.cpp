// Starter categories built from the fake directory: whole categories, in the picked order.
#include "DirectoryFixture.h"
#include "core/directory/DirectoryService.h"
#include "core/directory/WizardBuild.h"
#include "core/store/StoreLibrary.h"

#include <QSignalSpy>
#include <QTest>

using fakes::FaultKind;

namespace {

constexpr int kWaitMs = 60000;

// Runs each build against a live service on the fake host. The service is only started, not waited
// for: searches asked for before the server is chosen queue behind that choice.
class WizardBuildTest : public DirectoryFixture {
protected:
    void SetUp() override {
        DirectoryFixture::SetUp();
        User();
        FService = std::make_unique<TDirectoryService>(
            Settings(QStringList{FakeEntry(Host())}, FakeBase()), SharedUser());
        FService->Start();
    }
    // The service has to go first, since its worker uses the host and the database that the base
    // fixture looks after. As a member it would otherwise outlive the base TearDown.
    void TearDown() override {
        FService.reset();
        DirectoryFixture::TearDown();
    }

    // The returned function holds its own shared handle, so the database object lives at least as
    // long as the source does.
    TWizardBuild::TUserDbSource Source() {
        auto user = SharedUser();
        return [user] { return user; };
    }

    QList<Store::CategoryRow> Categories() { return Store::Categories::ByListPos(User()); }

    std::unique_ptr<TDirectoryService> FService;
};

QList<TWizardGenre> Genres(std::initializer_list<const char*> names) {
    QList<TWizardGenre> genres;
    for (const char* n : names)
        genres.append({QString::fromUtf8(n), 0});
    return genres;
}

} // namespace

TEST_F(WizardBuildTest, ThreeGenresBecomeThreeFilledCategoriesInPickedOrder) {
    TWizardBuildSettings settings;
    settings.CountryCode = QStringLiteral("DE");
    settings.Initial = true;
    TWizardBuild build(*FService, Source(), settings);
    // The spies are connected before Start so that no signal can be missed.
    QSignalSpy started(&build, &TWizardBuild::GenreStarted);
    QSignalSpy finished(&build, &TWizardBuild::Finished);

    build.Start(Genres({"jazz", "rock", "news"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));

    EXPECT_FALSE(finished.at(0).at(0).toBool());
    EXPECT_EQ(finished.at(0).at(1).toStringList(), QStringList({"jazz", "rock", "news"}));
    EXPECT_EQ(started.count(), 3);
    const QList<Store::CategoryRow> cats = Categories();
    ASSERT_EQ(cats.size(), 3);
    QStringList names;
    for (const Store::CategoryRow& c : cats) {
        names << c.name;
        const auto stations = Store::Stations::ByCategory(User(), c.id);
        EXPECT_GT(stations.size(), 3) << qPrintable(c.name); // home and worldwide stations
        EXPECT_LE(stations.size(), 25) << qPrintable(c.name);
        // A new set for each category: a station may not appear twice within one, but the test
        // allows it in two different ones.
        QSet<QString> uuids;
        for (const auto& s : stations) {
            EXPECT_FALSE(uuids.contains(s.uuid)) << qPrintable(s.name);
            uuids.insert(s.uuid);
            EXPECT_FALSE(StreamHostIsBareIPv4(s.urlStream)) << qPrintable(s.urlStream);
        }
    }
    EXPECT_EQ(names, QStringList({"jazz", "rock", "news"}));
    EXPECT_EQ(cats.at(0).listPos, 0);
    // Positions are spaced out, not counted up: the third category stands at 20, not at 2.
    EXPECT_EQ(cats.at(2).listPos, 20);
}

TEST_F(WizardBuildTest, AFailingDirectoryStillEndsWithTheCategoriesItCouldFill) {
    // Only searches fail; the stats path stays healthy, so the server is still chosen and the
    // build gets as far as asking for stations.
    Host().Faults().Set("/json/stations/search", {FaultKind::Status, 503});
    TWizardBuild build(*FService, Source(), TWizardBuildSettings());
    QSignalSpy finished(&build, &TWizardBuild::Finished);

    build.Start(Genres({"jazz"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));

    const QList<Store::CategoryRow> cats = Categories();
    ASSERT_EQ(cats.size(), 1); // the listener's genre stays, to be filled by hand
    EXPECT_TRUE(Store::Stations::ByCategory(User(), cats.first().id).isEmpty());
}

TEST_F(WizardBuildTest, GenresLeftEmptyForWantOfAnAnswerAreNamed) {
    // "jazz" is answered; "zzqqnothing" is answered with no rows; "rock" gets no answer.
    TWizardBuild build(*FService, Source(), TWizardBuildSettings());
    QSignalSpy finished(&build, &TWizardBuild::Finished);
    // The handler runs inside the emit, as sender and receiver share a thread. GenreStarted has to
    // come before the genre's first search, or "rock" would still be answered and Unreached would
    // stay empty.
    QObject::connect(&build, &TWizardBuild::GenreStarted, &build, [&](const QString& genre) {
        if (genre == QLatin1String("rock"))
            Host().Faults().Set("/json/stations/search", {FaultKind::Status, 503});
    });
    build.Start(Genres({"jazz", "zzqqnothing", "rock"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));
    // An answer without rows counts as reached, so "zzqqnothing" is not named. All three
    // categories are stored all the same, empty or not.
    EXPECT_EQ(build.Unreached(), QStringList{"rock"});
    EXPECT_EQ(Categories().size(), 3);
}

TEST_F(WizardBuildTest, CancelledMidwayLeavesOnlyWholeCategories) {
    // Every search takes a moment: once the first category is stored, the second genre's
    // searches are still under way.
    Host().Faults().Set("/json/stations/search", {FaultKind::Delay, 150});
    TWizardBuild build(*FService, Source(), TWizardBuildSettings());
    QSignalSpy finished(&build, &TWizardBuild::Finished);
    QSignalSpy stored(&build, &TWizardBuild::CategoryStored);
    // Cancel is called from within the build's own signal, so the build must cope with being
    // cancelled while it is still emitting. The spy was connected earlier and has recorded the
    // signal by then.
    QObject::connect(&build, &TWizardBuild::CategoryStored, &build, [&](const QString& genre) {
        if (genre == QLatin1String("jazz"))
            build.Cancel();
    });

    build.Start(Genres({"jazz", "rock", "pop"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWaitMs));

    EXPECT_TRUE(finished.at(0).at(0).toBool());
    const QList<Store::CategoryRow> cats = Categories();
    // "rock" had begun but leaves no row behind. That differs from a genre whose searches fail,
    // which keeps its empty category.
    ASSERT_EQ(cats.size(), 1);
    EXPECT_EQ(cats.first().name, "jazz");
    // The signal's second argument is the number of stations stored. Comparing it with the
    // database shows that the cancel took nothing away from the finished category.
    EXPECT_EQ(Store::Stations::ByCategory(User(), cats.first().id).size(),
              stored.first().at(1).toInt());
}
