#include "core/util/WorkerRelease.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace VyrUtil {
namespace {

// How often busy pools are looked at; they hold only threads, so a late deletion costs nothing.
constexpr int kRetiredLookMs = 500;

// Lives on the application's thread; every member is touched only there.
class TRetiredPools : public QObject {
public:
    explicit TRetiredPools(QObject* app) : QObject(app) {
        FLook.setInterval(kRetiredLookMs);
        connect(&FLook, &QTimer::timeout, this, &TRetiredPools::DeleteIdle);
    }

    void Add(QThreadPool* pool) {
        FPools.append(pool);
        FLook.start();
    }

    int Count() const { return int(FPools.size()); }

    static TRetiredPools* Instance() {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        // Only ever touched on the application's thread; goes with the application object.
        static QPointer<TRetiredPools> instance;
        if (!instance)
            instance = new TRetiredPools(app);
        return instance;
    }

private:
    void DeleteIdle() {
        FPools.removeIf([](QThreadPool* pool) {
            if (!pool->waitForDone(0))
                return false;
            delete pool;
            return true;
        });
        if (FPools.isEmpty())
            FLook.stop();
    }

    QList<QThreadPool*> FPools; // busy at exit: never deleted, so never waited for
    QTimer FLook;
};

bool OnApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void ReleaseWorkers(QThreadPool* pool) {
    pool->clear();
    if (pool->waitForDone(0)) {
        delete pool;
        return;
    }
    if (!OnApplicationThread())
        return; // no event loop to look again on: left to the end of the process
    if (TRetiredPools* retired = TRetiredPools::Instance())
        retired->Add(pool);
}

int RetiredPoolCount() {
    TRetiredPools* retired = OnApplicationThread() ? TRetiredPools::Instance() : nullptr;
    return retired ? retired->Count() : 0;
}

} // namespace VyrUtil
