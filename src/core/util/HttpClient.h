#pragma once

#include "core/util/Http.h"
#include "core/util/ReceiverPost.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace VyrUtil {

class THttpNetworkSide;

// The one HTTP client of the program: every request of every service goes through one network
// manager on one network thread of its own, so no thread ever waits for a server and the UI
// thread's event loop stays free of network work (name look-ups, TLS handshakes and answer
// parsing by the network library all happen there). Send() returns at once; the answer comes
// back on the receiver's thread, carrying the request's id, or is dropped when the receiver has
// gone. Every request ends: a complete answer, a time-out (connect phase, read time-out
// restarted by every received byte, total cap), an answer past its size limit, a refused sink
// chunk or a cancel. Redirects are followed only when they do not drop from https to http, and
// never for a request that carries credentials. TLS certificates are always checked against the
// default configuration (see NetworkTrust.h).
class THttpClient {
public:
    THttpClient();
    // Ends every request still in flight with `cancelled` and stops the network thread; answers
    // not yet delivered are dropped.
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    using TDone = std::function<void(THttpResult result)>;
    // Starts the request; done runs on the receiver's thread (call Send there) unless the
    // receiver has been destroyed by then.
    THttpRequestId Send(THttpRequest request, QObject* receiver, TDone done);
    // Starts the request; done runs wherever `post` delivers.
    THttpRequestId Send(THttpRequest request, const TReceiverPost& post, TDone done);
    // The answer as a future, for continuations (`.then(context, ...)`).
    QFuture<THttpResult> Fetch(THttpRequest request);
    // Aborts the request; its answer arrives with `cancelled`. Unknown or finished ids are
    // ignored.
    void Cancel(THttpRequestId id);

    // Ends every request with `cancelled` and refuses new ones (they end at once, cancelled);
    // the process-wide client calls it when the application object goes.
    void Shutdown();

    // The process-wide client, made on first use.
    static THttpClient& Shared();

private:
    THttpRequestId Start(THttpRequest request, std::function<void(const THttpResult&)> finish);

    std::unique_ptr<QThread> FThread;
    THttpNetworkSide* FNetwork; // lives on FThread
    std::atomic<THttpRequestId> FNextId{1};
    QMutex FLock; // orders starts before the shutdown, so every started request ends
    std::atomic<bool> FStopped{false};
};

} // namespace VyrUtil
