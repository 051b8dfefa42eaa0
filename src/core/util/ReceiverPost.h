#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace VyrUtil {

// The one way for work on another thread to hand its result back: made on the receiver's
// thread, copied to any thread, and Post() runs the function later on the receiver's thread
// unless the receiver has been destroyed by then (the function is dropped). A worker never
// touches the receiver itself, so a window closed while the answer is on its way is no danger.
class TReceiverPost {
public:
    TReceiverPost() = default;
    // Call on the thread the receiver lives on.
    explicit TReceiverPost(QObject* receiver);

    void Post(std::function<void()> fn) const;
    // Whether the receiver still lives, as the last look on its thread found it; a hint for
    // workers to skip work nobody will see, never a promise that Post() will run.
    bool ReceiverAlive() const;

private:
    class Relay;
    std::shared_ptr<Relay> FRelay;
};

// Runs fn on the receiver's thread unless the receiver is gone by then; for a caller on the
// receiver's thread (or one that knows the receiver outlives the call).
void PostToReceiver(QObject* receiver, std::function<void()> fn);

} // namespace VyrUtil
