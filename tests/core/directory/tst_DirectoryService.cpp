#include "DirectoryFixture.h"
#include "core/directory/DirectoryService.h"
#include "core/store/StoreLists.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <vector>

using fakes::FaultKind;

namespace {

constexpr int kWaitMs = 60000; // only a broken client waits this long

// Faults and the request log are both keyed by path, so the searches held below and the searches
// counted below are the same ones.
const std::string kSearchPath = "/json/stations/search";

// The limit of 10 is what the tests later expect as "page 10 rows"; a test that must tell two
// pages apart sets another limit.
TStationQuery TagQuery(const QString& tag) {
    TStationQuery query;
    query.Tag = tag;
    query.Limit = 10;
    return query;
}

// Loopback ports that take connections and never say a word (not even the TLS handshake).
struct BlackHoles {
    std::vector<std::unique_ptr<QTcpServer>> servers;
    QStringList entries;
    // Counted from the test's event loop, where the listening servers live, so it only moves while
    // qWaitFor or another loop runs, and a plain int is enough.
    int connections = 0;

    // The entries are built after listen, because the system picks a free port only then. The
    // lambda keeps a pointer to this object, so it must stay where it was constructed.
    explicit BlackHoles(int count) {
        for (int i = 0; i < count; ++i) {
            auto server = std::make_unique<QTcpServer>();
            EXPECT_TRUE(server->listen(QHostAddress::LocalHost));
            QObject::connect(server.get(), &QTcpServer::newConnection, [this] { ++connections; });
            entries << QStringLiteral("127.0.0.1:%1").arg(server->serverPort());
            servers.push_back(std::move(server));
        }
    }
};

// Keeps what the service signals in order of arrival. Server and page signals share one list, so a
// test can check which came first; the generations are kept apart to match them with what
// SearchStations returned.
struct Recorder {
    QStringList events;
    std::vector<quint64> pages;
    bool tagsReady = false;

    void Watch(TDirectoryService& service) {
        QObject::connect(&service, &TDirectoryService::RadioServerSet,
                         [this](bool found, const QString&) {
                             events << (found ? QStringLiteral("server found")
                                              : QStringLiteral("server default"));
                         });
        QObject::connect(&service, &TDirectoryService::StationsFound,
                         [this](quint64 generation, bool found, const TRowTable& page) {
                             events << QStringLiteral("page %1 rows").arg(page.RowCount());
                             // The flag and the table must agree: a page reported as found has
                             // rows, one reported as not found has none.
                             EXPECT_EQ(found, !page.IsEmpty());
                             pages.push_back(generation);
                         });
        QObject::connect(&service, &TDirectoryService::PopularTagsReady,
                         [this] { tagsReady = true; });
    }
};

// The nice value of this process's thread with the given name, from the kernel's own record.
std::optional<int> NiceOfThread(const QByteArray& name) {
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A thread can end between the listing and this open, so a failed open only skips that
        // entry. The kernel ends comm with a newline, hence the trim.
        QFile comm(tasks + "/" + tid + "/comm");
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile stat(tasks + "/" + tid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            return std::nullopt;
        // A thread name may itself hold blanks or parentheses, so splitting starts behind the last
        // closing one; the 2 skips it and the blank after it.
        const QByteArray line = stat.readAll();
        // After the name in parentheses: state is field 3, nice field 19.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // The first piece is field 3, so field 19 sits at index 19 - 3 = 16, and a usable record
        // has at least 17 pieces.
        return fields.size() > 16 ? std::optional<int>(fields.at(16).toInt()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// Choosing a server loads TLS and parses answers while the window paints its first frames: the
// directory's worker gives way to the window's thread.
TEST_F(DirectoryFixture, TheWorkerGivesWayToTheWindowsThread) {
    // Start is not called: the worker thread has to exist, named and lowered, from construction
    // on.
    TDirectoryService service(Settings({}, FakeBase()), SharedUser());
    std::optional<int> workerNice;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // Linux keeps at most 15 characters of a thread name, and this one has exactly 15. A
        // longer name would be cut and never match.
        workerNice = NiceOfThread("DirectoryWorker");
        return workerNice.value_or(0) > 0;
    }));
    ASSERT_TRUE(workerNice.has_value());
    // A higher nice value means less claim on the processor. The comparison is with this thread's
    // own value, since the whole test run may have been started at a raised one.
    EXPECT_GT(*workerNice, getpriority(PRIO_PROCESS, 0));
}

TEST_F(DirectoryFixture, ServiceChoosesTheServerInTheBackgroundPastFiveBlackHoles) {
    BlackHoles holes(5);
    TDirectorySettings settings = Settings(holes.entries, FakeBase());
    settings.RandomIndex = [next = std::make_shared<int>(0)](int bound) {
        return (*next)++ % bound;
    };
    TDirectoryService service(settings, SharedUser());
    Recorder recorder;
    recorder.Watch(service);

    service.Start();
    const quint64 search = service.SearchStations(TagQuery(QStringLiteral("pop")));
    // The caller's own loop runs while the first probe still waits on its black hole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return holes.connections >= 1; }, kWaitMs));
    EXPECT_FALSE(service.ServerChosen());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.pages.empty(); }, kWaitMs));
    EXPECT_EQ(holes.connections, 5);
    ASSERT_EQ(recorder.events.size(), 2);
    EXPECT_EQ(recorder.events.at(0), QStringLiteral("server default"));
    EXPECT_EQ(recorder.events.at(1), QStringLiteral("page 10 rows"));
    EXPECT_EQ(recorder.pages.front(), search);
    EXPECT_EQ(service.BaseURL(), FakeBase());
}

TEST_F(DirectoryFixture, DestroyingTheServiceAbandonsAHangingRequest) {
    const QString unknownStation = QStringLiteral("96062a7b-0601-11e8-ae97-52543be04c81");
    struct HangCase {
        std::string path;
        std::function<void(TDirectoryService&)> request;
    };
    // Each case hangs the worker in a different request. The first needs no action of its own,
    // because Start already asks for the stats while choosing a server.
    const std::vector<HangCase> cases = {
        {"/json/stats", [](TDirectoryService&) {}},
        {kSearchPath,
         [](TDirectoryService& s) { s.SearchStations(TagQuery(QStringLiteral("rock"))); }},
        {"/json/url/" + unknownStation.toStdString(),
         [&](TDirectoryService& s) { s.ReportClick(unknownStation); }},
        {"/json/countries", [](TDirectoryService& s) { s.RefreshListsIfNeeded(); }},
    };
    for (const HangCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The host serves all cases in turn, so the log is emptied to let the count of 1 below
        // speak for this case alone.
        Host().Requests().Clear();
        const std::shared_ptr<TDMUser> user = SharedUser();
        auto service = std::make_unique<TDirectoryService>(
            Settings(QStringList{FakeEntry(Host())}, FakeBase()), user);
        // Set before Start, or the stats request could be answered before the fault is in place.
        Host().Faults().Set(c.path, {FaultKind::Silent, 0});
        service->Start();
        // The stats case cannot wait for a chosen server, since the request it holds is part of
        // the choosing.
        if (c.path != "/json/stats") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return service->ServerChosen(); }, kWaitMs));
        }
        c.request(*service);
        // Destroying the service before the request has reached the server would test an idle
        // worker, not a hanging one.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Host().Requests().CountForPath(c.path) == 1; }, kWaitMs));

        service.reset();
        // The worker has ended and let go of the database while the server still holds the
        // request: the destructor did not wait for an answer or a time-out.
        EXPECT_EQ(user.use_count(), 2); // this test's handle and the fixture's
        const auto fault = Host().Faults().For(c.path);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->kind, FaultKind::Silent);
        // The next case needs its stats answered before a server counts as chosen, so no fault may
        // be carried over.
        Host().Faults().Clear(c.path);
    }
}

// A search whose request the directory holds until the test lets it go.
void HoldARockSearch(fakes::FakeServerHost& host, TDirectoryService& service,
                     quint64* id = nullptr) {
    host.Faults().Set(kSearchPath, {FaultKind::Silent, 0});
    const quint64 asked = service.SearchStations(TagQuery(QStringLiteral("rock")));
    if (id)
        *id = asked;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return host.Requests().CountForPath(kSearchPath) == 1; }, kWaitMs));
}

// Two screens searching at once (the result list and the first-run wizard) each get their own
// page: a newer search does not replace an older one.
TEST_F(DirectoryFixture, EverySearchGetsItsOwnPage) {
    TDirectoryService service(Settings(QStringList{FakeEntry(Host())}, FakeBase()), SharedUser());
    Recorder recorder;
    recorder.Watch(service);
    service.Start();

    const quint64 older = service.SearchStations(TagQuery(QStringLiteral("rock")));
    TStationQuery newer = TagQuery(QStringLiteral("pop"));
    newer.Limit = 3;
    const quint64 newest = service.SearchStations(newer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.pages.size() == 2; }, kWaitMs));
    EXPECT_EQ(recorder.pages, (std::vector<quint64>{older, newest}));
    EXPECT_EQ(recorder.events.mid(1),
              (QStringList{QStringLiteral("page 10 rows"), QStringLiteral("page 3 rows")}));
}

TEST_F(DirectoryFixture, ACancelledSearchIsNeitherSentNorAnswered) {
    TDirectoryService service(Settings(QStringList{FakeEntry(Host())}, FakeBase()), SharedUser());
    Recorder recorder;
    recorder.Watch(service);
    service.Start();

    // Cancelled while the directory holds it: its late answer is dropped.
    quint64 held = 0;
    HoldARockSearch(Host(), service, &held);
    if (HasFatalFailure())
        return;
    service.CancelSearch(held);
    // Cancelled while still queued behind the held one: never sent.
    const quint64 queued = service.SearchStations(TagQuery(QStringLiteral("pop")));
    service.CancelSearch(queued);
    TStationQuery last = TagQuery(QStringLiteral("pop"));
    last.Limit = 3;
    const quint64 wanted = service.SearchStations(last);
    Host().Faults().Clear(kSearchPath);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.pages.empty(); }, kWaitMs));
    service.GetPopularTags(); // answered after everything queued before it
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.tagsReady; }, kWaitMs));
    EXPECT_EQ(recorder.pages, std::vector<quint64>{wanted});
    EXPECT_EQ(Host().Requests().CountForPath(kSearchPath), 2u);
}

TEST_F(DirectoryFixture, ListsAndClicksRunOnTheWorkerAndAnswerBySignal) {
    TDirectoryService service(Settings(QStringList{FakeEntry(Host())}, FakeBase()), SharedUser());
    bool refreshed = false;
    QStringList clicks;
    QObject::connect(&service, &TDirectoryService::ListsRefreshed, [&] { refreshed = true; });
    QObject::connect(&service, &TDirectoryService::ClickReported,
                     [&](const QString& uuid, bool sent) {
                         // A click that failed would leave the bare UUID, so the one comparison at
                         // the end checks station, result and number of reports.
                         clicks << uuid + (sent ? QStringLiteral(" sent") : QString());
                     });
    service.Start();
    service.RefreshListsIfNeeded();
    service.RefreshListsIfNeeded(); // one refresh is already queued: no second one
    const QString uuid = QStringLiteral("96062a7b-0601-11e8-ae97-52543be04c81");
    service.ReportClick(uuid);

    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshed && !clicks.isEmpty(); }, kWaitMs));
    EXPECT_EQ(Host().Requests().CountForPath("/json/countries"), 1u);
    EXPECT_EQ(Host().Requests().CountForPath("/json/languages"), 1u);
    // Read from the database, not from the service: the refresh must have stored both lists before
    // it signalled.
    EXPECT_FALSE(Store::Countries::NeedUpdate(User()));
    EXPECT_FALSE(Store::Languages::NeedUpdate(User()));
    EXPECT_EQ(clicks, QStringList{uuid + QStringLiteral(" sent")});
}
