#pragma once

#include <QList>
#include <QObject>
#include <QString>

// A renderer as the cast controls show it.
struct TCastDevice {
    QString Udn; // its lasting identity, kept in [User] LastRenderer
    QString Name;
    bool operator==(const TCastDevice&) const = default;
};

// What the window's cast controls need from casting: the renderers found on the network and a
// way to send the sound to one of them. The application wires it to discovery and to the radio
// session's cast mode, so every command source (window, keys, media remote, sleep timer) acts
// on the renderer alike; the controls only choose and report.
class ICastControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The renderers known now, in the order found.
    virtual QList<TCastDevice> Devices() const = 0;
    // Sends what plays now, and every station played after it, to the renderer; an empty udn
    // brings the sound back to this computer. Returns at once: the outcome arrives as a signal.
    virtual void CastTo(const QString& udn) = 0;

Q_SIGNALS:
    void DevicesChanged();
    // The renderer plays the station.
    void Casting(const QString& udn);
    // The renderer refused the stream, stopped by itself or is gone; reason is its own words.
    // Nothing plays until the listener chooses again.
    void CastFailed(const QString& udn, const QString& reason);
    // The listener stopped the station: the renderer stays chosen and plays the next start.
    void CastStopped(const QString& udn);
    // The sound is back on this computer.
    void CastEnded();
};
