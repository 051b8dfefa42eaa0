/*
 * Puts the asynchronous client through the transfer rules: what is sent, size cap, redirects,
 * total time limit and cancelling. Fetched turns a callback request into a plain call by waiting
 * for the answer on the test's thread, so the tests read as straight sequences. They share one
 * static host, which is why request records are cleared before counting and a fault is removed
 * before the test ends.
 */
#include "AwaitAnswer.h"
#include "HttpRulesPeer.h"
#include "core/util/HttpClient.h"

#include <gtest/gtest.h>
#include <thread>

using httptest::HttpRulesPeer;
using VyrUtil::THttpRequest;
using VyrUtil::THttpResult;

namespace {

using HttpTransferRules = httptest::HttpRulesSuite;

// The answer of one request through the shared client, waited for on this thread.
THttpResult Fetched(const THttpRequest& call) {
    QObject receiver;
    // The receiver and the request are locals captured by reference, which works because the wait
    // happens inside this call.
    const auto result = AwaitAnswer<THttpResult>(
        [&](auto done) { VyrUtil::THttpClient::Shared().Send(call, &receiver, done); });
    // An EXPECT, as ASSERT can't be used in a function that returns a value. Without an answer the
    // test is marked as failed and carries on with a default result.
    EXPECT_TRUE(result.has_value()) << "the request never ended";
    return result.value_or(THttpResult{});
}

} // namespace

TEST_F(HttpTransferRules, PostSendsBodyTypeAndUserAgent) {
    THttpRequest call = Get(host_->HttpBaseUrl(), "/echo");
    call.method = "POST";
    call.body = R"({"a":1})";
    call.contentType = "application/json";
    call.userAgent = "VyrentaFM/1.0";
    const auto result = Fetched(call);
    ASSERT_TRUE(result.Ok()) << result.errorText.toStdString();
    EXPECT_EQ(result.body, QByteArray(R"(VyrentaFM/1.0|application/json|{"a":1})"));
}

TEST_F(HttpTransferRules, AnswersPastTheSizeLimitFail) {
    struct Case {
        qint64 maxBodyBytes;
        bool ok;
    };
    // Both sides of the limit for a body of 1,048,576 bytes: 65,536 is too small, the exact size
    // is just enough.
    const Case cases[] = {{64 * 1024, false}, {HttpRulesPeer::kBigSize, true}, {1 << 30, true}};
    for (const Case& c : cases) {
        THttpRequest call = Get(host_->HttpBaseUrl(), "/big");
        call.maxBodyBytes = c.maxBodyBytes;
        const auto result = Fetched(call);
        EXPECT_EQ(result.Ok(), c.ok) << c.maxBodyBytes;
        EXPECT_EQ(result.tooLarge, !c.ok) << c.maxBodyBytes;
        EXPECT_EQ(result.body.size(), c.ok ? qsizetype(HttpRulesPeer::kBigSize) : 0);
    }
}

TEST_F(HttpTransferRules, RedirectsNeverDropToPlainHttp) {
    // The host answers on https with a redirect to its http address, so following it would lose
    // the encryption. It must count as a transport failure with an error text, not as a redirect
    // answer handed back.
    const auto downgraded = Fetched(Get(host_->HttpsBaseUrl(), "/to-http"));
    EXPECT_FALSE(downgraded.transportOk);
    EXPECT_FALSE(downgraded.errorText.isEmpty());

    // The opposite direction is followed to the end, so the body is that of /hello.
    const auto upgraded = Fetched(Get(host_->HttpBaseUrl(), "/to-https"));
    ASSERT_TRUE(upgraded.Ok()) << upgraded.errorText.toStdString();
    EXPECT_EQ(upgraded.body, QByteArray("hello"));
}

TEST_F(HttpTransferRules, ATricklingAnswerEndsAtTheTotalTimeout) {
    THttpRequest call = Get(host_->HttpBaseUrl(), "/trickle");
    // Data keeps flowing, so limits on waiting for the next bytes wouldn't end this call; the
    // third value, 1500 ms, does.
    call.timeouts = {1000, 1000, 1500}; // bytes arrive every 50 ms, the whole takes 5 s
    const auto result = Fetched(call);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.transportOk);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST_F(HttpTransferRules, CancellingEndsACallTheServerHolds) {
    host_->Faults().Set("/hello", {fakes::FaultKind::Silent, 0});
    host_->Requests().Clear();
    auto cancel = std::make_shared<VyrUtil::THttpCancel>();
    THttpRequest call = Get(host_->HttpsBaseUrl(), "/hello");
    call.cancel = cancel;
    std::thread canceller([&] {
        // Polls every 5 ms for up to 10 s until the host has seen the request. Fetched occupies
        // the test's thread meanwhile, so the cancel has to come from another one.
        for (int i = 0; i < 2000 && host_->Requests().CountForPath("/hello") == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cancel->Cancel();
    });
    const auto result = Fetched(call);
    canceller.join();
    // Still held by the server, so the call ended through the token, not a time-out.
    const auto fault = host_->Faults().For("/hello");
    // Done ahead of the asserts so that a failure can't leave the fault behind for the next test.
    host_->Faults().ClearAll();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->kind, fakes::FaultKind::Silent);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.transportOk);
    EXPECT_FALSE(result.errorText.isEmpty());
}

TEST_F(HttpTransferRules, ACancelledTokenSendsNothing) {
    host_->Requests().Clear();
    auto cancel = std::make_shared<VyrUtil::THttpCancel>();
    // Cancelled before the request is handed over, so the count of 0 below shows that the token is
    // looked at before sending.
    cancel->Cancel();
    THttpRequest call = Get(host_->HttpsBaseUrl(), "/hello");
    call.cancel = cancel;
    const auto result = Fetched(call);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.transportOk);
    EXPECT_EQ(host_->Requests().CountForPath("/hello"), 0u);
}

TEST(MaskedUrl, HidesSecretsAndUserInfo) {
    const QUrl url(QStringLiteral(
        "https://user:pw@api.example/database/search?query=a&key=k3y&secret=s3cret&per_page=5"));
    // Both secrets keep their names but show *** as value, and they come after query and per_page.
    EXPECT_EQ(VyrUtil::MaskedUrl(url, {QStringLiteral("key"), QStringLiteral("secret")}),
              QStringLiteral("https://api.example/database/search?query=a&per_page=5&key=***&"
                             "secret=***"));
    EXPECT_EQ(VyrUtil::MaskedUrl(QUrl(QStringLiteral("http://h/p?a=1")), {QStringLiteral("key")}),
              QStringLiteral("http://h/p?a=1"));
}
