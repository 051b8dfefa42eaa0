#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;

// True when a debugger traces this process (TracerPid in /proc/self/status is not 0).
bool IsDevelopmentRun();

// One running instance per user. The first instance listens on a local socket named after
// the application; a later one connects, sends a command with arguments and ends.
//
// Wire format (one message per connection): the magic "VYR1", then a QDataStream
// (Qt_6_0) QStringList whose first entry is the command ("activate", "open", ...) and the
// rest its arguments. The first instance answers with one byte "A" once it has handled it.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& appName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The per-user socket name: appName + "AppMutex", reduced to [A-Za-z0-9_-], plus the uid.
    static QString SocketName(const QString& appName);

    // Takes the name. False when another instance owns it (that one is alive and answers).
    bool Acquire();
    // Sends a command to the running instance; true when it acknowledged it.
    bool SendToRunning(const QString& command, const QStringList& args = {}, int timeoutMs = 3000);
    void Release();
    bool IsPrimary() const { return FLock && FLock->isLocked(); }
    QString Name() const { return FName; }

Q_SIGNALS:
    // A later instance asked for something; "activate" raises the window.
    void MessageReceived(const QString& command, const QStringList& args);

private:
    void OnNewConnection();

    QString FName;
    QLocalServer* FServer = nullptr;
    std::unique_ptr<QLockFile> FLock;
};
