/*
 * Turns the state of the alarm clock into a held or released sleep lock. Follow compares what the
 * clock wants with what is held and calls Take or Release, both of which do nothing when there is
 * nothing to change. Taking is asynchronous, so the answer runs Follow once more.
 */
#include "desktop/SleepInhibitor.h"

#include "core/alarm/TAlarmClock.h"
#include "core/log/VyrDebug.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const LogSender kSender{"SleepInhibitor"};
} // namespace

TSleepInhibitor::TSleepInhibitor(TAlarmClock& clock, QDBusConnection bus, QObject* parent)
    : QObject(parent), FClock(clock), FBus(std::move(bus)) {
    connect(&FClock, &TAlarmClock::NextChanged, this, &TSleepInhibitor::Follow);
    Follow();
}

void TSleepInhibitor::Follow() {
    const bool wanted = FClock.Plan().KeepAwake && FClock.Next().isValid();
    if (wanted)
        Take();
    else
        Release();
}

void TSleepInhibitor::Take() {
    // FAsking covers the time between request and answer, when Holding is still false; without it
    // a second NextChanged would ask for a second lock.
    if (Holding() || FAsking || !FBus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("VyrentaFM") << tr("An alarm is set")
         << QStringLiteral("block");
    FAsking = true;
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        FAsking = false;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (reply.isError()) {
            // No retry here: the next NextChanged asks again.
            Log(kSender, QStringLiteral("#sleep not held off: ") + reply.error().message());
            return;
        }
        FLock = reply.value();
        // Sent before Follow, which may release at once, so listeners see true and then false in
        // that order.
        Q_EMIT HoldingChanged(true);
        Follow(); // the alarm may have gone off meanwhile
    });
}

// Closing our copy of the descriptor is what lets login1 drop the inhibitor.
void TSleepInhibitor::Release() {
    // Also the case while a request is under way: its answer then lets the lock go through Follow.
    if (!Holding())
        return;
    FLock = QDBusUnixFileDescriptor();
    Q_EMIT HoldingChanged(false);
}
