// HTTPS streams checked against a test CA named by VYRENTA_CA_FILE, and HLS streams handed to
// FFmpeg as streams, found by extension or by Content-Type.
#include "FakeStreamHost.h"
#include "PlayerProbe.h"
#include "core/player/CountedIo.h"
#include "core/player/StreamPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fakes::FakeStreamHost;
using fakes::TestToneMp3;

using State = IStreamPlayer::EState;

bool RunTool(const QString& program, const QStringList& args, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// The CA named by VYRENTA_CA_FILE, and another one nobody trusts; each signed a certificate
// for 127.0.0.1.
struct TestPki {
    fakes::TestCertificateAuthority trusted;
    fakes::TestCertificateAuthority rogue;
    QTemporaryDir dir;
    QString CaFile() const { return dir.filePath(QStringLiteral("ca.pem")); }
    bool Write() const { return trusted.WriteCaPem(CaFile().toStdString()); }
};

fakes::ServerIdentity IdentityFrom(const fakes::TestCertificateAuthority& ca) {
    return {ca.ServerCertificatePem(), ca.ServerKeyPem()};
}

class PlayerHttps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pki_ = new TestPki;
        ok_ = pki_->Write();
        // Read once per process, before the first stream opens.
        qputenv("VYRENTA_CA_FILE", QFile::encodeName(pki_->CaFile()));
    }
    static void TearDownTestSuite() {
        delete pki_;
        pki_ = nullptr;
    }
    static TestPki* pki_;
    static bool ok_;
};
TestPki* PlayerHttps::pki_ = nullptr;
bool PlayerHttps::ok_ = false;

TEST_F(PlayerHttps, TrustsTheExtraCaAndRefusesAnUnknownCertificate) {
    ASSERT_TRUE(ok_);
    const struct {
        const char* name;
        const fakes::TestCertificateAuthority& ca;
        bool plays;
    } cases[] = {{"trusted", pki_->trusted, true}, {"rogue", pki_->rogue, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStreamHost server(IdentityFrom(c.ca));
        FakeStreamHost::Route route;
        route.body = TestToneMp3();
        route.headers.emplace_back("icy-name", "Secure Station");
        server.Add("/secure", route);
        ProbedPlayer run;
        run.Play(server.Url("/secure"));
        ASSERT_TRUE(run.WaitForResult());
        EXPECT_EQ(run.probe.results.back().second, c.plays);
        EXPECT_EQ(server.Requests("/secure"), c.plays ? 1 : 0); // no request over an untrusted link
    }
}

FakeStreamHost::Route MovedTo(const std::string& location) {
    FakeStreamHost::Route route;
    route.status = 302;
    route.contentType = "text/html";
    route.headers.emplace_back("Location", location);
    return route;
}

// A secure address that a redirect sends to plain http is refused, for a stream and for a
// playlist alike; a redirect that stays secure is followed.
TEST_F(PlayerHttps, ARedirectFromHttpsToPlainHttpIsRefused) {
    ASSERT_TRUE(ok_);
    FakeStreamHost server(IdentityFrom(pki_->trusted));
    FakeStreamHost::Route tone;
    tone.body = TestToneMp3();
    server.Add("/tone", tone);
    FakeStreamHost::Route list;
    list.contentType = "audio/x-scpls";
    list.body = "[playlist]\nFile1=" + server.Url("/tone").toUtf8() + "\n";
    server.Add("/list.pls", list);
    const std::string plain = server.Host().HttpBaseUrl();
    const std::string secure = server.Host().HttpsBaseUrl();
    server.Add("/stream-down", MovedTo(plain + "/tone"));
    server.Add("/list-down", MovedTo(plain + "/list.pls"));
    server.Add("/stream-secure", MovedTo(secure + "/tone"));
    const struct {
        const char* path;
        bool plays;
    } cases[] = {{"/stream-down", false}, {"/list-down", false}, {"/stream-secure", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ProbedPlayer run;
        run.Play(server.Url(c.path));
        ASSERT_TRUE(run.WaitForResult());
        EXPECT_EQ(run.probe.results.back().second, c.plays);
        if (!c.plays) {
            EXPECT_EQ(run.player.State(), State::Failed);
            EXPECT_EQ(run.probe.stateTexts.back(), kTextDowngradeRefused);
        }
    }
    // FFmpeg follows a redirect before the engine can look, so the plain request of the first
    // case is made; nothing of its answer is used: the refused list's entry is never opened.
    EXPECT_EQ(server.Requests("/list.pls"), 1);
    EXPECT_EQ(server.Requests("/tone"), 2); // the refused plain answer and the secure case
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
    FakeStreamHost server;
    QTemporaryDir dir;
    ASSERT_TRUE(MakeHls(dir.path(), server.Url("/hls/")));
    server.ServeFolder("/hls", dir.path());
    QFile index(dir.filePath(QStringLiteral("index.m3u8")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    FakeStreamHost::Route typed;
    typed.contentType = "application/vnd.apple.mpegurl";
    typed.body = index.readAll();
    server.Add("/live", typed);
    for (const QString& url : {server.Url("/hls/index.m3u8"), server.Url("/live")}) {
        SCOPED_TRACE(url.toStdString());
        ProbedPlayer run;
        run.Play(url);
        ASSERT_TRUE(run.WaitForResult());
        EXPECT_TRUE(run.probe.results.back().second);
        QTest::qWait(500);
        const std::vector<qint16> levels = run.player.LevelData();
        ASSERT_FALSE(levels.empty());
        EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 1000);
    }
}

// FFmpeg refuses these for a list from the network by itself; the engine's protocol list for
// HLS must keep it that way.
TEST(PlayerHls, AListFromTheNetworkNeverReadsLocalSegments) {
    FakeStreamHost server;
    QTemporaryDir dir;
    ASSERT_TRUE(MakeHls(dir.path(), QStringLiteral("file://") + dir.path() + u'/'));
    QFile index(dir.filePath(QStringLiteral("index.m3u8")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    FakeStreamHost::Route list;
    list.contentType = "application/vnd.apple.mpegurl";
    list.body = index.readAll();
    ASSERT_TRUE(list.body.contains("file://"));
    server.Add("/local.m3u8", list);
    ProbedPlayer run;
    run.Play(server.Url("/local.m3u8"));
    ASSERT_TRUE(run.WaitForResult());
    EXPECT_FALSE(run.probe.results.back().second);
    EXPECT_EQ(run.player.State(), State::Failed);
}

} // namespace
