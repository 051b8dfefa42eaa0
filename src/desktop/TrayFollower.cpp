#include "desktop/TrayFollower.h"

#include "core/log/VyrDebug.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

const LogSender kSender{"Tray"};

// An X11 tray holds the selection _NET_SYSTEM_TRAY_S<screen> (the X servers in use have one
// screen, 0).
bool X11TrayThere() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    static constexpr char kSelection[] = "_NET_SYSTEM_TRAY_S0";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof kSelection - 1, kSelection), nullptr);
    const xcb_atom_t selection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (selection == XCB_ATOM_NONE)
        return false; // nobody ever named it: no tray
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool there = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return there;
}

} // namespace

TTrayFollower::TTrayFollower(QDBusConnection bus, std::function<void()> createIcon, QObject* parent)
    : QObject(parent), FBus(std::move(bus)), FCreateIcon(std::move(createIcon)) {
    setObjectName(QStringLiteral("TrayFollower"));
    if (FBus.isConnected()) {
        const QString service = QString::fromLatin1(kWatcherService);
        FWatcher =
            new QDBusServiceWatcher(service, FBus, QDBusServiceWatcher::WatchForRegistration, this);
        connect(FWatcher, &QDBusServiceWatcher::serviceRegistered, this, &TTrayFollower::Recheck);
        // A watcher may come up before the panel that shows its items.
        FBus.connect(service, QString::fromLatin1(kWatcherPath), service,
                     QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Recheck()));
    }
    if (X11TrayThere() || !FBus.isConnected())
        CreateIfTrayAvailable();
    else
        Recheck();
}

void TTrayFollower::Recheck() {
    if (FCreated || !FBus.isConnected())
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(kWatcherService), QString::fromLatin1(kWatcherPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get.setArguments(
        {QString::fromLatin1(kWatcherService), QStringLiteral("IsStatusNotifierHostRegistered")});
    auto* call = new QDBusPendingCallWatcher(FBus.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* c) {
        c->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *c;
        // No watcher (an error) or one without a panel: wait for the next announcement.
        if (!reply.isError() && reply.value().variant().toBool())
            CreateIfTrayAvailable();
        else if (X11TrayThere())
            CreateIfTrayAvailable();
    });
}

void TTrayFollower::CreateIfTrayAvailable() {
    if (FCreated || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    Log(kSender, QStringLiteral("#a tray is there: the icon shows"));
    FCreated = true;
    if (FCreateIcon)
        FCreateIcon();
}
