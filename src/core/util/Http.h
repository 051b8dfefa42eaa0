#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace VyrUtil {

struct THttpTimeouts {
    int connectMs = 15000; // until the request is sent (TCP connect and TLS handshake)
    int readMs = 15000;    // longest wait for the next bytes of the answer
    int totalMs = 0;       // the whole call at most; 0: connectMs + 4 * readMs
};

// One budget for a peer that should answer promptly: ms to connect, ms between bytes of the
// answer and three times ms for the whole call.
THttpTimeouts TransferTimeouts(int ms);

// Lets another thread abandon requests: once Cancel() is called, every call that carries the
// token aborts its transfer and returns with `cancelled` set, whatever the server does.
class THttpCancel {
public:
    void Cancel() { FCancelled.store(true); }
    bool Cancelled() const { return FCancelled.load(); }

private:
    std::atomic<bool> FCancelled{false};
};

struct THttpRequest {
    QUrl url;
    QByteArray method = "GET";
    QByteArray body; // sent with any method but GET
    QByteArray contentType;
    QByteArray userAgent;
    QByteArray accept; // empty: no Accept header
    // The Authorization header (credentials: never logged). A call that carries one follows no
    // redirect, so the credentials reach the named server only.
    QByteArray authorization;
    THttpTimeouts timeouts;
    qint64 maxBodyBytes = qint64(64) << 20;    // a larger answer is cut off and fails
    std::shared_ptr<const THttpCancel> cancel; // empty: the call cannot be cancelled
    // Set: the request is held until then (a rate limit's slot) and its deadlines start only
    // when it goes out; a cancel while it is held ends it unsent.
    std::optional<std::chrono::steady_clock::time_point> notBefore;
    // Set: the answer's bytes go here as they arrive instead of into THttpResult::body (files
    // too large to hold in memory). Returning false aborts the transfer (a failed write).
    // Runs on the network thread: it must not wait for the thread that sent the request.
    std::function<bool(const QByteArray& chunk)> sink;
    // Bytes received so far and the announced total (0 when unknown), as they arrive; on the
    // network thread, like sink.
    std::function<void(qint64 received, qint64 total)> progress;
};

// Tells the answers of one sender apart: THttpClient numbers every request it sends.
using THttpRequestId = quint64;

struct THttpResult {
    THttpRequestId requestId = 0;
    bool transportOk = false; // an HTTP answer arrived completely (any status)
    bool timedOut = false;
    bool tooLarge = false;   // the answer passed maxBodyBytes; body is empty
    bool cancelled = false;  // abandoned through THttpRequest::cancel
    bool sinkFailed = false; // THttpRequest::sink refused a chunk
    int statusCode = 0;
    QString statusText;
    QByteArray body;
    QByteArray retryAfter; // the Retry-After header of the answer, empty without one
    QString errorText;     // empty when transportOk
    bool Ok() const { return transportOk && statusCode == 200; }
};

// The reason of a failure for a log line: the transfer error, else "HTTP <status>".
QString FailureText(const THttpResult& result);

// The URL without user info and with the values of the named query items replaced by "***",
// for log lines.
QString MaskedUrl(const QUrl& url, const QStringList& secretKeys);

} // namespace VyrUtil
