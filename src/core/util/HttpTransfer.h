#pragma once

#include "core/util/Http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>
#include <functional>

namespace VyrUtil {

// The answer for a request that was never sent because it was cancelled first.
THttpResult CancelledResult();

// One request in flight on the network thread: its reply, its deadlines and its cancel token.
// Finishes exactly once, then deletes itself.
class THttpTransfer : public QObject {
public:
    using TFinish = std::function<void(const THttpResult&)>;

    THttpTransfer(THttpRequestId id, THttpRequest request, QObject* parent);

    void Start(QNetworkAccessManager& manager, TFinish finish);
    void Cancel();

private:
    void Send(QNetworkAccessManager& manager);
    void Abort(bool& reason);
    void OnProgress(qint64 received, qint64 announced);
    void Drain();
    void RestartRead();
    void Complete();
    void Finish(THttpResult result);

    THttpRequest FCall;
    THttpResult FResult;
    TFinish FFinish;
    QNetworkReply* FReply = nullptr;
    QTimer FIdle;
    QTimer FTotal;
    QTimer FCancelPoll;
    QTimer FHeld; // until notBefore
    bool FDone = false;
};

} // namespace VyrUtil
