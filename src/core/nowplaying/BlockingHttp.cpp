/*
 * Sends one HTTP request and waits for it in a local event loop, so the caller gets a finished
 * HttpAnswer. The size check and the backstop timer end a bad transfer by aborting the reply,
 * which finishes it and leaves the loop.
 */
#include "core/nowplaying/BlockingHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace nowplaying {

HttpAnswer BlockingHttp(const HttpCall& call) {
    HttpAnswer answer;
    QNetworkAccessManager nam;
    QNetworkRequest req(call.Url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!call.UserAgent.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, call.UserAgent);
    if (!call.ContentType.isEmpty())
        req.setHeader(QNetworkRequest::ContentTypeHeader, call.ContentType);
    req.setTransferTimeout(call.TimeoutMs);

    QNetworkReply* reply =
        call.Method == "GET" ? nam.get(req) : nam.sendCustomRequest(req, call.Method, call.Body);
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64 total) {
                         // The announced total stops a large answer early; it is -1 when unknown,
                         // so the received bytes are checked too.
                         if (received > call.MaxBodyBytes || total > call.MaxBodyBytes) {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    // Backstop for a peer that trickles bytes forever: the transfer time-out only fires
    // when nothing arrives.
    QTimer::singleShot(call.TimeoutMs * 3, &loop, [reply] { reply->abort(); });
    // A reply that has already finished would not quit the loop again, and waiting would hang.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge) {
        answer.Error = QStringLiteral("answer too large");
    } else if (reply->error() != QNetworkReply::NoError && answer.Status == 0) {
        answer.Error = reply->errorString();
    } else {
        // An answer such as 404 keeps its body and sets no Error, so callers must check Ok() or
        // Status. A 200 that breaks off midway gets an Error here.
        answer.Body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError && answer.Status == 200)
            answer.Error = reply->errorString();
    }
    delete reply;
    return answer;
}

QString MaskedUrl(const QUrl& url, const QStringList& secretKeys) {
    QUrl copy = url;
    QUrlQuery query(copy);
    for (const QString& key : secretKeys) {
        if (query.hasQueryItem(key)) {
            // Repeated items collapse into one masked item at the end of the query.
            query.removeAllQueryItems(key);
            query.addQueryItem(key, QStringLiteral("***"));
        }
    }
    copy.setQuery(query);
    // Also removes a user name and password placed before the host.
    return copy.toString(QUrl::RemoveUserInfo);
}

} // namespace nowplaying
