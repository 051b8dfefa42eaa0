#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

class QDBusServiceWatcher;
class TX11TrayWatch;

// Builds the tray icon once the desktop has a tray: at once when it has one, or as soon as a
// panel turns up on the session bus (the StatusNotifier watcher, or its first host), since a
// desktop's panel often starts after the programs of the session.
//
// The toolkit decides once per run whether the bus offers a tray, at its first question; so it
// is asked only when a tray is known to be there: a StatusNotifier host on the bus, or an X11
// tray (the _NET_SYSTEM_TRAY selection has an owner).
class TTrayFollower : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";
    static constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

    TTrayFollower(QDBusConnection bus, std::function<void()> createIcon, QObject* parent = nullptr);

    bool IconCreated() const { return FCreated; }

public Q_SLOTS:
    // Asks the bus (without waiting for it) whether a panel is there; builds the icon if so.
    void Recheck();

private:
    void CreateIfTrayAvailable();

    QDBusConnection FBus;
    std::function<void()> FCreateIcon;
    QDBusServiceWatcher* FWatcher = nullptr;
    TX11TrayWatch* FX11 = nullptr;
    bool FCreated = false;
};
