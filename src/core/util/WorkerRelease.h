#pragma once

class QThreadPool;

namespace VyrUtil {

// Deletes the pool once its workers are done, without waiting for them here: a worker may hang
// in a name lookup the network library cannot interrupt, and must never hold the program's exit.
// Queued tasks that have not started are dropped. A busy pool is looked at again on the
// application's event loop until it is idle; one still busy when the application object goes is
// left to the end of the process.
void ReleaseWorkers(QThreadPool* pool);

// Pools handed over and not yet idle (tests).
int RetiredPoolCount();

} // namespace VyrUtil
