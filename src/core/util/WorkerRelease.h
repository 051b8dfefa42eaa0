#pragma once

class QThreadPool;

namespace VyrUtil {

// Deletes the pool once its workers are done, without waiting for them here: a worker may hang
// in a name lookup or a transfer the network library cannot interrupt, and must never hold the
// program's exit. Queued tasks that have not started are dropped.
void ReleaseWorkers(QThreadPool* pool);

} // namespace VyrUtil
