/*
 * Turns the asynchronous THttpClient into a plain call by starting the request there and letting
 * the calling thread wait on the future.
 */
#include "core/util/BlockingHttp.h"

#include "core/log/VyrDebug.h"
#include "core/util/HttpClient.h"

#include <QGuiApplication>
#include <QThread>

namespace VyrUtil {
namespace {

bool OnUiThread() {
    // Without a QGuiApplication, as in a console program, the cast gives null and no thread counts
    // as the UI thread.
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

// The window would freeze for as long as the server takes; every caller must be a worker.
void CheckNotOnUiThread(const QUrl& url) {
    if (!OnUiThread())
        return;
    // User info and query are left out because they can carry credentials.
    Log(LogSender{"BlockingHttp"}, QStringLiteral("$Blocking request on the UI thread: ") +
                                       url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
    Q_ASSERT_X(false, "BlockingHttp", "blocking request on the UI thread");
}

} // namespace

THttpResult BlockingHttp(const THttpRequest& call) {
    CheckNotOnUiThread(call.url);
    QFuture<THttpResult> answer = THttpClient::Shared().Fetch(call);
    // Waits for the answer; a client that was shut down answers at once with a cancelled result.
    return answer.result();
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

} // namespace VyrUtil
