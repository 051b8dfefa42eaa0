#include "core/util/WorkerRelease.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

// A busy pool is handed over at once and deleted once its last task has ended, with no thread
// left behind to wait for it.
TEST(WorkerRelease, ABusyPoolGoesOnceItsTaskEnds) {
    QSemaphore release;
    QSemaphore started;
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(1);
    pool->start([&] {
        started.release();
        release.acquire();
    });
    pool->start([] { ADD_FAILURE() << "a queued task ran after the hand-over"; });
    started.acquire();
    VyrUtil::ReleaseWorkers(pool);
    EXPECT_EQ(VyrUtil::RetiredPoolCount(), 1);
    release.release();
    EXPECT_TRUE(QTest::qWaitFor([] { return VyrUtil::RetiredPoolCount() == 0; }, 5000));
}

TEST(WorkerRelease, AnIdlePoolGoesAtOnce) {
    auto* pool = new QThreadPool;
    pool->start([] {});
    pool->waitForDone();
    VyrUtil::ReleaseWorkers(pool);
    EXPECT_EQ(VyrUtil::RetiredPoolCount(), 0);
}
