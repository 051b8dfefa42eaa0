#include "core/util/ReceiverPost.h"

#include <QPointer>
#include <QThread>
#include <atomic>

namespace VyrUtil {

// Lives on the receiver's thread and outlives it as long as a copy of the post does, so a post
// always has a valid target; the receiver is looked at only on its own thread, where it is also
// destroyed, so the look never races its destruction.
class TReceiverPost::Relay : public QObject {
public:
    explicit Relay(QObject* receiver) : FReceiver(receiver) {
        connect(receiver, &QObject::destroyed, this, [this] { FAlive.store(false); });
    }

    void Run(const std::function<void()>& fn) {
        if (FReceiver)
            fn();
    }

    bool Alive() const { return FAlive.load(); }

private:
    QPointer<QObject> FReceiver;
    std::atomic<bool> FAlive{true};
};

TReceiverPost::TReceiverPost(QObject* receiver) {
    Q_ASSERT(receiver && receiver->thread() == QThread::currentThread());
    // deleteLater from whichever thread drops the last copy: the relay dies on its own thread.
    FRelay =
        std::shared_ptr<Relay>(new Relay(receiver), [](Relay* relay) { relay->deleteLater(); });
}

void TReceiverPost::Post(std::function<void()> fn) const {
    if (!FRelay || !FRelay->Alive())
        return;
    // The posted call holds a copy so the relay stays until the call has run or been dropped.
    QMetaObject::invokeMethod(
        FRelay.get(), [relay = FRelay, fn = std::move(fn)] { relay->Run(fn); },
        Qt::QueuedConnection);
}

bool TReceiverPost::ReceiverAlive() const {
    return FRelay && FRelay->Alive();
}

void PostToReceiver(QObject* receiver, std::function<void()> fn) {
    QPointer<QObject> guard(receiver);
    QMetaObject::invokeMethod(
        receiver,
        [guard, fn = std::move(fn)] {
            if (guard)
                fn();
        },
        Qt::QueuedConnection);
}

} // namespace VyrUtil
