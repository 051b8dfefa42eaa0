#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

// The value an asynchronous call hands to its callback, waited for on this thread in an event
// loop (so the answer, posted to this thread, can arrive); empty when it does not come within
// timeoutMs. start gets the callback to pass on; an answer after the wait is dropped.
template <class T>
std::optional<T> AwaitAnswer(const std::function<void(std::function<void(T)>)>& start,
                             int timeoutMs = 30000) {
    struct TWait {
        std::optional<T> Answer;
        QPointer<QEventLoop> Loop;
    };
    auto wait = std::make_shared<TWait>();
    start([wait](T value) {
        wait->Answer = std::move(value);
        if (wait->Loop)
            wait->Loop->quit();
    });
    if (!wait->Answer) {
        QEventLoop loop;
        wait->Loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return std::exchange(wait->Answer, std::nullopt);
}
