#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLocalServer;

// True when a debugger traces this process (TracerPid in /proc/self/status is not 0).
bool IsDevelopmentRun();

// One running instance per user. The first instance listens on a local socket named after
// the application; a later one connects, sends a command with arguments and ends.
//
// Wire format (one message per connection): the magic "VYR1", the payload's length (quint32,
// at most 64 KiB), then a QDataStream (Qt_6_0) QStringList whose first entry is the command
// ("activate", "open", ...) and the rest its arguments. The first instance answers with one
// byte "A" once it has handled it. Anything of this user may write to the socket, so every
// count and length inside the payload is checked against the bytes that are really there.
//
// The lock is taken before the application object exists (a later start may have no display
// and needs none to hand its arguments over); the first instance listens once it has one.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString& appName, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The per-user socket name: appName + "AppMutex", reduced to [A-Za-z0-9_-], plus the uid.
    static QString SocketName(const QString& appName);

    // Takes the name. False when another instance owns it (that one is alive and answers).
    bool Acquire();
    // Acquire in two steps: Lock needs no application object, Listen needs its event loop.
    bool Lock();
    void Listen();
    // Sends a command to the running instance; true when it acknowledged it. Arguments are
    // independent items: a list too long for one message goes in several, each with the
    // command. A single argument too long for a message fails with LastError() saying so.
    bool SendToRunning(const QString& command, const QStringList& args = {}, int timeoutMs = 3000);
    QString LastError() const { return FError; }
    void Release();
    bool IsPrimary() const { return FLock && FLock->isLocked(); }
    QString Name() const { return FName; }

Q_SIGNALS:
    // A later instance asked for something; "activate" raises the window.
    void MessageReceived(const QString& command, const QStringList& args);

private:
    void OnNewConnection();
    bool SendMessage(const QStringList& parts, int timeoutMs);

    QString FName;
    QLocalServer* FServer = nullptr;
    std::unique_ptr<QLockFile> FLock;
    QString FError;
};

// The payload of a message (the bytes after magic and length) as its command and arguments;
// nullopt when the bytes are not a string list that fits in them.
std::optional<QStringList> DecodeInstanceMessage(const QByteArray& payload);
