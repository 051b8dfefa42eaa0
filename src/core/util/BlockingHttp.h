#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace VyrUtil {

struct THttpTimeouts {
    int connectMs = 15000; // until the request is sent (TCP connect and TLS handshake)
    int readMs = 15000;    // longest wait for the next bytes of the answer
};

struct THttpResult {
    bool transportOk = false; // an HTTP answer arrived completely (any status)
    bool timedOut = false;
    int statusCode = 0;
    QString statusText;
    QByteArray body;
    QString errorText;
};

// One GET that blocks the calling thread (UI thread or worker) until the answer is complete or
// a time-out expires. Each call runs its own network manager and event loop on the calling
// thread, so workers without an event loop can use it. The whole call never lasts longer than
// connectMs + 4 * readMs, even against a server that trickles bytes. TLS certificates are
// always checked against the default configuration (see NetworkTrust.h).
THttpResult BlockingGet(const QUrl& url, const QByteArray& userAgent, THttpTimeouts timeouts);

} // namespace VyrUtil
