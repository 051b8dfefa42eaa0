#include "core/util/HttpClient.h"

#include "core/util/HttpTransfer.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QNetworkCookieJar>
#include <QPromise>
#include <QThread>
#include <unordered_map>

namespace VyrUtil {

namespace {

// Each request stands alone, as if it came from a fresh manager: a cookie one server set never
// travels with another service's request.
class TNoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

} // namespace

// The network thread's half: the manager and the transfers in flight, touched only there.
class THttpNetworkSide : public QObject {
public:
    void Begin(THttpRequestId id, THttpRequest request, THttpTransfer::TFinish finish) {
        if (!FManager) {
            FManager = new QNetworkAccessManager(this);
            FManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
            FManager->setCookieJar(new TNoCookies(FManager));
        }
        auto* transfer = new THttpTransfer(id, std::move(request), this);
        FTransfers.emplace(id, transfer);
        transfer->Start(*FManager, [this, id, finish = std::move(finish)](const THttpResult& r) {
            FTransfers.erase(id);
            finish(r);
        });
    }

    void Abort(THttpRequestId id) {
        const auto it = FTransfers.find(id);
        if (it != FTransfers.end())
            it->second->Cancel();
    }

    // Every waiter gets its answer, so a worker blocked on a future is never left hanging.
    void AbortAll() {
        while (!FTransfers.empty())
            FTransfers.begin()->second->Cancel();
        delete FManager;
        FManager = nullptr;
    }

private:
    QNetworkAccessManager* FManager = nullptr;
    std::unordered_map<THttpRequestId, THttpTransfer*> FTransfers;
};

namespace {

THttpResult RefusedResult(THttpRequestId id) {
    THttpResult result = CancelledResult();
    result.requestId = id;
    return result;
}

} // namespace

THttpClient::THttpClient() : FThread(std::make_unique<QThread>()), FNetwork(new THttpNetworkSide) {
    FThread->setObjectName(QStringLiteral("VyrentaNetwork"));
    FNetwork->moveToThread(FThread.get());
    FThread->start();
}

THttpClient::~THttpClient() {
    Shutdown();
    delete FNetwork; // its thread has ended, so nothing else touches it
}

void THttpClient::Shutdown() {
    {
        QMutexLocker locker(&FLock);
        if (FStopped.exchange(true))
            return;
        // Queued behind every request already started, so each of them ends cancelled.
        QMetaObject::invokeMethod(FNetwork, [network = FNetwork] {
            network->AbortAll();
            QThread::currentThread()->quit();
        });
    }
    FThread->wait();
}

THttpRequestId THttpClient::Start(THttpRequest request,
                                  std::function<void(const THttpResult&)> finish) {
    const THttpRequestId id = FNextId.fetch_add(1);
    QMutexLocker locker(&FLock);
    if (FStopped.load()) {
        locker.unlock();
        finish(RefusedResult(id));
        return id;
    }
    QMetaObject::invokeMethod(FNetwork, [network = FNetwork, id, request = std::move(request),
                                         finish = std::move(finish)]() mutable {
        network->Begin(id, std::move(request), std::move(finish));
    });
    return id;
}

THttpRequestId THttpClient::Send(THttpRequest request, QObject* receiver, TDone done) {
    return Send(std::move(request), TReceiverPost(receiver), std::move(done));
}

THttpRequestId THttpClient::Send(THttpRequest request, const TReceiverPost& post, TDone done) {
    return Start(std::move(request), [post, done = std::move(done)](const THttpResult& result) {
        // Handed over, not copied: a receiver that parses a large answer can let its bytes go.
        post.Post([done, result]() mutable { done(std::move(result)); });
    });
}

QFuture<THttpResult> THttpClient::Fetch(THttpRequest request) {
    auto promise = std::make_shared<QPromise<THttpResult>>();
    promise->start();
    QFuture<THttpResult> future = promise->future();
    Start(std::move(request), [promise](const THttpResult& result) {
        promise->addResult(result);
        promise->finish();
    });
    return future;
}

void THttpClient::Cancel(THttpRequestId id) {
    QMutexLocker locker(&FLock);
    if (FStopped.load())
        return;
    QMetaObject::invokeMethod(FNetwork, [network = FNetwork, id] { network->Abort(id); });
}

THttpClient& THttpClient::Shared() {
    static THttpClient* client = [] {
        auto* made = new THttpClient;
        // Kept (never deleted) so that a late caller finds a client that refuses, not a
        // dangling one; the thread stops with the application object.
        qAddPostRoutine([] { Shared().Shutdown(); });
        return made;
    }();
    return *client;
}

} // namespace VyrUtil
