/*
 * Checks the asynchronous HTTP client on a fake host: where answers are delivered, how requests
 * are cancelled, held back or ended by shutdown, and what a stopped client does. Send reports
 * through a callback tied to a receiver object, Fetch through a future. Most callbacks write into
 * a TAnswer on the test's stack, and WaitFor runs the event loop until it is filled. Most tests
 * use the shared client; those that shut a client down create their own, so that later tests still
 * have a working one.
 */
#include "core/util/HttpClient.h"

#include "HttpRulesPeer.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using VyrUtil::THttpClient;
using VyrUtil::THttpRequest;
using VyrUtil::THttpResult;

namespace {

using HttpClientTest = httptest::HttpRulesSuite;

// Long enough that a request ended by anything but a cancel would show as a time-out.
constexpr VyrUtil::THttpTimeouts kPatient{30000, 30000, 0};

// What a callback saw: an empty result means it hasn't run yet, and the thread tells where it ran.
struct TAnswer {
    std::optional<THttpResult> result;
    QThread* thread = nullptr;
};

// The callback keeps a reference, so the answer must outlive the request or the receiver must go
// first.
THttpClient::TDone Record(TAnswer& answer) {
    return [&answer](const THttpResult& result) {
        answer.result = result;
        answer.thread = QThread::currentThread();
    };
}

// Keeps the event loop running while it waits, since callbacks for a receiver on this thread are
// delivered through it; a plain sleep would block them. Returns false after 10 s without an
// answer.
bool WaitFor(const TAnswer& answer) {
    return QTest::qWaitFor([&] { return answer.result.has_value(); }, 10000);
}

// Holds the named path silent until the test ends.
class SilentPath {
public:
    explicit SilentPath(fakes::FakeServerHost& host, const std::string& path) : host_(host) {
        host_.Faults().Set(path, {fakes::FaultKind::Silent, 0});
    }
    // Clears the faults of all paths, not just the one set here. Being a destructor, it also runs
    // when an ASSERT leaves the test early, so the shared host isn't left silent.
    ~SilentPath() { host_.Faults().ClearAll(); }

private:
    fakes::FakeServerHost& host_;
};

} // namespace

TEST_F(HttpClientTest, AnswersComeBackOnTheReceiversThreadWithTheirIds) {
    QObject receiver;
    TAnswer hello, echo;
    THttpRequest post = Get(host_->HttpsBaseUrl(), "/echo");
    post.method = "POST";
    post.body = "ping";
    auto& client = THttpClient::Shared();
    const auto helloId =
        client.Send(Get(host_->HttpsBaseUrl(), "/hello"), &receiver, Record(hello));
    const auto echoId = client.Send(post, &receiver, Record(echo));
    ASSERT_TRUE(WaitFor(hello) && WaitFor(echo));
    EXPECT_NE(helloId, echoId);
    EXPECT_EQ(hello.result->requestId, helloId);
    EXPECT_EQ(echo.result->requestId, echoId);
    EXPECT_EQ(hello.result->body, QByteArray("hello"));
    EXPECT_TRUE(echo.result->body.endsWith("|ping"));
    EXPECT_EQ(hello.thread, QThread::currentThread());
}

TEST_F(HttpClientTest, TheAnswerForAReceiverThatWentIsDropped) {
    // The 200 ms delay keeps the answer from arriving before the receiver is destroyed below.
    host_->Faults().Set("/hello", {fakes::FaultKind::Delay, 200});
    auto receiver = std::make_unique<QObject>();
    TAnswer late, witness;
    QObject stays;
    THttpClient::Shared().Send(Get(host_->HttpBaseUrl(), "/hello"), receiver.get(), Record(late));
    receiver.reset();
    // Sent after, answered after: once it is in, the first answer had its chance.
    THttpClient::Shared().Send(Get(host_->HttpBaseUrl(), "/hello"), &stays, Record(witness));
    ASSERT_TRUE(WaitFor(witness));
    // Runs whatever is still queued for this thread, so that a late delivery would show before the
    // check.
    QCoreApplication::processEvents();
    host_->Faults().ClearAll();
    EXPECT_FALSE(late.result.has_value());
}

TEST_F(HttpClientTest, CancellingAnIdEndsARequestTheServerHolds) {
    SilentPath silent(*host_, "/hello");
    host_->Requests().Clear();
    QObject receiver;
    TAnswer answer;
    THttpRequest call = Get(host_->HttpsBaseUrl(), "/hello");
    call.timeouts = kPatient;
    auto& client = THttpClient::Shared();
    const auto id = client.Send(call, &receiver, Record(answer));
    // Cancelling earlier could end the request before it reached the server, which is a different
    // case from the one tested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host_->Requests().CountForPath("/hello") > 0; }));
    client.Cancel(id);
    ASSERT_TRUE(WaitFor(answer));
    EXPECT_TRUE(answer.result->cancelled);
    EXPECT_FALSE(answer.result->timedOut);
    EXPECT_EQ(answer.result->requestId, id);
}

// A worker waiting on a future must never be left hanging when the client goes at exit.
TEST_F(HttpClientTest, ShuttingDownEndsEveryRequestInFlight) {
    SilentPath silent(*host_, "/hello");
    host_->Requests().Clear();
    auto client = std::make_unique<THttpClient>();
    THttpRequest call = Get(host_->HttpBaseUrl(), "/hello");
    call.timeouts = kPatient;
    QFuture<THttpResult> held = client->Fetch(call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host_->Requests().CountForPath("/hello") > 0; }));
    client.reset();
    // Asked right after the destructor, with no event loop in between, so the client must finish
    // its futures before it is gone. It is an ASSERT because result() below would block on an
    // unfinished future.
    ASSERT_TRUE(held.isFinished());
    EXPECT_TRUE(held.result().cancelled);
    EXPECT_FALSE(held.result().timedOut);
}

TEST_F(HttpClientTest, AStoppedClientRefusesNewRequests) {
    THttpClient client;
    client.Shutdown();
    host_->Requests().Clear();
    // result() blocks without running this thread's event loop, so a refused request must still
    // come back as a finished future, marked as cancelled, rather than stay pending.
    const THttpResult result = client.Fetch(Get(host_->HttpBaseUrl(), "/hello")).result();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(host_->Requests().CountForPath("/hello"), 0u);
}

TEST_F(HttpClientTest, FuturesContinueOnTheirContext) {
    QObject context;
    TAnswer answer;
    THttpClient::Shared()
        .Fetch(Get(host_->HttpBaseUrl(), "/hello"))
        .then(&context, [&answer](const THttpResult& result) {
            answer.result = result;
            answer.thread = QThread::currentThread();
        });
    // The context object lives on this thread, so the continuation needs the event loop that
    // WaitFor runs.
    ASSERT_TRUE(WaitFor(answer));
    EXPECT_EQ(answer.result->body, QByteArray("hello"));
    EXPECT_EQ(answer.thread, QThread::currentThread());
}

// A rate limit's slot: the held request goes after one sent later without a hold, and a cancel
// while it is held ends it without sending anything.
TEST_F(HttpClientTest, AHeldRequestWaitsForItsSlotWithoutHoldingOthers) {
    host_->Requests().Clear();
    QObject receiver;
    QStringList order;
    auto& client = THttpClient::Shared();
    THttpRequest held = Get(host_->HttpBaseUrl(), "/hello");
    held.notBefore = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    TAnswer heldAnswer, freeAnswer;
    client.Send(held, &receiver, [&](const THttpResult& r) {
        order << "held";
        heldAnswer.result = r;
    });
    // Just the order of arrival matters here; neither status nor body of this answer is checked.
    client.Send(Get(host_->HttpBaseUrl(), "/echo"), &receiver, [&](const THttpResult& r) {
        order << "free";
        freeAnswer.result = r;
    });
    ASSERT_TRUE(WaitFor(heldAnswer) && WaitFor(freeAnswer));
    EXPECT_EQ(order, (QStringList{"free", "held"}));
    EXPECT_EQ(heldAnswer.result->body, QByteArray("hello"));

    THttpRequest longHeld = Get(host_->HttpBaseUrl(), "/hello");
    // Five minutes is far beyond the 10 s of WaitFor, so an answer in time can come from the
    // cancel alone.
    longHeld.notBefore = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    TAnswer cancelled;
    const auto id = client.Send(longHeld, &receiver, Record(cancelled));
    client.Cancel(id);
    ASSERT_TRUE(WaitFor(cancelled));
    EXPECT_TRUE(cancelled.result->cancelled);
    EXPECT_EQ(host_->Requests().CountForPath("/hello"), 1u); // only the first one went out
}
