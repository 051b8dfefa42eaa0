#include "core/util/ReceiverPost.h"

#include <QPointer>
#include <QThread>
#include <mutex>

namespace VyrUtil {

// Shared by every copy of a post; plain memory, so the last copy may go on any thread and in
// any state of its event loop.
struct TReceiverPost::State {
    std::mutex Lock;
    Relay* Target = nullptr; // cleared under Lock when the receiver goes
};

// One child of each receiver that is posted to, so it goes with it, on its thread. Posts reach it
// only while State still names it, and Qt drops the calls still queued for it when it is deleted,
// so a worker never touches the receiver or anything already destroyed.
class TReceiverPost::Relay : public QObject {
public:
    Relay(QObject* receiver, std::shared_ptr<State> state)
        : QObject(receiver), FState(std::move(state)) {}
    ~Relay() override {
        std::lock_guard lock(FState->Lock);
        FState->Target = nullptr;
    }
    const std::shared_ptr<State>& Shared() const { return FState; }

private:
    std::shared_ptr<State> FState;
};

TReceiverPost::TReceiverPost(QObject* receiver) {
    Q_ASSERT(receiver && receiver->thread() == QThread::currentThread());
    for (QObject* child : receiver->children()) {
        if (const auto* relay = dynamic_cast<const Relay*>(child)) {
            FState = relay->Shared();
            return;
        }
    }
    FState = std::make_shared<State>();
    FState->Target = new Relay(receiver, FState);
}

void TReceiverPost::Post(std::function<void()> fn) const {
    if (!FState)
        return;
    std::lock_guard lock(FState->Lock);
    if (FState->Target)
        QMetaObject::invokeMethod(FState->Target, std::move(fn), Qt::QueuedConnection);
}

bool TReceiverPost::ReceiverAlive() const {
    if (!FState)
        return false;
    std::lock_guard lock(FState->Lock);
    return FState->Target != nullptr;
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
