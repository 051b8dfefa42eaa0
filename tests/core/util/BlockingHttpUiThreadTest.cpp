#include "core/util/BlockingHttp.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A token cancelled beforehand: nothing goes out on the network, only the thread rule counts.
VyrUtil::THttpRequest CancelledCall() {
    auto cancel = std::make_shared<VyrUtil::THttpCancel>();
    cancel->Cancel();
    VyrUtil::THttpRequest call;
    call.url = QUrl(QStringLiteral("https://127.0.0.1:9/json/stats"));
    call.cancel = cancel;
    return call;
}

} // namespace

// A blocking request on the window's thread would freeze it: debug builds stop at once.
TEST(BlockingHttpThreads, TheUiThreadIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEBUG_DEATH(VyrUtil::BlockingHttp(CancelledCall()), "UI thread");
}

TEST(BlockingHttpThreads, AWorkerOfAGuiApplicationMayBlock) {
    VyrUtil::THttpResult result;
    std::unique_ptr<QThread> worker(
        QThread::create([&result] { result = VyrUtil::BlockingHttp(CancelledCall()); }));
    worker->start();
    ASSERT_TRUE(worker->wait());
    EXPECT_TRUE(result.cancelled);
}
