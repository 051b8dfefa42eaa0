#include "core/util/BlockingHttp.h"

#include "core/log/VyrDebug.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

namespace VyrUtil {
namespace {

// An HTTP status error still delivered a complete answer; everything else is a failed transfer.
bool IsHttpStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

QNetworkRequest MakeRequest(const THttpRequest& call) {
    QNetworkRequest request(call.url);
    if (!call.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, call.userAgent);
    if (!call.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, call.contentType);
    if (!call.accept.isEmpty())
        request.setRawHeader("Accept", call.accept);
    if (!call.authorization.isEmpty()) {
        request.setRawHeader("Authorization", call.authorization);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    }
    return request;
}

int TotalMs(const THttpTimeouts& t) {
    return t.totalMs > 0 ? t.totalMs : t.connectMs + 4 * t.readMs;
}

// How often a waiting call looks at its cancel token; short enough that closing the window
// never waits on it noticeably.
constexpr int kCancelPollMs = 20;

bool OnUiThread() {
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

// The window would freeze for as long as the server takes; every caller must be a worker.
void CheckNotOnUiThread(const QUrl& url) {
    if (!OnUiThread())
        return;
    Log(LogSender{"BlockingHttp"}, QStringLiteral("$Blocking request on the UI thread: ") +
                                       url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    Q_ASSERT_X(false, "BlockingHttp", "blocking request on the UI thread");
}

bool IsCancelled(const THttpRequest& call) {
    return call.cancel && call.cancel->Cancelled();
}

THttpResult CancelledResult() {
    THttpResult result;
    result.cancelled = true;
    result.errorText = QStringLiteral("Request cancelled");
    return result;
}

} // namespace

THttpTimeouts TransferTimeouts(int ms) {
    return THttpTimeouts{ms, ms, 3 * ms};
}

QString FailureText(const THttpResult& result) {
    return result.errorText.isEmpty() ? QStringLiteral("HTTP ") + QString::number(result.statusCode)
                                      : result.errorText;
}

THttpResult BlockingHttp(const THttpRequest& call) {
    CheckNotOnUiThread(call.url);
    if (IsCancelled(call))
        return CancelledResult();
    THttpResult result;
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    const QNetworkRequest request = MakeRequest(call);

    QEventLoop loop;
    QTimer idle;
    QTimer total;
    idle.setSingleShot(true);
    total.setSingleShot(true);
    idle.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    total.setTimerType(Qt::PreciseTimer);
    QNetworkReply* reply = call.method == "GET"
                               ? manager.get(request)
                               : manager.sendCustomRequest(request, call.method, call.body);

    auto abortOnTimeout = [&] {
        result.timedOut = true;
        reply->abort();
    };
    auto restartRead = [&] { idle.start(call.timeouts.readMs); };
    auto onProgress = [&](qint64 received, qint64 announced) {
        if (received > call.maxBodyBytes || announced > call.maxBodyBytes) {
            result.tooLarge = true;
            reply->abort();
            return;
        }
        if (call.progress)
            call.progress(received, announced > 0 ? announced : 0);
        restartRead();
    };
    auto drain = [&] {
        if (!call.sink || result.sinkFailed || !reply->isOpen())
            return;
        const QByteArray chunk = reply->readAll();
        if (!chunk.isEmpty() && !call.sink(chunk)) {
            result.sinkFailed = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(&idle, &QTimer::timeout, &loop, abortOnTimeout);
    QObject::connect(&total, &QTimer::timeout, &loop, abortOnTimeout);
    QObject::connect(reply, &QNetworkReply::uploadProgress, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, onProgress);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer cancelPoll;
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (!IsCancelled(call) || result.cancelled)
            return;
        result.cancelled = true;
        reply->abort();
    });
    if (call.cancel)
        cancelPoll.start(kCancelPollMs);
    idle.start(call.timeouts.connectMs);
    total.start(TotalMs(call.timeouts));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    idle.stop();
    total.stop();
    cancelPoll.stop();
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.retryAfter = reply->rawHeader("Retry-After").left(64);
    if (call.sink)
        drain();
    else if (reply->isOpen() && !result.tooLarge)
        result.body = reply->readAll();
    const auto error = reply->error();
    result.transportOk = !result.timedOut && !result.tooLarge && !result.cancelled &&
                         !result.sinkFailed && result.statusCode > 0 &&
                         (error == QNetworkReply::NoError || IsHttpStatusError(error));
    if (result.cancelled)
        result.errorText = QStringLiteral("Request cancelled");
    else if (result.tooLarge)
        result.errorText = QStringLiteral("answer too large");
    else if (result.sinkFailed)
        result.errorText = QStringLiteral("the answer could not be stored");
    else if (result.timedOut)
        result.errorText = QStringLiteral("Timeout while waiting for ") + call.url.host();
    else if (!result.transportOk)
        result.errorText = reply->errorString();
    delete reply;
    return result;
}

THttpResult BlockingGet(const QUrl& url, const QByteArray& userAgent, THttpTimeouts timeouts,
                        std::shared_ptr<const THttpCancel> cancel) {
    THttpRequest call;
    call.cancel = std::move(cancel);
    call.url = url;
    call.userAgent = userAgent;
    call.accept = "application/json";
    call.timeouts = timeouts;
    return BlockingHttp(call);
}

QString MaskedUrl(const QUrl& url, const QStringList& secretKeys) {
    QUrl copy = url;
    QUrlQuery query(copy);
    for (const QString& key : secretKeys) {
        if (query.hasQueryItem(key)) {
            query.removeAllQueryItems(key);
            query.addQueryItem(key, QStringLiteral("***"));
        }
    }
    copy.setQuery(query);
    return copy.toString(QUrl::RemoveUserInfo);
}

} // namespace VyrUtil
