#include "desktop/TrayFollower.h"

#include "core/log/VyrDebug.h"
#include "desktop/X11TrayWatch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QSystemTrayIcon>

namespace {

const LogSender kSender{"Tray"};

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
    // Watching first, so a tray that starts right after the look below is not missed.
    FX11 = new TX11TrayWatch(this);
    connect(FX11, &TX11TrayWatch::TrayAppeared, this, &TTrayFollower::CreateIfTrayAvailable);
    if (TX11TrayWatch::TrayThere() || !FBus.isConnected())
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
        else if (TX11TrayWatch::TrayThere())
            CreateIfTrayAvailable();
    });
}

void TTrayFollower::CreateIfTrayAvailable() {
    if (FCreated || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    Log(kSender, QStringLiteral("#a tray is there: the icon shows"));
    FCreated = true;
    FX11->deleteLater(); // nothing more to wait for; it may be what called
    FX11 = nullptr;
    if (FCreateIcon)
        FCreateIcon();
}
