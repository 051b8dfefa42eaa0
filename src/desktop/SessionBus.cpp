/*
 * Decides from the environment, before libdbus is asked for anything, whether callers get the real
 * session bus or an unconnected one.
 */
#include "desktop/SessionBus.h"

#include <QFileInfo>
#include <QtGlobal>

bool SessionBusReachable(const QString& busAddress, const QString& runtimeDir) {
    if (!busAddress.isEmpty())
        return true;
    return !runtimeDir.isEmpty() && QFileInfo(runtimeDir + QStringLiteral("/bus")).exists();
}

QDBusConnection DesktopSessionBus() {
    // Judged once, at the first call: later changes to the environment or the socket go unnoticed.
    static const bool reachable = SessionBusReachable(
        qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    return reachable ? QDBusConnection::sessionBus()
                     : QDBusConnection(QStringLiteral("vyrenta-no-session-bus"));
}
