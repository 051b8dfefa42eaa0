// A station answers exactly when the player could start it: audio that decodes, reached through
// redirects and playlists the way the player resolves them.
#include "core/player/StationProbe.h"

#include "FakeStreamHost.h"
#include "core/health/StationHealthRules.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using fakes::FakeStreamHost;

namespace {

// Builds a plain answer for the fake host. The body is taken by value and moved, so a caller can
// hand over a temporary.
FakeStreamHost::Route Route(int status, const char* type, QByteArray body) {
    FakeStreamHost::Route route;
    route.status = status;
    route.contentType = type;
    route.body = std::move(body);
    return route;
}

// An address on which nothing listens: the connection is refused.
QString RefusedUrl() {
    // listen() without a port lets the system choose a free one. The number has to be read before
    // close(), because serverPort() gives 0 once the server has stopped listening.
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/stream").arg(port);
}

TEST(StationProbe, AnswersExactlyWhenAudioDecodes) {
    FakeStreamHost host;
    host.Add("/live", fakes::TitledStation("Artist - Song", 32000));
    host.Add("/gone", Route(404, "text/html", "<html>not here</html>"));
    // A 200 status with 4096 bytes of body is still no station: the bytes have to decode as audio.
    host.Add("/page", Route(200, "text/html", QByteArray(4096, 'x')));
    host.Add("/hangs", fakes::TitledStation("x", 32000));
    // The route behind the fault is a good station, so only the silence can make this probe fail.
    host.Host().Faults().Set("/hangs", {fakes::FaultKind::Silent, 0});
    // The first entry leads to a 404 and the second to the live stream, so the probe has to go on
    // past a dead entry.
    host.Add("/list.pls", Route(200, "audio/x-scpls",
                                QStringLiteral("[playlist]\nFile1=%1\nFile2=%2\n")
                                    .arg(host.Url("/gone"), host.Url("/live"))
                                    .toUtf8()));
    host.Add("/dead.m3u", Route(200, "audio/x-mpegurl", host.Url("/gone").toUtf8() + "\n"));
    FakeStreamHost::Route moved = Route(302, "text/html", {});
    moved.headers.emplace_back("Location", host.Url("/live").toStdString());
    host.Add("/moved", moved);

    const struct {
        const char* label;
        QString url;
        bool answered;
    } cases[] = {
        {"stream", host.Url("/live"), true},
        {"playlist to a live stream", host.Url("/list.pls"), true},
        {"redirect", host.Url("/moved"), true},
        {"refused", RefusedUrl(), false},
        {"404", host.Url("/gone"), false},
        {"web page", host.Url("/page"), false},
        {"never answers", host.Url("/hangs"), false},
        {"playlist of dead entries", host.Url("/dead.m3u"), false},
        {"not a stream address", QStringLiteral("file:///etc/passwd"), false},
    };
    TProbeOptions options;
    options.timeoutMs = 2000; // the silent station would otherwise cost the full 8 s
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TProbeResult result = ProbeStation(c.url, options);
        EXPECT_EQ(result.answered, c.answered) << result.reason.toStdString();
        // The reason is the counterpart of the answer: empty on success, and filled in for each
        // failed case.
        EXPECT_EQ(result.reason.isEmpty(), c.answered);
    }
}

TEST(StationProbe, ACancelledLookEndsWithoutAnswer) {
    FakeStreamHost host;
    host.Add("/hangs", fakes::TitledStation("x", 32000));
    host.Host().Faults().Set("/hangs", {fakes::FaultKind::Silent, 0});
    // The flag is already set when the probe starts. The options hold only its address, so it must
    // outlive the call.
    std::atomic<bool> cancelled{true};
    TProbeOptions options;
    // With a limit of 60 s, the timeout is not what should end this look.
    options.timeoutMs = 60000;
    options.cancelled = &cancelled;
    EXPECT_FALSE(ProbeStation(host.Url("/hangs"), options).answered);
}

// Both conditions must hold: at least three failures, and a first failure more than 86400 s back.
// Five failures over 86401 s are marked, three over exactly 86400 s are not, and ten within an
// hour are not either.
TEST(StationHealthRules, AMarkNeedsThreeFailuresOverMoreThanADay) {
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    const struct {
        int failures;
        qint64 firstFailureSecsAgo; // <0: none
        bool marked;
    } cases[] = {
        {3, 2 * 86400, true},  {5, 86400 + 1, true}, {3, 86400, false}, {10, 3600, false},
        {2, 5 * 86400, false}, {0, -1, false},       {3, -1, false}, // counted, but no date: never
                                                                     // marked on a guess
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.failures << " " << c.firstFailureSecsAgo);
        Store::StationHealthRow row;
        row.failures = c.failures;
        // A negative age leaves firstFailure unset, which is how a row with a count but no date is
        // made.
        if (c.firstFailureSecsAgo >= 0)
            row.firstFailure = now.addSecs(-c.firstFailureSecsAgo);
        EXPECT_EQ(health::IsMarked(row, now), c.marked);
    }
}

} // namespace
