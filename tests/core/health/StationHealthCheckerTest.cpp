// The background check over a real User.sdb and fake stations: marks come after repeated
// failures over more than a day and go when the station answers; it stays off the network while
// the player is busy; what it learnt survives a restart.
#include "core/health/StationHealthChecker.h"

#include "FakeStreamHost.h"
#include "core/player/StationProbe.h"
#include "core/store/StoreHealth.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using fakes::FakeStreamHost;

namespace {

FakeStreamHost::Route Status(int status) {
    FakeStreamHost::Route route;
    route.status = status;
    route.contentType = "text/html";
    route.body = "<html>gone</html>";
    return route;
}

class StationHealthCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        OpenDb();
    }

    void OpenDb() {
        Db.reset();
        TDMUserOptions options;
        options.localFilesPath = Dir.path();
        options.now = [this] { return Now; };
        Db = std::make_shared<TDMUser>(options);
        Db->DataModuleCreate();
        ASSERT_TRUE(Db->Connected());
    }

    void AddStation(const QString& url) {
        Store::StationRow row;
        row.categoryId = 1;
        row.name = url;
        row.urlStream = url;
        ASSERT_TRUE(Store::Stations::Insert(*Db, row).has_value());
    }

    // The real look at a station, counted; short, so the silent one costs little.
    std::unique_ptr<TStationHealthChecker> Checker() {
        TStationHealthParts parts;
        parts.Db = [this] { return Db; };
        parts.Now = [this] { return Now; };
        parts.Probe = [this](const QString& url, const std::atomic<bool>& cancelled) {
            ++Looks;
            TProbeOptions options;
            options.timeoutMs = 2000;
            options.cancelled = &cancelled;
            return ProbeStation(url, options).answered;
        };
        return std::make_unique<TStationHealthChecker>(std::move(parts));
    }

    // One round as the day's timer starts it; the number of looks it stored.
    int RunRound(TStationHealthChecker& checker) {
        QSignalSpy finished(&checker, &TStationHealthChecker::RoundFinished);
        checker.RunNow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 30000));
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }

    QStringList Marked(const TStationHealthChecker& checker) const {
        QStringList urls = checker.Marks().keys();
        urls.sort();
        return urls;
    }

    QTemporaryDir Dir;
    QDateTime Now = QDateTime(QDate(2026, 6, 15), QTime(19, 0));
    std::shared_ptr<TDMUser> Db;
    std::atomic<int> Looks{0};
};

TEST_F(StationHealthCheck, MarksFollowDeadFlappingLiveAndListedStationsDayByDay) {
    FakeStreamHost host;
    host.Add("/dead", Status(404));
    host.Add("/flapping", fakes::TitledStation("x", 32000));
    host.Add("/ok", fakes::TitledStation("x", 32000));
    host.Add("/live", fakes::TitledStation("x", 32000));
    host.Add("/list.pls", [&] {
        FakeStreamHost::Route list = Status(200);
        list.contentType = "audio/x-scpls";
        list.body = "[playlist]\nFile1=" + host.Url("/live").toUtf8() + "\n";
        return list;
    }());
    for (const char* path : {"/dead", "/flapping", "/ok", "/list.pls"})
        AddStation(host.Url(path));
    auto checker = Checker();

    const QString dead = host.Url("/dead");
    // Day 0..4 of the flapping station: failing on even days, answering on odd ones.
    const struct {
        int day;
        bool deadAnswers;
        QStringList marked;
    } days[] = {
        {0, false, {}},                    // first failure
        {1, false, {}},                    // second
        {2, false, {dead}},                // third, two days after the first
        {3, false, {dead}}, {4, true, {}}, // back: the mark goes at this check
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.day);
        Now = QDateTime(QDate(2026, 6, 15 + d.day), QTime(19, 0));
        if (d.day % 2 == 0)
            host.Host().Faults().Set("/flapping", {fakes::FaultKind::Status, 503});
        else
            host.Host().Faults().Clear("/flapping");
        if (d.deadAnswers)
            host.Add("/dead", fakes::TitledStation("x", 32000));
        EXPECT_EQ(RunRound(*checker), 4);
        EXPECT_EQ(Marked(*checker), d.marked);
    }
    EXPECT_EQ(Store::Health::ByUrl(*Db, host.Url("/list.pls"))->failures, 0);

    // Within the interval nothing is looked at again.
    Now = Now.addSecs(3600);
    const int looksBefore = Looks;
    EXPECT_EQ(RunRound(*checker), 0);
    EXPECT_EQ(Looks, looksBefore);
}

TEST_F(StationHealthCheck, MarksSurviveARestartAndASuccessfulPlayClearsThem) {
    const QString url = QStringLiteral("http://127.0.0.1:9/dead");
    AddStation(url);
    for (int day = 0; day < 3; ++day)
        ASSERT_TRUE(Store::Health::Record(*Db, url, false, Now.addDays(day - 3)));
    OpenDb(); // the next start

    auto checker = Checker();
    QSignalSpy changed(checker.get(), &TStationHealthChecker::MarksChanged);
    checker->ReloadMarks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checker->Marks().isEmpty(); }, 10000));
    EXPECT_EQ(checker->Marks().value(url).failures, 3);
    EXPECT_EQ(checker->Marks().value(url).since, Now.addDays(-3));

    checker->StationPlayed(url);
    EXPECT_TRUE(checker->Marks().isEmpty());
    EXPECT_EQ(changed.count(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Store::Health::ByUrl(*Db, url)->failures == 0; }));
    EXPECT_EQ(Store::Health::ByUrl(*Db, url)->lastOk, Now);
}

// A look that blocks until it is cancelled: the test decides when the network "answers".
class BusyPlayer : public StationHealthCheck {
protected:
    std::unique_ptr<TStationHealthChecker> BlockingChecker() {
        TStationHealthParts parts;
        parts.Db = [this] { return Db; };
        parts.Now = [this] { return Now; };
        parts.Probe = [this](const QString&, const std::atomic<bool>& cancelled) {
            ++Looks;
            while ((IgnoreCancel || !cancelled) && !Release)
                QThread::msleep(5);
            ++Returned;
            return false;
        };
        return std::make_unique<TStationHealthChecker>(std::move(parts));
    }
    std::atomic<bool> Release{false};
    std::atomic<bool> IgnoreCancel{false}; // a name lookup the network library cannot end
    std::atomic<int> Returned{0};
};

TEST_F(BusyPlayer, NoRoundStartsWhilePlayingAndItResumesWhenIdle) {
    AddStation(QStringLiteral("http://127.0.0.1:9/a"));
    auto checker = BlockingChecker();
    QSignalSpy finished(checker.get(), &TStationHealthChecker::RoundFinished);
    checker->SetPlayerBusy(true);
    checker->RunNow();
    EXPECT_FALSE(checker->Running());
    QCoreApplication::processEvents();
    EXPECT_EQ(Looks, 0);

    Release = true;
    checker->SetPlayerBusy(false); // the round asked for while playing starts now
    EXPECT_TRUE(checker->Running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_EQ(finished.first().first().toInt(), 1);
    EXPECT_EQ(Looks, 1);
}

TEST_F(BusyPlayer, PlayingCancelsARunningRoundAndItsLooksCountForNothing) {
    AddStation(QStringLiteral("http://127.0.0.1:9/a"));
    AddStation(QStringLiteral("http://127.0.0.1:9/b"));
    auto checker = BlockingChecker();
    QSignalSpy finished(checker.get(), &TStationHealthChecker::RoundFinished);
    checker->RunNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Looks == 2; }, 10000));

    checker->SetPlayerBusy(true);
    EXPECT_FALSE(checker->Running());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Returned == 2; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Store::Health::DueUrls(*Db, Now).size() == 2); // nothing was stored
}

TEST_F(BusyPlayer, GoingAwayNeverWaitsForAHangingLook) {
    AddStation(QStringLiteral("http://127.0.0.1:9/a"));
    IgnoreCancel = true;
    auto checker = BlockingChecker();
    checker->RunNow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Looks == 1; }, 10000));
    checker.reset();
    EXPECT_EQ(Returned, 0); // gone while its look still hangs
    Release = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Returned == 1; }, 10000));
    EXPECT_EQ(Store::Health::DueUrls(*Db, Now).size(), 1); // a cancelled look stores nothing
}

} // namespace
