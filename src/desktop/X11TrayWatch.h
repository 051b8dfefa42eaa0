#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>

// The X11 system tray (XEmbed): whether one is there, and the moment one starts. A tray that
// takes the _NET_SYSTEM_TRAY_S0 selection announces itself with a MANAGER client message on
// the root window, so a late tray is noticed without polling. Inert without an X11 display.
class TX11TrayWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit TX11TrayWatch(QObject* parent = nullptr);
    ~TX11TrayWatch() override;

    // Whether the selection has an owner now (one round trip to the X server).
    static bool TrayThere();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    // Queued after the tray's announcement, outside the toolkit's event handling.
    void TrayAppeared();

private:
    std::uint32_t FManager = 0;
    std::uint32_t FSelection = 0;
};
