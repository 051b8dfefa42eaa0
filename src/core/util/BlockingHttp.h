#pragma once

#include "core/util/Http.h"

namespace VyrUtil {

// One HTTP request through the shared THttpClient that blocks the calling worker until its
// answer is complete (see THttpClient for the rules every request follows). For a worker that
// has nothing else to do while it waits; never call it on the UI thread of a GUI application:
// it asserts in debug builds and logs a "$" line in release builds.
THttpResult BlockingHttp(const THttpRequest& request);

// A GET of a JSON resource (Accept: application/json).
THttpResult BlockingGet(const QUrl& url, const QByteArray& userAgent, THttpTimeouts timeouts,
                        std::shared_ptr<const THttpCancel> cancel = {});

} // namespace VyrUtil
