#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace nowplaying {

struct HttpCall {
    QUrl Url;
    QByteArray Method = "GET";
    QByteArray Body;
    QByteArray ContentType;
    QByteArray UserAgent;
    int TimeoutMs = 10000;         // whole transfer, connect included
    qint64 MaxBodyBytes = 4 << 20; // larger answers are cut off and fail
};

struct HttpAnswer {
    int Status = 0; // 0: no HTTP answer (refused, time-out, TLS failure, too large)
    QByteArray Body;
    QString Error; // empty on success
    bool Ok() const { return Error.isEmpty() && Status == 200; }
};

// One HTTP request that blocks the calling thread until it ends. It builds its own network
// manager and event loop, so it works on any worker thread. Certificates are checked with
// the default TLS configuration (which may carry extra trusted CAs set up at start).
HttpAnswer BlockingHttp(const HttpCall& call);

// The URL with the values of the named query items replaced by "***", for log lines.
QString MaskedUrl(const QUrl& url, const QStringList& secretKeys);

} // namespace nowplaying
