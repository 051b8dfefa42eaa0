// The engine against an in-process ICY server: titles at every block position, playlists,
// failures, reconnects and quick station switches.
#include "FakeStreamHost.h"
#include "PlayerProbe.h"
#include "core/player/AudioOutput.h"
#include "core/player/StreamPlayer.h"
#include "core/player/VyrOpenArg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

using fakes::FakeStreamHost;
using fakes::InterleaveIcy;
using fakes::TestToneMp3;

using State = IStreamPlayer::EState;

// Builds a route with the headers of an ICY station. The body is sent as given, so with a metaint
// above zero the caller must already have put the metadata blocks into it. With a metaint of 0
// that header is left out and icy-name becomes headers[0], which the quick switch test relies on
// when it renames its stations.
FakeStreamHost::Route IcyRoute(QByteArray body, int metaint, bool withNames = true) {
    FakeStreamHost::Route route;
    route.body = std::move(body);
    if (metaint > 0)
        route.headers.emplace_back("icy-metaint", std::to_string(metaint));
    if (withNames) {
        route.headers.emplace_back("icy-name", "Test Station");
        route.headers.emplace_back("icy-br", "128");
    }
    return route;
}

// A player writing to a throw-away file: it plays as fast as the server sends.
struct FilePlayer {
    // Members are destroyed in reverse order: the probe goes first, then the player it watches,
    // and last the directory that holds the player's output file. Keep the declarations in this
    // order.
    QTemporaryDir dir;
    StreamPlayer player;
    PlayerProbe probe{player};
    // The short default window lets a test see a lost stream end soon. A failed Init is reported
    // with EXPECT because gtest's ASSERT macros can't be used in a constructor.
    explicit FilePlayer(int reconnectWindowMs = 1500) {
        EXPECT_TRUE(player.Init(QStringLiteral("raw:") + dir.filePath(QStringLiteral("out.raw"))));
        player.SetReconnectWindowMs(reconnectWindowMs);
    }
    // Returns at once. Results, titles and states reach the probe later through the event loop, so
    // tests have to wait with qWaitFor.
    void Play(const QString& url) {
        player.SetStreamURL(url);
        player.PlayAsync();
    }
};

TEST(PlayerStream, TitlesArriveInOrderAtEveryBlockPosition) {
    FakeStreamHost server;
    // The three titles cover a quote and a semicolon inside the text, a Latin-1 byte and UTF-8.
    // They are compared as raw bytes, so no decoding can hide a damaged one.
    const QByteArray titleA = "StreamTitle='It's A; B';StreamUrl='';";
    const QByteArray titleB = "StreamTitle='Caf\xe9 Latin-1';";
    const QByteArray titleC = "StreamTitle='Caf\xc3\xa9 UTF-8 \xe2\x98\x95';StreamUrl='http://x/';";
    // Metadata intervals that cut MP3 frames at ever different offsets, with empty blocks and
    // repeats between the changes.
    for (const int metaint : {97, 1000, 4093, 8192, 16000}) {
        SCOPED_TRACE(metaint);
        // Counts whole intervals; a shorter rest of the tone gets no text of its own.
        const int blocks = static_cast<int>(TestToneMp3().size() / metaint);
        std::vector<QByteArray> texts(static_cast<std::size_t>(blocks));
        for (int i = 0; i < blocks; ++i) {
            // Splits the blocks into three runs, one for each title. With 20 blocks, 0 to 6 fall
            // in the first run, 7 to 13 in the second and 14 to 19 in the third. Each block with i
            // % 3 == 1 is left empty whatever its run, so block 7 is empty and the second title
            // first appears in block 8.
            const int third = i * 3 / blocks;
            texts[static_cast<std::size_t>(i)] = i % 3 == 1 ? QByteArray()
                                                            : (third == 0   ? titleA
                                                               : third == 1 ? titleB
                                                                            : titleC);
        }
        const std::string path = "/icy" + std::to_string(metaint);
        FakeStreamHost::Route route =
            IcyRoute(InterleaveIcy(TestToneMp3(), metaint, texts), metaint);
        // A second request would play the titles again and spoil the list. With the route gone,
        // the reconnect window runs out and the player ends.
        route.maxRequests = 1; // played once to the end, then gone
        server.Add(path, route);
        FilePlayer file;
        file.Play(server.Url(path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return file.probe.EndedAfterPlaying(); }, 60000));
        // Each title is expected once although it was sent many times: a repeat is no change, and
        // an empty block doesn't clear the title.
        const std::vector<QByteArray> expected = {"It's A; B", "Caf\xe9 Latin-1",
                                                  "Caf\xc3\xa9 UTF-8 \xe2\x98\x95"};
        EXPECT_EQ(file.probe.TitleBytes(), expected);
        // Name and bitrate are reported once for the session, not again with each title.
        ASSERT_EQ(file.probe.infos.size(), 1u);
        EXPECT_EQ(file.probe.infos[0],
                  std::make_pair(QStringLiteral("Test Station"), QStringLiteral("bitrate: 128")));
    }
}

// A NUL byte ends the title as the server's text ends there; the changes after it still arrive.
TEST(PlayerStream, ANulInsideATitleCutsOnlyThatTitle) {
    FakeStreamHost server;
    const int metaint = 16000;
    // Lengths are given so that the bytes behind each NUL really go out in the block. The first
    // two blocks differ after the NUL but both read as Cut.
    const std::vector<QByteArray> texts = {
        QByteArray("StreamTitle='Cut\0Here';StreamUrl='';", 37),
        QByteArray("StreamTitle='Cut\0There';", 25), "StreamTitle='Next';",
        QByteArray("StreamTitle='\0';", 17), "StreamTitle='Last';"};
    FakeStreamHost::Route route = IcyRoute(InterleaveIcy(TestToneMp3(), metaint, texts), metaint);
    route.maxRequests = 1;
    server.Add("/nul", route);
    FilePlayer file;
    file.Play(server.Url("/nul"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return file.probe.EndedAfterPlaying(); }, 60000));
    // Cut appears once because the second block gives the same title again. The block with a NUL
    // right after the quote does report an empty title, unlike an empty block, which reports
    // nothing.
    const std::vector<QByteArray> expected = {"Cut", "Next", "", "Last"};
    EXPECT_EQ(file.probe.TitleBytes(), expected);
}

TEST(PlayerStream, MissingHeadersGiveUnknownOrNoInfo) {
    FakeStreamHost server;
    // A metaint of 0 and no names leave the route without ICY headers, so the one added here is
    // the only one the player sees.
    FakeStreamHost::Route partial = IcyRoute(TestToneMp3(), 0, false);
    partial.headers.emplace_back("icy-br", "64");
    server.Add("/partial", partial);
    server.Add("/plain", IcyRoute(TestToneMp3(), 0, false));
    {
        FilePlayer file;
        file.Play(server.Url("/partial"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file.probe.infos.empty(); }, 20000));
        EXPECT_EQ(file.probe.infos[0],
                  std::make_pair(QStringLiteral("Unknown"), QStringLiteral("bitrate: 64")));
    }
    {
        FilePlayer file;
        file.Play(server.Url("/plain"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return file.player.State() == State::Playing; }, 20000));
        // Nothing can be waited for when no report is expected, so the test gives a late one time
        // to arrive after playing has begun.
        QTest::qWait(200);
        EXPECT_TRUE(file.probe.infos.empty());
        EXPECT_TRUE(file.probe.titles.empty());
    }
}

TEST(PlayerStream, TitleIsReportedWhenItsAudioIsHeard) {
    FakeStreamHost server;
    // The whole file arrives at once; the second title starts about six seconds into the audio.
    const int metaint = 16000;
    // The tone runs at about 16000 bytes a second, so one block stands for a second of audio. 6 *
    // 16000 / 16000 gives 6, and blocks 0 to 5 carry the first title.
    const int changeBlock = 6 * 16000 / metaint;
    std::vector<QByteArray> texts;
    for (int i = 0; i < 20; ++i)
        texts.push_back(i < changeBlock ? "StreamTitle='First';" : "StreamTitle='Second';");
    server.Add("/timed", IcyRoute(InterleaveIcy(TestToneMp3(), metaint, texts), metaint));
    StreamPlayer player;
    PlayerProbe probe(player);
    // The null output plays in real time. A file output takes audio as fast as it comes, and the
    // two titles would arrive almost together.
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    player.SetStreamURL(server.Url("/timed"));
    player.PlayAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.titles.size() >= 2; }, 30000));
    EXPECT_EQ(probe.titles[0].raw, "First");
    EXPECT_EQ(probe.titles[1].raw, "Second");
    // Heard in real time: the change comes seconds after the first title, not with the download.
    EXPECT_GE(probe.titles[1].atMs - probe.titles[0].atMs, 4000);
}

TEST(PlayerStream, PlaylistsOfEveryKindFallThroughABrokenFirstEntry) {
    FakeStreamHost server;
    server.Add("/live", IcyRoute(TestToneMp3(), 0));
    // No route is added for this path, so the first entry of each list fails and the player has to
    // move on to the second.
    const QString dead = server.Url("/gone");
    const QString live = server.Url("/live");
    // In each body %1 is the dead address and %2 the live one. The last list is served as
    // text/plain, so its kind has to come from the content.
    const struct {
        const char* path;
        const char* type;
        QString body;
    } lists[] = {
        {"/l.pls", "audio/x-scpls",
         QStringLiteral("[playlist]\nNumberOfEntries=2\nFile1=%1\nFile2=%2\n")},
        {"/l.m3u", "audio/x-mpegurl", QStringLiteral("#EXTM3U\n#EXTINF:-1,x\n%1\n%2\n")},
        {"/l.asx", "video/x-ms-asf",
         QStringLiteral("<ASX version=\"3.0\"><Entry><Ref href=\"%1\"/></Entry><Entry><Ref "
                        "href=\"%2\"/></Entry></ASX>")},
        {"/l.xspf", "application/xspf+xml",
         QStringLiteral("<?xml version=\"1.0\"?><playlist version=\"1\" "
                        "xmlns=\"http://xspf.org/ns/0/\"><trackList>"
                        "<track><location>%1</location></track><track><location>%2</location></"
                        "track></trackList></playlist>")},
        {"/sniffed", "text/plain", QStringLiteral("[playlist]\nFile1=%1\nFile2=%2\n")},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.path);
        FakeStreamHost::Route route;
        route.contentType = list.type;
        route.body = list.body.arg(dead, live).toUtf8();
        server.Add(list.path, route);
        FilePlayer file;
        file.Play(server.Url(list.path));
        // One result is awaited for the whole list. The failed first entry mustn't end the start,
        // so the last result is a success.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file.probe.results.empty(); }, 20000));
        EXPECT_TRUE(file.probe.results.back().second);
        EXPECT_EQ(file.player.State(), State::Playing);
    }
    // Five lists with one dead entry each make at least five requests. Fewer would mean that a
    // list had skipped its first entry and not tried it.
    EXPECT_GE(server.Requests("/gone"), 5);
}

TEST(PlayerStream, UnplayableAddressesEndFailed) {
    FakeStreamHost server;
    // Announced as audio but holding nothing that decodes, so the failure comes after the
    // connection has succeeded.
    FakeStreamHost::Route garbage;
    garbage.contentType = "audio/mpeg";
    garbage.body = QByteArray(50000, 'x');
    server.Add("/garbage", garbage);
    FakeStreamHost::Route emptyList;
    emptyList.contentType = "audio/x-scpls";
    emptyList.body = "[playlist]\nNumberOfEntries=0\n";
    server.Add("/empty.pls", emptyList);
    // The cases fail at different stages: a path without a route, undecodable data, a list without
    // entries, a refused connection and an empty address. Each must end in the same state with the
    // same general text.
    for (const QString& url :
         {server.Url("/missing"), server.Url("/garbage"), server.Url("/empty.pls"),
          QStringLiteral("http://127.0.0.1:1/refused"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        FilePlayer file;
        file.Play(url);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !file.probe.results.empty(); }, 20000));
        EXPECT_FALSE(file.probe.results.back().second);
        EXPECT_EQ(file.player.State(), State::Failed);
        EXPECT_EQ(file.probe.stateTexts.back(), StreamPlayer::kTextFailed);
    }
}

// A loopback port that nothing listens on: bound once to learn a free number, then released.
int UnusedPort() {
    // Port 0 lets the system choose. The port is released when the function returns, so the number
    // was free at that moment but isn't reserved.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

// Whether the socket table shows a listening TCP socket on `port` (state 0A in /proc/net/tcp).
bool SomethingListensOn(int port) {
    // The table writes ports as four upper case hex digits, so 8080 becomes :1F90 and 80 becomes
    // :0050. The colon and the padding keep the match to the whole port.
    const QString local = QStringLiteral(":%1 ").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        // A table that can't be opened is skipped, as tcp6 may be absent when IPv6 is off.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // After the row number come the local address, the remote address and the state, so
            // fields 1 and 3 are the ones needed. The size check skips the empty piece behind the
            // last newline, and the heading row has no port to match.
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && QString::fromLatin1(fields[1] + ' ').endsWith(local) &&
                fields[3] == "0A")
                return true;
        }
    }
    return false;
}

// Gives the path with symbolic links resolved, in the form the tests build addresses from. The
// file closes as the function returns, so its bytes are on disk before the caller uses the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QFileInfo(file).canonicalFilePath();
}

TEST(PlayerStream, AddressesOtherThanHttpFailAtOnceAndOpenNothing) {
    QTemporaryDir dir;
    // The file exists and holds playable audio, so a failure below comes from the kind of address
    // and not from a missing file.
    const QString mp3 = WriteFile(dir, QStringLiteral("tone.mp3"), TestToneMp3());
    const int port = UnusedPort();
    const QString local = QStringLiteral("127.0.0.1:%1").arg(port);
    // Covers network schemes that would listen or connect, a local file written three ways, and
    // prefixes that wrap a file address in another scheme.
    for (const QString& url :
         {QStringLiteral("tcp://%1?listen=1").arg(local), QUrl::fromLocalFile(mp3).toString(),
          QStringLiteral("file:") + mp3, mp3, QStringLiteral("udp://%1?listen=1").arg(local),
          QStringLiteral("pipe:0"), QStringLiteral("ftp://%1/x.mp3").arg(local),
          QStringLiteral("crypto+file://") + mp3, QStringLiteral("async:file:") + mp3}) {
        SCOPED_TRACE(url.toStdString());
        FilePlayer file;
        file.Play(url);
        bool listened = false;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Checked on every poll, so a socket that was open for a while and closed again
                // before the failure is likely to be noticed too. The check after the wait covers
                // one opened late.
                listened = listened || SomethingListensOn(port);
                return !file.probe.results.empty();
            },
            20000));
        EXPECT_FALSE(listened || SomethingListensOn(port));
        EXPECT_FALSE(file.probe.results.back().second);
        EXPECT_EQ(file.player.State(), State::Failed);
        // A refused address must explain itself with a text of its own, not the general one used
        // when a station can't be played.
        EXPECT_NE(file.probe.stateTexts.back(), StreamPlayer::kTextFailed);
        EXPECT_FALSE(file.probe.stateTexts.back().isEmpty());
    }
}

TEST(PlayerStream, PlaylistFileTheListenerNamedPlaysOnlyItsHttpEntries) {
    FakeStreamHost server;
    server.Add("/live", IcyRoute(TestToneMp3(), 0));
    QTemporaryDir dir;
    const QString mp3 = WriteFile(dir, QStringLiteral("tone.mp3"), TestToneMp3());
    // The list names the local tone first and the live station second, so playing the second
    // proves that the first was passed over.
    const QString list = WriteFile(
        dir, QStringLiteral("list.m3u"),
        (QUrl::fromLocalFile(mp3).toString() + u'\n' + server.Url("/live") + u'\n').toUtf8());
    const QString address = QUrl::fromLocalFile(list).toString();
    {
        FilePlayer station; // the same file as a station address from the directory
        station.Play(address);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !station.probe.results.empty(); }, 20000));
        EXPECT_FALSE(station.probe.results.back().second);
        // No request means that the list was turned down as a whole and its http entry wasn't
        // tried.
        EXPECT_EQ(server.Requests("/live"), 0);
    }
    // The path goes through the same step as an argument the listener gives. The address that
    // comes back is one the player accepts, while the plain file address above was refused.
    const VyrUtil::TOpenTarget named = VyrUtil::ResolveOpenArgument(list, QDir::rootPath());
    ASSERT_TRUE(named.Ok());
    FilePlayer file;
    file.Play(named.Address);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !file.probe.results.empty(); }, 20000));
    EXPECT_TRUE(file.probe.results.back().second);
    EXPECT_EQ(server.Requests("/live"), 1); // the file entry was skipped, the http one plays
}

TEST(PlayerStream, AFileOfAnnouncedLengthPlaysOnceToItsEndAndStops) {
    FakeStreamHost server;
    // Without the ICY headers and with a known length, the end of the data is the end of the file
    // and no reason to reconnect.
    FakeStreamHost::Route route; // served with Content-Length, as a web server sends a file
    route.body = TestToneMp3();
    server.Add("/tone.mp3", route);
    FilePlayer file;
    file.Play(server.Url("/tone.mp3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return file.player.State() == State::Stopped; }, 60000));
    // Leaves time for an unwanted reconnect to show up in the states or the request count checked
    // next.
    QTest::qWait(300);
    EXPECT_EQ(file.probe.states,
              (std::vector<State>{State::Opening, State::Playing, State::Stopped}));
    EXPECT_EQ(server.Requests("/tone.mp3"), 1);
    ASSERT_EQ(file.probe.results.size(), 1u);
    EXPECT_TRUE(file.probe.results[0].second);
    // The whole 20-second tone reached the output, its last frames included.
    const qint64 bytesPerSecond = 44100 * 2 * 2;
    const qint64 written = QFileInfo(file.dir.filePath(QStringLiteral("out.raw"))).size();
    EXPECT_GE(written, 20 * bytesPerSecond);
    EXPECT_LT(written, 20 * bytesPerSecond + bytesPerSecond / 5);
}

TEST(PlayerStream, WithoutAudioOutputEveryStartFails) {
    FakeStreamHost server;
    server.Add("/live", IcyRoute(TestToneMp3(), 0));
    StreamPlayer player;
    PlayerProbe probe(player);
    // Starting is still allowed after a failed Init. It has to end in a failure that both the
    // handler and the probe hear about, and without contacting the server.
    EXPECT_FALSE(player.Init(QStringLiteral("no-such-output")));
    player.SetStreamURL(server.Url("/live"));
    // Starts as true so that a handler that isn't called fails the check as well.
    bool handlerOk = true;
    player.PlayAsync([&](bool ok) { handlerOk = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.results.empty(); }, 5000));
    EXPECT_FALSE(handlerOk);
    EXPECT_EQ(player.State(), State::Failed);
    EXPECT_EQ(server.Requests("/live"), 0);
}

// An output that opens but cannot play, as a sound device that went away would.
class RefusingOutput : public AudioOutput {
public:
    bool Open(QString*) override { return true; }
    bool Start(std::shared_ptr<PcmRing>) override { return false; }
    void Stop() override {}
    void Close() override {}
    QString Kind() const override { return QStringLiteral("refusing"); }
};

TEST(PlayerStream, AnOpenedStreamThatCannotPlayIsAFailureNotASuccess) {
    FakeStreamHost server;
    server.Add("/live", IcyRoute(TestToneMp3(), 0));
    // Makes the output known by name, so it must come before the Init that asks for it.
    RegisterAudioOutput(QStringLiteral("refusing"),
                        [](const QString&) { return std::make_unique<RefusingOutput>(); });
    StreamPlayer player;
    PlayerProbe probe(player);
    ASSERT_TRUE(player.Init(QStringLiteral("refusing")));
    player.SetStreamURL(server.Url("/live"));
    bool handlerOk = true;
    player.PlayAsync([&](bool ok) { handlerOk = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.results.empty(); }, 20000));
    EXPECT_FALSE(handlerOk);
    EXPECT_EQ(player.State(), State::Failed);
    EXPECT_FALSE(player.IsPlay());
    // The download may take a moment to wind down after the failure, so the connections are
    // counted a little later.
    QTest::qWait(300);
    EXPECT_EQ(server.ActiveStreams(), 0); // nothing keeps downloading
}

TEST(PlayerStream, StopEndsAnOpeningInProgressAtOnce) {
    FakeStreamHost server;
    FakeStreamHost::Route hang;
    hang.hang = true;
    server.Add("/hang", hang);
    QElapsedTimer timer;
    timer.start();
    {
        auto file = std::make_unique<FilePlayer>();
        bool called = false;
        file->player.SetStreamURL(server.Url("/hang"));
        file->player.PlayAsync([&](bool) { called = true; });
        // Waits until the request has reached the server, so Stop meets an opening that is really
        // under way and not one that hasn't begun.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests("/hang") == 1; }, 5000));
        file->player.Stop();
        EXPECT_EQ(file->player.State(), State::Stopped);
        QTest::qWait(100);
        EXPECT_FALSE(called); // a stopped start reports nothing
    } // the destructor waits for the worker: it must not wait for the server
    // The time includes destroying the player, since the block above has closed. Waiting for the
    // silent server would push it past the limit.
    EXPECT_LT(timer.elapsed(), 10000);
}

// A station sending twice as fast as the tone plays, played on the null output until a test
// takes it down.
class PlayerStreamPaced : public ::testing::Test {
protected:
    // Call it inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT in here leaves this method alone,
    // and the test would go on with a player that isn't playing.
    void StartPlaying(int reconnectWindowMs) {
        FakeStreamHost::Route paced = IcyRoute(TestToneMp3(), 0);
        // The tone needs about 16000 bytes a second, so the player builds up a reserve but still
        // has an open download when the server goes down.
        paced.bytesPerSecond = 32000;
        server.Add("/paced", paced);
        run.player.SetReconnectWindowMs(reconnectWindowMs);
        run.Play(server.Url("/paced"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.player.State() == State::Playing; }, 10000));
    }

    // Declared before the player so that it is destroyed after it, and the player never outlives
    // its server.
    FakeStreamHost server;
    ProbedPlayer run;
};

TEST_F(PlayerStreamPaced, BrokenStreamReconnectsThenPlaysAgain) {
    ASSERT_NO_FATAL_FAILURE(StartPlaying(15000));
    server.SetDown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.player.State() == State::Reconnecting; }, 10000));
    EXPECT_EQ(run.probe.stateTexts.back(), StreamPlayer::kTextReconnecting);
    EXPECT_TRUE(run.player.IsPlay());
    // One second without a server is far less than the 15 seconds allowed, so the player must
    // still be trying when the station returns.
    QTest::qWait(1000);
    server.SetDown(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.player.State() == State::Playing; }, 12000));
    EXPECT_EQ(run.probe.results.size(), 1u); // one start, one result
}

TEST_F(PlayerStreamPaced, StreamGoneForGoodEndsFailedWithinTheWindow) {
    // With a window of 3 seconds the player gives up well within the 20 seconds waited for below.
    ASSERT_NO_FATAL_FAILURE(StartPlaying(3000));
    server.SetDown(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.player.State() == State::Failed; }, 20000));
    // The first connection counts as one, so three requests mean at least two retries.
    EXPECT_GE(server.Requests("/paced"), 3); // it did retry
    EXPECT_EQ(run.probe.stateTexts.back(), StreamPlayer::kTextFailed);
    EXPECT_FALSE(run.player.IsPlay());
    QTest::qWait(500);
    EXPECT_EQ(server.ActiveStreams(), 0);
}

TEST(PlayerStream, QuickSwitchesLeaveOnlyTheLastStationPlaying) {
    FakeStreamHost server;
    constexpr int kStations = 20;
    for (int i = 0; i < kStations; ++i) {
        FakeStreamHost::Route route = IcyRoute(TestToneMp3(), 0);
        // Without a metaint the first header is icy-name. Giving each station its own name shows
        // later whose stream the player really reported.
        route.headers[0].second = "Station " + std::to_string(i);
        route.bytesPerSecond = 32000;
        server.Add("/s" + std::to_string(i), route);
    }
    StreamPlayer player;
    PlayerProbe probe(player);
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    std::vector<int> calledBack;
    quint64 last = 0;
    for (int i = 0; i < kStations; ++i) {
        player.SetStreamURL(server.Url("/s" + std::to_string(i)));
        // Each call replaces the start before it and returns a number for its own session. The
        // last number is kept to check that the result and the station info belong to the final
        // start.
        last = player.PlayAsync([&calledBack, i](bool) { calledBack.push_back(i); });
        // Every fourth start gets 30 ms to make some progress before it is replaced, and the
        // others are replaced almost at once, so the switches hit starts at different stages.
        QTest::qWait(i % 4 == 0 ? 30 : 0);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.results.empty(); }, 20000));
    // Gives a replaced start time to report late or to keep its connection, which the checks below
    // would then show.
    QTest::qWait(1500);
    EXPECT_EQ(calledBack, std::vector<int>{kStations - 1});
    ASSERT_EQ(probe.results.size(), 1u);
    EXPECT_EQ(probe.results[0], std::make_pair(last, true));
    ASSERT_EQ(probe.infos.size(), 1u);
    EXPECT_EQ(probe.infos[0].first, QStringLiteral("Station 19"));
    EXPECT_EQ(probe.infoSessions[0], last);
    EXPECT_EQ(player.State(), State::Playing);
    EXPECT_EQ(server.ActiveStreams(), 1);
}

TEST(PlayerStream, LevelDataFollowsThePlayPosition) {
    FakeStreamHost server;
    server.Add("/live", IcyRoute(TestToneMp3(), 0));
    StreamPlayer player;
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    EXPECT_TRUE(player.LevelData().empty()); // nothing plays
    player.SetStreamURL(server.Url("/live"));
    player.PlayAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 10000));
    QTest::qWait(500); // past the encoder's silent lead-in
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.LevelData().empty(); }, 5000));
    // The levels are the 1024 values up to the position being played, which on this output moves
    // in real time and not with the download.
    const std::vector<qint16> values = player.LevelData();
    ASSERT_EQ(values.size(), 1024u);
    int peak = 0;
    for (qint16 v : values)
        peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 1000); // the tone, not silence
    player.Stop();
    // Stopping must empty the levels at once, without waiting for the audio to run out.
    EXPECT_TRUE(player.LevelData().empty());
}

// A server that freezes keeps the connection open, so the engine still counts the stream as
// playing while its read waits; the output plays silence meanwhile, and the levels must say so
// instead of repeating the last audio heard.
TEST(PlayerStream, LevelDataEndsWhenAStalledStreamLeavesOnlySilence) {
    FakeStreamHost server;
    // 48000 bytes at about 16000 a second are the 3 seconds.
    FakeStreamHost::Route frozen = IcyRoute(TestToneMp3().left(48000), 0); // about 3 s of tone
    // The connection stays open after the body, so the player sees neither an end nor an error
    // that would start a reconnect.
    frozen.stallAfterBody = true;
    server.Add("/frozen", frozen);
    StreamPlayer player;
    player.SetTimeoutMs(60000); // the read outlasts the test: only the silence tells
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    player.SetStreamURL(server.Url("/frozen"));
    player.PlayAsync();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.State() == State::Playing; }, 10000));
    QTest::qWait(500); // past the encoder's silent lead-in
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.LevelData().empty(); }, 5000));

    // Once the 3 seconds are played, silence enters the stretch the levels are taken from and they
    // turn empty. The state must still be Playing, which shows that the silence and not a change
    // of state emptied them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.LevelData().empty(); }, 15000));
    EXPECT_EQ(player.State(), State::Playing);
    // A single empty answer could be chance, so the levels are read again after more silence has
    // played.
    QTest::qWait(300);
    EXPECT_TRUE(player.LevelData().empty()) << "the last audio came back";
}

} // namespace
