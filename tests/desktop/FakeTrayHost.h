#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>

// A desktop panel's StatusNotifier watcher on the test's session bus, on a thread of its own
// (the tray asks it with blocking calls from the test's thread). Records the items that
// register, which is how a tray icon appears.
class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
public:
    bool IsStatusNotifierHostRegistered() const { return FHost; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const {
        QMutexLocker lock(&FLock);
        return FItems;
    }
    // The panel that shows the items comes up (announced on the bus).
    void HostStarts() {
        FHost = true;
        Q_EMIT StatusNotifierHostRegistered();
    }
    std::atomic<bool> FHost{false};

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service) {
        QMutexLocker lock(&FLock);
        FItems << service;
    }
    void RegisterStatusNotifierHost(const QString&) {}

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex FLock;
    QStringList FItems;
};

// Starts the watcher on its own thread and connection; it leaves the bus when destroyed.
class FakeTrayHost {
public:
    FakeTrayHost() {
        FThread.start();
        FWatcher.moveToThread(&FThread);
    }
    ~FakeTrayHost() {
        if (FConnection.isConnected()) {
            FConnection.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
            FConnection.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-host"));
        FThread.quit();
        FThread.wait();
    }
    // The watcher takes its name on the bus; withHost: its panel is already up.
    bool Start(bool withHost) {
        FWatcher.FHost = withHost;
        FConnection =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("tray-host"));
        bool ok = false;
        // Registered from the watcher's own thread, where its bus helpers must live.
        QMetaObject::invokeMethod(
            &FWatcher, [this, &ok] { ok = Register(); }, Qt::BlockingQueuedConnection);
        return ok;
    }
    FakeStatusNotifierWatcher& Watcher() { return FWatcher; }

private:
    bool Register() {
        return FConnection.registerObject(QStringLiteral("/StatusNotifierWatcher"), &FWatcher,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllSignals |
                                              QDBusConnection::ExportAllProperties) &&
               FConnection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    QThread FThread;
    FakeStatusNotifierWatcher FWatcher;
    QDBusConnection FConnection{QStringLiteral("none")};
};
