#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class QProcess;

// A real UPnP renderer (gmediarender) started through scripts/lib/cast-rig.sh. It runs only
// inside the rig's private network namespace: a test registered with CAST_RIG runs there.
class TCastRendererRig {
public:
    // True inside the rig's namespace (the rig exports where it lives).
    static bool Available();

    explicit TCastRendererRig(const QString& friendlyName);
    ~TCastRendererRig();
    TCastRendererRig(const TCastRendererRig&) = delete;
    TCastRendererRig& operator=(const TCastRendererRig&) = delete;

    // Waits until the renderer has bound its UPnP port and announces itself.
    bool WaitReady(int timeoutMs = 15000);
    QString Error() const { return error_; }

    QString FriendlyName() const { return friendlyName_; }
    QString Udn() const { return QStringLiteral("uuid:") + uuid_; }
    QUrl Location() const; // its device description
    // Bytes of sound the renderer's sink has written so far.
    qint64 AudioBytes() const;
    // True when the sink grows by at least minBytes within timeoutMs.
    bool AudioFlows(qint64 minBytes = 44100, int timeoutMs = 10000) const;
    QString Log() const;

    // SIGKILL: the renderer vanishes without a goodbye, as a speaker pulled from the wall.
    void Kill();
    // The same renderer (name, UDN) started again, as a speaker plugged back in; waits until it
    // announces itself.
    bool Restart(int timeoutMs = 15000);
    bool Running() const;

private:
    void Start();
    QString friendlyName_;
    QString uuid_;
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QString error_;
};
