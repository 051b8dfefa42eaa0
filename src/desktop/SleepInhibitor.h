#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

class TAlarmClock;

// Keeps the machine from suspending while an alarm is set, when the listener asked for it: a
// "sleep" inhibitor of org.freedesktop.login1, held as the file descriptor login1 hands out and
// let go the moment the alarm is off or the wish is withdrawn. A suspended machine runs no
// program, so without it an alarm set before the lid closed cannot ring.
class TSleepInhibitor : public QObject {
    Q_OBJECT
public:
    // `bus` is the system bus where login1 lives.
    TSleepInhibitor(TAlarmClock& clock, QDBusConnection bus, QObject* parent = nullptr);

    bool Holding() const { return FLock.isValid(); }

Q_SIGNALS:
    void HoldingChanged(bool holding);

private:
    void Follow();
    void Take();
    void Release();

    TAlarmClock& FClock;
    QDBusConnection FBus;
    QDBusUnixFileDescriptor FLock;
    bool FAsking = false;
};
