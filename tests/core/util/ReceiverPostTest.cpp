#include "core/util/ReceiverPost.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using VyrUtil::TReceiverPost;

namespace {

// Posts from a worker thread, as a service's worker hands back its result.
void PostFromWorker(const TReceiverPost& post, std::function<void()> fn) {
    std::unique_ptr<QThread> worker(QThread::create([post, fn] { post.Post(fn); }));
    worker->start();
    worker->wait();
}

} // namespace

TEST(ReceiverPost, RunsOnTheReceiversThread) {
    QObject receiver;
    QThread* ranOn = nullptr;
    PostFromWorker(TReceiverPost(&receiver), [&ranOn] { ranOn = QThread::currentThread(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranOn != nullptr; }, 5000));
    EXPECT_EQ(ranOn, QThread::currentThread());
}

TEST(ReceiverPost, DropsWorkForAReceiverDestroyedBeforeItRan) {
    struct Case {
        const char* when;
        bool destroyBeforePost;
    };
    for (const Case c : {Case{"before the post", true}, Case{"after the post", false}}) {
        auto receiver = std::make_unique<QObject>();
        const TReceiverPost post(receiver.get());
        bool ran = false;
        if (c.destroyBeforePost)
            receiver.reset();
        EXPECT_EQ(post.ReceiverAlive(), !c.destroyBeforePost) << c.when;
        PostFromWorker(post, [&ran] { ran = true; });
        receiver.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(ran) << c.when;
    }
}
