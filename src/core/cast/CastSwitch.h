#pragma once

#include "core/cast/CastRenderer.h"

#include <QObject>
#include <memory>

class TCastDiscovery;
class TCastTarget;
class TRadioSession;

// Where the radio session's sound goes: this computer or one renderer that discovery found.
// The window's cast controls choose through CastTo and hear the outcome; the session's commands
// (from every source) then act on the chosen renderer. Discovery starts with this object, on the
// casting loop, so making it never delays anything.
class TCastSwitch : public QObject {
    Q_OBJECT
public:
    explicit TCastSwitch(TRadioSession& session, QObject* parent = nullptr);
    ~TCastSwitch() override;

    QList<TCastRenderer> Renderers() const;
    const TCastDiscovery& Discovery() const { return *FDiscovery; }
    // The renderer chosen now; empty: this computer.
    QString CurrentUdn() const { return FUdn; }

    // Sends what plays now, and every station played after it, to the renderer with this UDN;
    // an empty udn brings the sound back to this computer. Returns at once.
    void CastTo(const QString& udn);

Q_SIGNALS:
    void DevicesChanged();
    // The renderer plays the station.
    void Casting(const QString& udn);
    // The renderer refused the stream, stopped by itself or is gone; nothing plays until the
    // listener chooses again.
    void CastFailed(const QString& udn, const QString& reason);
    // The renderer stopped on the session's command and stays chosen; one that stopped by
    // itself follows this with CastFailed.
    void CastStopped(const QString& udn);
    // The sound is back on this computer.
    void CastEnded();

private:
    void BackHere();

    TRadioSession& FSession;
    std::unique_ptr<TCastDiscovery> FDiscovery;
    std::unique_ptr<TCastTarget> FTarget;
    QString FUdn;
    bool FEnded = false; // the renderer ended the stretch; nothing plays
};
