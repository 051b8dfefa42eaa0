/*
 * Runs the blocking HTTP call against a local fake host and checks what comes back for headers and
 * body, the size cap, redirects, the total time limit and cancelling. The fixture is an alias of
 * HttpRulesSuite, so its tests share one static host: a fault or a request record left by one test
 * is seen by the next. Tests that count requests therefore clear the records first, and the one
 * that sets a fault clears it. The URL masking test at the end needs no host.
 */
#include "core/util/BlockingHttp.h"

#include "HttpRulesPeer.h"

#include <gtest/gtest.h>
#include <thread>

using httptest::HttpRulesPeer;
using VyrUtil::BlockingHttp;
using VyrUtil::THttpRequest;

namespace {

using BlockingHttpTest = httptest::HttpRulesSuite;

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
    // The body is 1 << 20 = 1,048,576 bytes: a cap of 65,536 fails, a cap equal to the size still
    // passes, so the limit is inclusive.
    const Case cases[] = {{64 * 1024, false}, {HttpRulesPeer::kBigSize, true}, {1 << 30, true}};
    for (const Case& c : cases) {
        THttpRequest call = Get(host_->HttpBaseUrl(), "/big");
        call.maxBodyBytes = c.maxBodyBytes;
        const auto result = BlockingHttp(call);
        EXPECT_EQ(result.Ok(), c.ok) << c.maxBodyBytes;
        EXPECT_EQ(result.tooLarge, !c.ok) << c.maxBodyBytes;
        // A refused answer hands back an empty body, not the part read before the cap was hit.
        EXPECT_EQ(result.body.size(), c.ok ? qsizetype(HttpRulesPeer::kBigSize) : 0);
    }
}

TEST_F(BlockingHttpTest, RedirectsNeverDropToPlainHttp) {
    const auto downgraded = BlockingHttp(Get(host_->HttpsBaseUrl(), "/to-http"));
    EXPECT_FALSE(downgraded.transportOk);
    EXPECT_FALSE(downgraded.errorText.isEmpty());

    const auto upgraded = BlockingHttp(Get(host_->HttpBaseUrl(), "/to-https"));
    ASSERT_TRUE(upgraded.Ok()) << upgraded.errorText.toStdString();
    EXPECT_EQ(upgraded.body, QByteArray("hello"));
}

TEST_F(BlockingHttpTest, ATricklingAnswerEndsAtTheTotalTimeout) {
    THttpRequest call = Get(host_->HttpBaseUrl(), "/trickle");
    // The gaps of 50 ms stay far below the two limits of 1000 ms, so it is the third, 1500 ms,
    // that ends the call, after about 30 of the 100 bytes.
    call.timeouts = {1000, 1000, 1500}; // bytes arrive every 50 ms, the whole takes 5 s
    const auto result = BlockingHttp(call);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.transportOk);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST_F(BlockingHttpTest, CancellingEndsACallTheServerHolds) {
    host_->Faults().Set("/hello", {fakes::FaultKind::Silent, 0});
    host_->Requests().Clear();
    auto cancel = std::make_shared<VyrUtil::THttpCancel>();
    THttpRequest call = Get(host_->HttpsBaseUrl(), "/hello");
    call.cancel = cancel;
    std::thread canceller([&] {
        // This thread is needed because the test's own is stuck in BlockingHttp. It waits until
        // the request is recorded, so that the cancel meets a call in flight, and gives up after
        // 2000 x 5 ms = 10 s so that the join below can't hang.
        for (int i = 0; i < 2000 && host_->Requests().CountForPath("/hello") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cancel->Cancel();
    });
    const auto result = BlockingHttp(call);
    canceller.join();
    // Still held by the server, so the call ended through the token, not a time-out.
    const auto fault = host_->Faults().For("/hello");
    // Cleared before the asserts: a failing ASSERT returns at once and would leave /hello silent
    // for later tests on the same host.
    host_->Faults().ClearAll();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, fakes::FaultKind::Silent);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.transportOk);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST_F(BlockingHttpTest, ACancelledTokenSendsNothing) {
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
    // Masked parameters move behind the kept ones, which hold their order, and the user and
    // password vanish altogether.
    EXPECT_EQ(VyrUtil::MaskedUrl(url, {QStringLiteral("key"), QStringLiteral("secret")}),
              QStringLiteral("https://api.example/database/search?query=a&per_page=5&key=***&"
                             "secret=***"));
    // A name that isn't in the query adds nothing.
    EXPECT_EQ(VyrUtil::MaskedUrl(QUrl(QStringLiteral("http://h/p?a=1")), {QStringLiteral("key")}),
              QStringLiteral("http://h/p?a=1"));
}
