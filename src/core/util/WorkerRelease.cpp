/*
 * Drops queued tasks, then deletes an idle pool at once and a busy one from a detached waiting
 * thread.
 */
#include "core/util/WorkerRelease.h"

#include <QThreadPool>
#include <thread>

namespace VyrUtil {

void ReleaseWorkers(QThreadPool* pool) {
    pool->clear();
    if (pool->waitForDone(0)) {
        delete pool;
        return;
    }
    std::thread([pool] {
        pool->waitForDone();
        delete pool;
    }).detach();
}

} // namespace VyrUtil
