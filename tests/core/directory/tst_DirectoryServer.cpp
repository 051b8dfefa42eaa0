/*
 * Checks how the directory client picks its server and how a search behaves afterwards. Init draws
 * an index into the configured list, probes that entry at /json/stats and keeps it if the answer
 * is good; a repeated draw or a missing internet connection leads to the default entry instead.
 * The tests tell these outcomes apart by BaseURL and by the requests the fake host recorded. A
 * fault must be set before the call it should hit.
 */
#include "DirectoryFixture.h"
#include "LoopTicks.h"
#include "core/log/VyrDebug.h"

#include <QElapsedTimer>
#include <QTimer>

using fakes::Fault;
using fakes::FaultKind;

TEST_F(DirectoryFixture, ChoosesTheConfiguredServerOverHttps) {
    // The default is a dead entry, so FakeBase can only come from a successful probe of the list.
    // The time-outs read below are the working ones, with 6 s for reading against 3 s in a probe.
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, DeadEntry());
    EXPECT_EQ(radio->BaseURL(), FakeBase());
    EXPECT_EQ(radio->ClientTimeouts().connectMs, 5000);
    EXPECT_EQ(radio->ClientTimeouts().readMs, 6000);
    auto stats = Host().Requests().LastForPath("/json/stats");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->scheme, "https");
    EXPECT_EQ(stats->userAgent, "VyrentaFM/1.0.75");
    ASSERT_EQ(radio->MemTblStats().RowCount(), 1);
    EXPECT_EQ(radio->MemTblStats().Row(0).Integer(QStringLiteral("stations")),
              static_cast<qint64>(Fake().StationCount()));
}

TEST_F(DirectoryFixture, OneDeadServerIsProbedOnceThenTheDefaultIsUsed) {
    int draws = 0;
    TDirectorySettings settings;
    settings.RadioServerList = QStringList{DeadEntry()};
    settings.DefaultRadioServer = FakeEntry(Host());
    settings.InternetPresent = [] { return true; };
    // A fixed index makes the second draw repeat the first: draw 1 probes the dead entry, draw 2
    // gives 0 again and ends the choice. The default is then taken unprobed, hence no stats
    // request on the live host.
    settings.RandomIndex = [&draws](int) {
        ++draws;
        return 0;
    };
    TWaitedRadio radio(settings, nullptr);
    radio.Init();
    EXPECT_EQ(radio.BaseURL(), FakeBase());
    EXPECT_EQ(draws, 2) << "one probe, then a second draw of the same server stops the choice";
    EXPECT_EQ(Host().Requests().CountForPath("/json/stats"), 0u);
    EXPECT_EQ(radio.ClientTimeouts().readMs, 6000);
}

TEST_F(DirectoryFixture, ADeadServerIsSkippedForALiveOne) {
    // Draws alternate dead, live: the first probe fails, the second succeeds.
    int draw = 0;
    TDirectorySettings settings;
    settings.RadioServerList = QStringList{DeadEntry(), FakeEntry(Host())};
    // With a dead default, FakeBase proves that the second list entry was chosen. A count of 2
    // shows that a good probe ends the drawing.
    settings.DefaultRadioServer = DeadEntry();
    settings.InternetPresent = [] { return true; };
    settings.RandomIndex = [&draw](int) { return draw++ % 2; };
    TWaitedRadio radio(settings, nullptr);
    radio.Init();
    EXPECT_EQ(radio.BaseURL(), FakeBase());
    EXPECT_EQ(draw, 2);
}

TEST_F(DirectoryFixture, WithoutInternetNoServerIsProbed) {
    TDirectorySettings settings;
    settings.RadioServerList = QStringList{FakeEntry(Host())};
    settings.DefaultRadioServer = QStringLiteral("https://default.example/json/");
    settings.InternetPresent = [] { return false; };
    TWaitedRadio radio(settings, nullptr);
    radio.Init();
    EXPECT_EQ(radio.BaseURL(), QStringLiteral("https://default.example/json/"));
    EXPECT_EQ(Host().Requests().CountForPath("/json/stats"), 0u);
    EXPECT_FALSE(radio.GetRadioServerStats());
}

TEST_F(DirectoryFixture, AProbeNeedsStatusOkInAJsonAnswer) {
    struct Case {
        const char* what;
        Fault fault;
        std::string status;
        bool ok;
    };
    const Case cases[] = {
        {"healthy", {}, "OK", true},
        {"status other than OK", {}, "DEGRADED", false},
        {"HTML page with status 200", {FaultKind::Garbage, 0}, "OK", false},
        {"status 500", {FaultKind::Status, 500}, "OK", false},
        {"connection dropped", {FaultKind::Close, 0}, "OK", false},
    };
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    // Fault and status are both set on each turn, so no case inherits the one before it. Each
    // failing case breaks one condition: status text, JSON body, HTTP status or connection.
    for (const auto& c : cases) {
        Host().Faults().Set("/json/stats", c.fault);
        Fake().SetStatsStatus(c.status);
        EXPECT_EQ(radio->GetRadioServerStats(), c.ok) << c.what;
    }
}

TEST_F(DirectoryFixture, AServerWithACertificateFromAnUnknownCaIsRefused) {
    // A second host makes its own CA, which nobody installed.
    fakes::FakeServerHost stranger;
    stranger.AddPeer(
        std::make_shared<fakes::FakeRadioBrowser>(fakes::RadioBrowserData::Generate(2, 50)));
    ASSERT_TRUE(stranger.Start());
    // The default is the fixture's own host, so a refusal shows as FakeBase. A bad answer from the
    // stranger would lead there too; the zero request count is what ties the refusal to the
    // handshake.
    auto radio = MakeRadio(QStringList{FakeEntry(stranger)}, FakeEntry(Host()));
    EXPECT_EQ(radio->BaseURL(), FakeBase()) << "fell back to the default";
    EXPECT_EQ(stranger.Requests().CountForPath("/json/stats"), 0u)
        << "no request may pass an unverified TLS handshake";
}

TEST_F(DirectoryFixture, ASilentServerTimesOutWithinTheProbeTimeouts) {
    Host().Faults().Set("/json/stats", {FaultKind::Silent, 0});
    QElapsedTimer clock;
    clock.start();
    // The server is chosen inside this call, so the fault and the clock have to be set up before
    // it. The lower bound of 2700 ms leaves 300 ms of slack under the read time-out.
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, DeadEntry());
    const qint64 elapsed = clock.elapsed();
    EXPECT_NE(radio->BaseURL(), FakeBase());
    EXPECT_EQ(Host().Requests().CountForPath("/json/stats"), 1u);
    // One probe: 3 s read time-out; generous margin for a loaded machine, far below a hang.
    EXPECT_GE(elapsed, 2700);
    EXPECT_LT(elapsed, 20000);
}

// A silent server holds a search no longer than the read time-out, and the thread that asked
// keeps turning its event loop meanwhile: its timers fire while the answer is awaited.
TEST_F(DirectoryFixture, ASilentSearchEndsAtTheReadTimeoutWithoutHoldingItsThread) {
    auto radio = MakeRadio(QStringList{FakeEntry(Host())}, FakeEntry(Host()));
    // Set after the radio is made and for the search path alone, so the server choice is not
    // disturbed. The search then meets the 6 s read time-out, and the bound of 5500 ms leaves 500
    // ms of slack.
    Host().Faults().Set("/json/stations/search", {FaultKind::Silent, 0});
    TLoopTicks loop;
    EXPECT_FALSE(radio->SearchStations(QStringLiteral("rock"), {}, {}, {}, false, 0, 10));
    const qint64 elapsed = loop.ElapsedMs();
    EXPECT_GE(elapsed, 5500) << elapsed;
    EXPECT_LT(elapsed, 30000);
    EXPECT_GE(loop.Ticks(), 20) << "about 110 at full speed; a loaded machine may drop some";

    Host().Faults().ClearAll();
    EXPECT_TRUE(radio->SearchStations(QStringLiteral("rock"), {}, {}, {}, false, 0, 10));
}

TEST_F(DirectoryFixture, StartAndSearchWriteTheirLogLines) {
    VyrDebug::EnableDebugSystem();
    VyrDebug::SetLiveListOn(true);
    // Cleared before the radio is made, because choosing the server already writes lines that are
    // expected below: the dead entry gives the failure line, the default the address.
    VyrDebug::ClearLiveList();
    auto radio = MakeRadio(QStringList{DeadEntry()}, FakeEntry(Host()));
    radio->SearchStations(QStringLiteral("Rock"), {}, QStringLiteral("de"), {}, false, 0, 5);
    const QString lines = VyrDebug::LiveListCopy().join(QLatin1Char('\n'));
    const QString expected[] = {
        QStringLiteral("Create"),
        QStringLiteral("GetRandomServer"),
        QStringLiteral("SetServer failed"),
        QStringLiteral("Radio API Server set to ") + FakeBase(),
        QStringLiteral(
            "SearchStation Name = Rock Tag =  Country = de Lang =  Offset = 0 Limit = 5"),
        QStringLiteral("countrycode = de"),
        QStringLiteral("5 records StatusCode = 200"),
    };
    for (const QString& text : expected)
        EXPECT_TRUE(lines.contains(text)) << text.toStdString() << "\n" << lines.toStdString();
}
