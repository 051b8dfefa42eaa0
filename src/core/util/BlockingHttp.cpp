#include "core/util/BlockingHttp.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace VyrUtil {
namespace {

// An HTTP status error still delivered a complete answer; everything else is a failed transfer.
bool IsHttpStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

} // namespace

THttpResult BlockingGet(const QUrl& url, const QByteArray& userAgent, THttpTimeouts timeouts) {
    THttpResult result;
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setRawHeader("Accept", "application/json");

    QEventLoop loop;
    QTimer idle;
    QTimer total;
    idle.setSingleShot(true);
    total.setSingleShot(true);
    idle.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    total.setTimerType(Qt::PreciseTimer);
    QNetworkReply* reply = manager.get(request);

    auto abortOnTimeout = [&] {
        result.timedOut = true;
        reply->abort();
    };
    auto restartRead = [&] { idle.start(timeouts.readMs); };
    QObject::connect(&idle, &QTimer::timeout, &loop, abortOnTimeout);
    QObject::connect(&total, &QTimer::timeout, &loop, abortOnTimeout);
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, restartRead);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start(timeouts.connectMs);
    total.start(timeouts.connectMs + 4 * timeouts.readMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    idle.stop();
    total.stop();
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.statusText = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (reply->isOpen())
        result.body = reply->readAll();
    const auto error = reply->error();
    result.transportOk = !result.timedOut && result.statusCode > 0 &&
                         (error == QNetworkReply::NoError || IsHttpStatusError(error));
    if (result.timedOut)
        result.errorText = QStringLiteral("Timeout while waiting for ") + url.host();
    else if (!result.transportOk)
        result.errorText = reply->errorString();
    delete reply;
    return result;
}

} // namespace VyrUtil
