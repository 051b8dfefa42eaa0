#pragma once

#include <QFuture>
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
    struct State;
    std::shared_ptr<State> FState;
};

// Runs fn on the receiver's thread unless the receiver is gone by then; for a caller on the
// receiver's thread (or one that knows the receiver outlives the call).
void PostToReceiver(QObject* receiver, std::function<void()> fn);

// The future's value handed to fn on the receiver's thread (call it there), dropped when the
// receiver has gone by then: unlike QFuture::then with a context, a receiver destroyed first is
// no fault. A future that failed or was cancelled hands over a default value.
template <class T, class Fn> void ContinueOn(QFuture<T> future, QObject* receiver, Fn fn) {
    auto handOver = [post = TReceiverPost(receiver), fn = std::make_shared<Fn>(std::move(fn))](
                        T value) { post.Post([fn, value = std::move(value)] { (*fn)(value); }); };
    future
        .then([handOver](QFuture<T> done) {
            T value{};
            try {
                if (done.resultCount() > 0)
                    value = done.result();
            } catch (...) {
                // A failed computation shows as nothing found, as a failed request does.
            }
            handOver(std::move(value));
        })
        .onCanceled([handOver] { handOver(T{}); });
}

} // namespace VyrUtil
