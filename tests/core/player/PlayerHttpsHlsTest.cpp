// HTTPS streams checked against a test CA named by VYRENTA_CA_FILE, and HLS streams handed to
// FFmpeg as streams, found by extension or by Content-Type.
#include "IcyTestServer.h"
#include "PlayerProbe.h"
#include "core/player/StreamPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using State = IStreamPlayer::EState;

bool RunTool(const QString& program, const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// A CA, a server certificate it signed for 127.0.0.1, and a self-signed one nobody trusts.
struct TestPki {
    QTemporaryDir dir;
    bool ok = false;
    TestPki() {
        const QString d = dir.path();
        QFile ext(dir.filePath(QStringLiteral("server.ext")));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
        ext.close();
        const QString openssl = QStringLiteral("openssl");
        ok = RunTool(openssl,
                     QStringLiteral("req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem "
                                    "-days 2 -subj /CN=VyrentaTestCA")
                         .split(u' '),
                     d) &&
             RunTool(openssl,
                     QStringLiteral("req -newkey rsa:2048 -nodes -keyout server.key -out "
                                    "server.csr -subj /CN=127.0.0.1")
                         .split(u' '),
                     d) &&
             RunTool(openssl,
                     QStringLiteral("x509 -req -in server.csr -CA ca.pem -CAkey ca.key "
                                    "-CAcreateserial -out server.pem -days 2 -extfile server.ext")
                         .split(u' '),
                     d) &&
             RunTool(openssl,
                     QStringLiteral(
                         "req -x509 -newkey rsa:2048 -nodes -keyout rogue.key -out rogue.pem -days "
                         "2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1")
                         .split(u' '),
                     d);
    }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

class PlayerHttps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pki_ = new TestPki;
        // Read once per process, before the first stream opens.
        qputenv("VYRENTA_CA_FILE", QFile::encodeName(pki_->File("ca.pem")));
    }
    static void TearDownTestSuite() {
        delete pki_;
        pki_ = nullptr;
    }
    static TestPki* pki_;
};
TestPki* PlayerHttps::pki_ = nullptr;

TEST_F(PlayerHttps, TrustsTheExtraCaAndRefusesAnUnknownCertificate) {
    ASSERT_TRUE(pki_->ok);
    const struct {
        const char* cert;
        const char* key;
        bool plays;
    } cases[] = {{"server.pem", "server.key", true}, {"rogue.pem", "rogue.key", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cert);
        IcyTestServer server(pki_->File(c.cert), pki_->File(c.key));
        IcyTestServer::Route route;
        route.body = TestToneMp3();
        route.headers.emplace_back("icy-name", "Secure Station");
        server.Add("/secure", route);
        StreamPlayer player;
        PlayerProbe probe(player);
        ASSERT_TRUE(player.Init(QStringLiteral("null")));
        player.SetStreamURL(server.Url("/secure"));
        player.PlayAsync();
        ASSERT_TRUE(WaitFor([&] { return !probe.results.empty(); }, 20000));
        EXPECT_EQ(probe.results.back().second, c.plays);
        EXPECT_EQ(server.Requests("/secure"), c.plays ? 1 : 0); // no request over an untrusted link
    }
}

// 12 seconds of AAC as HLS segments in `folder`; the list names them below `baseUrl`.
bool MakeHls(const QString& folder, const QString& baseUrl) {
    return RunTool(QStringLiteral("ffmpeg"),
                   {QStringLiteral("-nostdin"),
                    QStringLiteral("-loglevel"),
                    QStringLiteral("error"),
                    QStringLiteral("-f"),
                    QStringLiteral("lavfi"),
                    QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=440:duration=12"),
                    QStringLiteral("-c:a"),
                    QStringLiteral("aac"),
                    QStringLiteral("-b:a"),
                    QStringLiteral("64k"),
                    QStringLiteral("-f"),
                    QStringLiteral("hls"),
                    QStringLiteral("-hls_time"),
                    QStringLiteral("2"),
                    QStringLiteral("-hls_list_size"),
                    QStringLiteral("0"),
                    QStringLiteral("-hls_base_url"),
                    baseUrl,
                    QStringLiteral("index.m3u8")},
                   folder);
}

TEST(PlayerHls, PlaysByExtensionAndByContentType) {
    IcyTestServer server;
    QTemporaryDir dir;
    ASSERT_TRUE(MakeHls(dir.path(), server.Url("/hls/")));
    server.Mount("/hls", dir.path());
    QFile index(dir.filePath(QStringLiteral("index.m3u8")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    IcyTestServer::Route typed;
    typed.contentType = "application/vnd.apple.mpegurl";
    typed.body = index.readAll();
    server.Add("/live", typed);
    for (const QString& url : {server.Url("/hls/index.m3u8"), server.Url("/live")}) {
        SCOPED_TRACE(url.toStdString());
        StreamPlayer player;
        PlayerProbe probe(player);
        ASSERT_TRUE(player.Init(QStringLiteral("null")));
        player.SetStreamURL(url);
        player.PlayAsync();
        ASSERT_TRUE(WaitFor([&] { return !probe.results.empty(); }, 20000));
        EXPECT_TRUE(probe.results.back().second);
        RunEventsFor(500);
        const std::vector<qint16> levels = player.LevelData();
        ASSERT_FALSE(levels.empty());
        EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 1000);
    }
}

// FFmpeg refuses these for a list from the network by itself; the engine's protocol list for
// HLS must keep it that way.
TEST(PlayerHls, AListFromTheNetworkNeverReadsLocalSegments) {
    IcyTestServer server;
    QTemporaryDir dir;
    ASSERT_TRUE(MakeHls(dir.path(), QStringLiteral("file://") + dir.path() + u'/'));
    QFile index(dir.filePath(QStringLiteral("index.m3u8")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    IcyTestServer::Route list;
    list.contentType = "application/vnd.apple.mpegurl";
    list.body = index.readAll();
    ASSERT_TRUE(list.body.contains("file://"));
    server.Add("/local.m3u8", list);
    StreamPlayer player;
    PlayerProbe probe(player);
    ASSERT_TRUE(player.Init(QStringLiteral("null")));
    player.SetStreamURL(server.Url("/local.m3u8"));
    player.PlayAsync();
    ASSERT_TRUE(WaitFor([&] { return !probe.results.empty(); }, 20000));
    EXPECT_FALSE(probe.results.back().second);
    EXPECT_EQ(player.State(), State::Failed);
}

} // namespace
