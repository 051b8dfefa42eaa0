#pragma once

#include <QDBusConnection>
#include <QString>

// Whether the desktop has a session bus to talk to: its address is given, or the bus socket
// lies in the runtime folder. Without either libdbus would start a bus of its own for the X
// display (dbus-launch): a stray daemon that outlives the player, forked from a threaded process.
bool SessionBusReachable(const QString& busAddress, const QString& runtimeDir);

// The session bus where the desktop has one, else a connection that is not connected: the
// player then goes without remotes and notifications, as on a machine without a bus.
QDBusConnection DesktopSessionBus();
