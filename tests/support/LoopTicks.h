#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Counts the turns of this thread's event loop through a 50 ms timer from the moment it is
// made: a wait that held the thread lets no tick through.
class TLoopTicks {
public:
    TLoopTicks() {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { ++FTicks; });
        FTimer.start(50);
        FClock.start();
    }

    int Ticks() const { return FTicks; }
    qint64 ElapsedMs() const { return FClock.elapsed(); }

private:
    QTimer FTimer;
    QElapsedTimer FClock;
    int FTicks = 0;
};
