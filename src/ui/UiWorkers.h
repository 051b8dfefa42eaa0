#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <functional>

class QThread;

// Threads the window starts for work that must not hold the UI thread. Each runs its body on a
// thread of its own, then its follow-up on the UI thread unless the window is closing.
// Exceptions are reported to the crash reporter, never thrown across threads.
class TUiWorkers : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TUiWorkers() override;

    void Run(std::function<void()> body, std::function<void()> uiDone = {});
    bool Closing() const { return FClosing; }
    // No follow-up runs from now on; returns once every running body ended.
    void CloseAndJoin();

private:
    std::atomic_bool FClosing{false};
    QMutex FLock;
    QList<QThread*> FThreads;
};
