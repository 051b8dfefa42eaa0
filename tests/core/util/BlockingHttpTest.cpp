/*
 * Checks a blocking HTTP call against a local server: what it sends, and how size limits,
 * redirects, time-outs and cancelling end it. One server is started for the whole suite, and its
 * test CA is installed so that HTTPS calls to it are accepted. Tests build their request with Get,
 * adjust it and inspect the result. Those that count requests clear the shared log first, and the
 * one that sets a fault removes it again. A last test covers the masking of query values in URLs.
 */
#include "core/util/BlockingHttp.h"

#include "FakeServerHost.h"
#include "core/util/NetworkTrust.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using VyrUtil::BlockingHttp;
using VyrUtil::THttpRequest;

namespace {

// Routes for the transfer rules: an echo of what arrived, a large answer, redirects and an
// answer that trickles a byte at a time (not a text type, so that the server does not gzip and
// hold the bytes back).
class HttpRulesPeer : public fakes::FakePeer {
public:
    // Keeps a reference, so the host must outlive the peer. The redirect routes ask it for its
    // base URLs only when a request comes in, which is why the peer can be created before the host
    // is started.
    explicit HttpRulesPeer(const fakes::FakeServerHost& host) : host_(host) {}

    void Mount(httplib::Server& server) override {
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("User-Agent") + "|" +
                                req.get_header_value("Content-Type") + "|" + req.body,
                            "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigSize, 'x'), "application/octet-stream");
        });
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(host_.HttpBaseUrl() + "/hello");
        });
        server.Get("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(host_.HttpsBaseUrl() + "/hello");
        });
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [](size_t, httplib::DataSink& sink) {
                    // At most 100 bytes, 50 ms apart, make about five seconds. The loop also stops
                    // when the client is gone, so a call that gave up does not hold the server
                    // thread for the full time.
                    for (int i = 0; i < 100 && sink.is_writable(); ++i) {
                        if (!sink.write("x", 1))
                            return false;
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                    // Marks the end of the chunked body; without it the provider would be called
                    // again.
                    sink.done();
                    return true;
                });
        });
    }

    static constexpr size_t kBigSize = 1 << 20;

private:
    const fakes::FakeServerHost& host_;
};

class BlockingHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        host_ = new fakes::FakeServerHost();
        // The peer takes a reference to the host, so host_ has to be set first, and the peer is
        // added before the server starts.
        host_->AddPeer(std::make_shared<HttpRulesPeer>(*host_));
        ASSERT_TRUE(host_->Start());
        // Static, so the folder with the CA file stays until the program ends and not just until
        // this function returns.
        static QTemporaryDir caDir;
        const QString caFile = caDir.filePath(QStringLiteral("test-ca.pem"));
        ASSERT_TRUE(host_->Ca().WriteCaPem(caFile.toStdString()));
        ASSERT_EQ(VyrUtil::InstallExtraCaFile(caFile), 1);
    }
    static void TearDownTestSuite() {
        delete host_;
        host_ = nullptr;
    }

    static THttpRequest Get(const std::string& base, const char* path) {
        THttpRequest call;
        call.url = QUrl(QString::fromStdString(base + path));
        // The third value is the limit for the whole call, which the trickle test sets to 1500 ms.
        call.timeouts = {3000, 3000, 0};
        return call;
    }

    static fakes::FakeServerHost* host_;
};

fakes::FakeServerHost* BlockingHttpTest::host_ = nullptr;

} // namespace

TEST_F(BlockingHttpTest, PostSendsBodyTypeAndUserAgent) {
    THttpRequest call = Get(host_->HttpBaseUrl(), "/echo");
    call.method = "POST";
    call.body = R"({"a":1})";
    call.contentType = "application/json";
    call.userAgent = "VyrentaFM/1.0";
    const auto result = BlockingHttp(call);
    ASSERT_TRUE(result.Ok()) << result.errorText.toStdString();
    EXPECT_EQ(result.body, QByteArray(R"(VyrentaFM/1.0|application/json|{"a":1})"));
}

TEST_F(BlockingHttpTest, AnswersPastTheSizeLimitFail) {
    struct Case {
        qint64 maxBodyBytes;
        bool ok;
    };
    // The limit is inclusive: an answer of 1048576 bytes passes a limit of exactly 1048576, while
    // 65536 is too small. A refused answer leaves an empty body, not the part read so far.
    const Case cases[] = {{64 * 1024, false}, {HttpRulesPeer::kBigSize, true}, {1 << 30, true}};
    for (const Case& c : cases) {
        THttpRequest call = Get(host_->HttpBaseUrl(), "/big");
        call.maxBodyBytes = c.maxBodyBytes;
        const auto result = BlockingHttp(call);
        EXPECT_EQ(result.Ok(), c.ok) << c.maxBodyBytes;
        EXPECT_EQ(result.tooLarge, !c.ok) << c.maxBodyBytes;
        EXPECT_EQ(result.body.size(), c.ok ? qsizetype(HttpRulesPeer::kBigSize) : 0);
    }
}

TEST_F(BlockingHttpTest, RedirectsNeverDropToPlainHttp) {
    // Going from HTTPS to HTTP counts as a failed transport with an error text. The opposite
    // direction is followed through to the final body.
    const auto downgraded = BlockingHttp(Get(host_->HttpsBaseUrl(), "/to-http"));
    EXPECT_FALSE(downgraded.transportOk);
    EXPECT_FALSE(downgraded.errorText.isEmpty());

    const auto upgraded = BlockingHttp(Get(host_->HttpBaseUrl(), "/to-https"));
    ASSERT_TRUE(upgraded.Ok()) << upgraded.errorText.toStdString();
    EXPECT_EQ(upgraded.body, QByteArray("hello"));
}

TEST_F(BlockingHttpTest, ATricklingAnswerEndsAtTheTotalTimeout) {
    THttpRequest call = Get(host_->HttpBaseUrl(), "/trickle");
    // No pause between bytes comes near the 1000 ms limits, so only the total can end this call,
    // after roughly 30 of the 100 bytes.
    call.timeouts = {1000, 1000, 1500}; // bytes arrive every 50 ms, the whole takes 5 s
    const auto result = BlockingHttp(call);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.transportOk);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST_F(BlockingHttpTest, CancellingEndsACallTheServerHolds) {
    // The fault makes the server take the request and never answer, which leaves cancelling as the
    // intended way out.
    host_->Faults().Set("/hello", {fakes::FaultKind::Silent, 0});
    host_->Requests().Clear();
    auto cancel = std::make_shared<VyrUtil::THttpCancel>();
    THttpRequest call = Get(host_->HttpsBaseUrl(), "/hello");
    call.cancel = cancel;
    std::thread canceller([&] {
        // Waits until the request has reached the server, so that a call in progress is cancelled
        // and not one yet to start. After 2000 rounds of 5 ms, about ten seconds, it cancels
        // anyway.
        for (int i = 0; i < 2000 && host_->Requests().CountForPath("/hello") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cancel->Cancel();
    });
    const auto result = BlockingHttp(call);
    // The thread uses cancel by reference, so it has to finish before this function can return.
    canceller.join();
    // Still held by the server, so the call ended through the token, not a time-out.
    const auto fault = host_->Faults().For("/hello");
    // Cleared before the assertions, since a failing ASSERT returns at once and would leave /hello
    // silent for later tests.
    host_->Faults().ClearAll();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, fakes::FaultKind::Silent);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.transportOk);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST_F(BlockingHttpTest, ACancelledTokenSendsNothing) {
    // Earlier tests also ask for /hello, so the log must be empty for the zero below to mean
    // anything.
    host_->Requests().Clear();
    auto cancel = std::make_shared<VyrUtil::THttpCancel>();
    cancel->Cancel();
    THttpRequest call = Get(host_->HttpsBaseUrl(), "/hello");
    call.cancel = cancel;
    const auto result = BlockingHttp(call);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.transportOk);
    EXPECT_EQ(host_->Requests().CountForPath("/hello"), 0u);
}

TEST(MaskedUrl, HidesSecretsAndUserInfo) {
    const QUrl url(QStringLiteral(
        "https://user:pw@api.example/database/search?query=a&key=k3y&secret=s3cret&per_page=5"));
    // User name and password disappear. The named parameters move to the end with their values
    // replaced, in the order they had, and the others keep their text. A URL without such a
    // parameter comes back unchanged.
    EXPECT_EQ(VyrUtil::MaskedUrl(url, {QStringLiteral("key"), QStringLiteral("secret")}),
              QStringLiteral("https://api.example/database/search?query=a&per_page=5&key=***&"
                             "secret=***"));
    EXPECT_EQ(VyrUtil::MaskedUrl(QUrl(QStringLiteral("http://h/p?a=1")), {QStringLiteral("key")}),
              QStringLiteral("http://h/p?a=1"));
}
