/*
 * Checks that work posted from a worker thread runs on the thread of its receiving QObject, is
 * dropped once that object is gone, and adds one child to the object however often it is posted
 * to. A worker is joined before its outcome is looked at, so all that remains is delivery through
 * the main thread's event loop. That loop turns only where a test runs it, with qWaitFor or
 * processEvents.
 */
#include "core/util/ReceiverPost.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using VyrUtil::TReceiverPost;

namespace {

// Posts from a worker thread, as a service's worker hands back its result.
void PostFromWorker(const TReceiverPost& post, std::function<void()> fn) {
    std::unique_ptr<QThread> worker(QThread::create([post, fn] { post.Post(fn); }));
    worker->start();
    // Joining guarantees that the post was made, not that fn ran: fn still needs a turn of the
    // receiver's event loop.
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
        // In the second case the work is already queued when the receiver goes here; in the first
        // this reset finds nothing left to delete.
        receiver.reset();
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone, so they are delivered explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(ran) << c.when;
    }
}

TEST(ReceiverPost, ContinueOnHandsOverTheValueOrNothing) {
    struct Case {
        const char* name;
        bool receiverGoes;
        bool fails;
        int expected; // -1: fn must not run
    };
    const Case cases[] = {
        {"a value", false, false, 7},
        {"a failed computation", false, true, 0},
        {"a receiver that went", true, false, -1},
    };
    for (const Case& c : cases) {
        auto receiver = std::make_unique<QObject>();
        QPromise<int> promise;
        promise.start();
        // A failed computation hands over a default int, 0, so the mark for "fn never ran" has to
        // be another value.
        int got = -1;
        VyrUtil::ContinueOn(promise.future(), receiver.get(), [&got](int v) { got = v; });
        if (c.receiverGoes)
            receiver.reset();
        std::unique_ptr<QThread> worker(QThread::create([&] {
            if (c.fails)
                promise.setException(std::make_exception_ptr(std::runtime_error("broken")));
            else
                promise.addResult(7);
            promise.finish();
        }));
        worker->start();
        worker->wait();
        // A call that must not come cannot be waited for; that case gets just the one
        // processEvents below.
        if (c.expected >= 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return got != -1; }, 5000)) << c.name;
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A receiver asked for many answers keeps one relay, not one per answer.
TEST(ReceiverPost, PostsToOneReceiverShareOneRelay) {
    QObject receiver;
    for (int i = 0; i < 50; ++i)
        TReceiverPost(&receiver).Post([] {});
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.children().size(), 1);
}
