/*
 * Takes one request from its start to a single answer. Start ends it at once when its token is
 * already cancelled, holds it back until notBefore, or goes straight to Send, which creates the
 * reply and wires its signals. From then on signals and timers either restart the read clock or
 * set a reason flag in FResult and abort the reply. Complete turns the reply and those flags into
 * the result, and Finish hands it over and schedules the deletion. FDone makes signals that come
 * after the end harmless.
 */
#include "core/util/HttpTransfer.h"

#include <QNetworkRequest>

namespace VyrUtil {
namespace {

// An HTTP status error still delivered a complete answer; everything else is a failed transfer.
bool IsHttpStatusError(QNetworkReply::NetworkError error) {
    // These are Qt's error numbers, not HTTP's: a 404 arrives as 203 and a 500 as 401. Proxy
    // errors (101 to 199) and protocol errors (from 301) stay failures.
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

QNetworkRequest MakeRequest(const THttpRequest& call) {
    QNetworkRequest request(call.url);
    // Every request on its own connection, as when each had a manager of its own: a connection
    // left open by one service's answer is never the road of another's request.
    request.setRawHeader("Connection", "close");
    if (!call.userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, call.userAgent);
    if (!call.contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, call.contentType);
    if (!call.accept.isEmpty())
        request.setRawHeader("Accept", call.accept);
    // With manual redirects a 3xx answer to such a request comes back as the result itself.
    if (!call.authorization.isEmpty()) {
        request.setRawHeader("Authorization", call.authorization);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    }
    return request;
}

// Without a total of its own, a request with connectMs 5000 and readMs 10000 gets 45000 ms.
int TotalMs(const THttpTimeouts& t) {
    return t.totalMs > 0 ? t.totalMs : t.connectMs + 4 * t.readMs;
}

// How often a transfer looks at its cancel token; short enough that closing the window never
// waits on it noticeably.
constexpr int kCancelPollMs = 20;

bool IsCancelled(const THttpRequest& call) {
    return call.cancel && call.cancel->Cancelled();
}

} // namespace

THttpResult CancelledResult() {
    THttpResult result;
    result.cancelled = true;
    result.errorText = QStringLiteral("Request cancelled");
    return result;
}

THttpTransfer::THttpTransfer(THttpRequestId id, THttpRequest request, QObject* parent)
    : QObject(parent), FCall(std::move(request)) {
    FResult.requestId = id;
    // Both deadlines set the same flag, so the result does not tell which of them ran out.
    for (QTimer* timer : {&FIdle, &FTotal}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
        connect(timer, &QTimer::timeout, this, [this] { Abort(FResult.timedOut); });
    }
    connect(&FCancelPoll, &QTimer::timeout, this, [this] {
        if (IsCancelled(FCall))
            Cancel();
    });
    FHeld.setSingleShot(true);
    FHeld.setTimerType(Qt::PreciseTimer);
}

void THttpTransfer::Start(QNetworkAccessManager& manager, TFinish finish) {
    FFinish = std::move(finish);
    if (IsCancelled(FCall)) {
        THttpResult result = CancelledResult();
        result.requestId = FResult.requestId;
        Finish(result);
        return;
    }
    // Polling starts before any hold, so a request still waiting for notBefore can be cancelled
    // too.
    if (FCall.cancel)
        FCancelPoll.start(kCancelPollMs);
    const auto wait = FCall.notBefore ? *FCall.notBefore - std::chrono::steady_clock::now()
                                      : std::chrono::steady_clock::duration::zero();
    if (wait <= std::chrono::steady_clock::duration::zero()) {
        Send(manager);
        return;
    }
    connect(&FHeld, &QTimer::timeout, this, [this, &manager] { Send(manager); });
    // Rounded up: a wait of 1.2 ms becomes 2 ms, so the request does not leave before notBefore.
    FHeld.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void THttpTransfer::Send(QNetworkAccessManager& manager) {
    const QNetworkRequest request = MakeRequest(FCall);
    FReply = FCall.method == "GET" ? manager.get(request)
                                   : manager.sendCustomRequest(request, FCall.method, FCall.body);
    // As a child the reply is deleted together with the transfer.
    FReply->setParent(this);
    connect(FReply, &QNetworkReply::readyRead, this, &THttpTransfer::Drain);
    connect(FReply, &QNetworkReply::uploadProgress, this, &THttpTransfer::RestartRead);
    connect(FReply, &QNetworkReply::requestSent, this, &THttpTransfer::RestartRead);
    connect(FReply, &QNetworkReply::metaDataChanged, this, &THttpTransfer::RestartRead);
    connect(FReply, &QNetworkReply::downloadProgress, this, &THttpTransfer::OnProgress);
    connect(FReply, &QNetworkReply::finished, this, &THttpTransfer::Complete);
    // FIdle first runs as the connect deadline; RestartRead later restarts it with readMs. FTotal
    // is not restarted, and time spent held does not count towards it.
    FIdle.start(FCall.timeouts.connectMs);
    FTotal.start(TotalMs(FCall.timeouts));
    // A reply can be finished before its signals were connected. The queued call ends it after
    // Send has returned; if finished arrives as well, the second Complete stops at FDone.
    if (FReply->isFinished())
        QMetaObject::invokeMethod(this, &THttpTransfer::Complete, Qt::QueuedConnection);
}

void THttpTransfer::Cancel() {
    // No reply means the request is still held or ended before it was sent, so there is nothing to
    // abort.
    if (!FReply) {
        FHeld.stop();
        if (!FDone)
            Finish(CancelledResult());
        return;
    }
    Abort(FResult.cancelled);
    Complete(); // ends it now, whether or not abort() has already finished the reply
}

void THttpTransfer::Abort(bool& reason) {
    if (FDone)
        return;
    // The flag has to be set before abort(), which can emit finished and run Complete, where the
    // flags are read, before it returns.
    reason = true;
    if (FReply && !FReply->isFinished())
        FReply->abort();
}

void THttpTransfer::RestartRead() {
    if (!FDone)
        FIdle.start(FCall.timeouts.readMs);
}

void THttpTransfer::OnProgress(qint64 received, qint64 announced) {
    // An announced length over the limit ends the transfer before the body has come in. Exactly
    // maxBodyBytes is still allowed.
    if (received > FCall.maxBodyBytes || announced > FCall.maxBodyBytes) {
        Abort(FResult.tooLarge);
        return;
    }
    // Qt reports an unknown length as -1; the callback gets 0 for it.
    if (FCall.progress)
        FCall.progress(received, announced > 0 ? announced : 0);
    RestartRead();
}

void THttpTransfer::Drain() {
    // Once a chunk is refused, the sink gets no more, even when the abort leads back here through
    // Complete.
    if (!FCall.sink || FResult.sinkFailed || !FReply->isOpen())
        return;
    const QByteArray chunk = FReply->readAll();
    if (!chunk.isEmpty() && !FCall.sink(chunk))
        Abort(FResult.sinkFailed);
}

void THttpTransfer::Complete() {
    if (FDone)
        return;
    FIdle.stop();
    FTotal.stop();
    FCancelPoll.stop();
    FHeld.stop();
    THttpResult& result = FResult;
    result.statusCode = FReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.statusText = FReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    result.retryAfter = FReply->rawHeader("Retry-After").left(64);
    // Bytes that arrived with the end may still be unread. This must come before transportOk is
    // worked out, since the sink can refuse this last chunk too.
    if (FCall.sink)
        Drain();
    else if (FReply->isOpen() && !result.tooLarge)
        result.body = FReply->readAll();
    const auto error = FReply->error();
    // A 404 with its page counts as transportOk; a 200 whose body timed out does not.
    result.transportOk = !result.timedOut && !result.tooLarge && !result.cancelled &&
                         !result.sinkFailed && result.statusCode > 0 &&
                         (error == QNetworkReply::NoError || IsHttpStatusError(error));
    // Several flags can be set at once; the first match here gives the text, so a cancel hides a
    // time-out.
    if (result.cancelled)
        result.errorText = QStringLiteral("Request cancelled");
    else if (result.tooLarge)
        result.errorText = QStringLiteral("answer too large");
    else if (result.sinkFailed)
        result.errorText = QStringLiteral("the answer could not be stored");
    else if (result.timedOut)
        result.errorText = QStringLiteral("Timeout while waiting for ") + FCall.url.host();
    else if (!result.transportOk)
        result.errorText = FReply->errorString();
    Finish(std::move(result));
}

void THttpTransfer::Finish(THttpResult result) {
    FDone = true;
    for (QTimer* timer : {&FIdle, &FTotal, &FCancelPoll, &FHeld})
        timer->stop();
    // CancelledResult() carries no id, so a held request that is cancelled gets its own here.
    result.requestId = FResult.requestId;
    // The request's callbacks may hold references the sender wants released with the answer.
    FCall.sink = nullptr;
    FCall.progress = nullptr;
    TFinish finish = std::move(FFinish);
    // Deletion waits for the event loop, so the object still exists while finish runs.
    deleteLater();
    if (finish)
        finish(result);
}

} // namespace VyrUtil
