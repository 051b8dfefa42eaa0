#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (logout, Ctrl-C, a service manager) end the player as its close
// button does: the handler only wakes the event loop, which then runs onSignal (close the main
// window), so settings and the database are saved and the process ends with exit code 0.
// One instance per process.
class TQuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit TQuitOnSignal(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TQuitOnSignal() override;

    bool Installed() const { return FNotifier != nullptr; }

private:
    void OnWake();

    std::function<void()> FOnSignal;
    QSocketNotifier* FNotifier = nullptr;
};
