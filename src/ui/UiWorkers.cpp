/*
 * Gives each job a QThread whose finished signal, queued to the thread of this object, brings the
 * follow-up back there and removes the thread from the list.
 */
#include "ui/UiWorkers.h"

#include "core/log/ExceptionReport.h"

#include <QMutexLocker>
#include <QThread>

TUiWorkers::~TUiWorkers() {
    CloseAndJoin();
}

void TUiWorkers::Run(std::function<void()> body, std::function<void()> uiDone) {
    QThread* t = QThread::create([body = std::move(body)] { RunGuarded(body); });
    t->setParent(this); // a thread still listed at close goes with this object, after its join
    {
        QMutexLocker lock(&FLock);
        FThreads.append(t);
    }
    connect(t, &QThread::finished, this, [this, t, uiDone = std::move(uiDone)] {
        {
            QMutexLocker lock(&FLock);
            FThreads.removeOne(t);
        }
        t->deleteLater();
        // A handler that arrives after closing began still frees its thread but skips the
        // follow-up.
        if (uiDone && !FClosing)
            RunGuarded(uiDone);
    });
    t->start();
}

void TUiWorkers::CloseAndJoin() {
    FClosing = true;
    QList<QThread*> threads;
    {
        QMutexLocker lock(&FLock);
        threads = FThreads;
    }
    // Waits on a copy, so FLock is not held while bodies finish.
    for (QThread* t : threads)
        t->wait();
}
