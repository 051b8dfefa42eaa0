/*
 * Keeps one primary process per user and lets later ones pass it a command. Acquire takes a lock
 * file and then opens a local socket; a process that gets false can call SendToRunning, whose
 * message OnNewConnection in the primary checks, acknowledges and emits as MessageReceived. The
 * lock alone decides who is primary, so a process may hold it without a working socket.
 */
#include "app/SingleInstance.h"

#include "core/config/DataDir.h"
#include "core/log/VyrDebug.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <unistd.h>

namespace {
const QByteArray kMagic = "VYR1";
constexpr qint64 kMaxMessage = 64 * 1024;
} // namespace

bool IsDevelopmentRun() {
    return StartedUnderDebugger();
}

TSingleInstance::TSingleInstance(const QString& appName, QObject* parent)
    : QObject(parent), FName(SocketName(appName)) {}

TSingleInstance::~TSingleInstance() {
    Release();
}

QString TSingleInstance::SocketName(const QString& appName) {
    QString n = appName + "AppMutex";
    // "My App" with uid 1000 gives "MyAppAppMutex-1000"; the uid keeps users apart in a shared
    // temp folder.
    n.remove(QRegularExpression("[^A-Za-z0-9_-]"));
    return n + "-" + QString::number(getuid());
}

bool TSingleInstance::Acquire() {
    if (FServer)
        return true;
    // The lock file is the mutex (it notices a crashed owner by its pid); the socket only
    // carries messages, because listening with access options replaces a live socket file.
    if (!FLock) {
        FLock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(FName + ".lock"));
        FLock->setStaleLockTime(0);
    }
    if (!FLock->isLocked() && !FLock->tryLock(0)) {
        // Only a lock held by another process gives false; any other error, such as a folder that
        // cannot be written, lets the program start without being primary.
        if (FLock->error() == QLockFile::LockFailedError)
            return false;
        Log(this, "$SingleInstance lock failed, starting unguarded");
        return true;
    }
    // A socket file left by a crash would block listen. Removing it is right only because the lock
    // is held by now.
    QLocalServer::removeServer(FName);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(FName)) {
        Log(this, "$SingleInstance listen failed: " + server->errorString());
        delete server;
        return true; // the lock still keeps others out; only hand-overs are lost
    }
    FServer = server;
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    return true;
}

void TSingleInstance::Release() {
    if (FServer) {
        // The socket goes before the lock, so a new owner opens its own only after this one is
        // closed.
        FServer->close();
        delete FServer;
        FServer = nullptr;
    }
    if (FLock && FLock->isLocked())
        FLock->unlock();
}

bool TSingleInstance::SendToRunning(const QString& command, const QStringList& args,
                                    int timeoutMs) {
    QLocalSocket s;
    s.connectToServer(FName);
    // timeoutMs limits each single wait, not their sum.
    if (!s.waitForConnected(timeoutMs))
        return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << (QStringList{command} + args);
    }
    QByteArray msg = kMagic;
    QDataStream len(&msg, QIODevice::Append);
    // The length goes before the payload as 4 big-endian bytes. For "activate" alone the payload
    // is 4 bytes of count, 4 of string length and 16 of UTF-16, so 24, and the whole message has
    // 32.
    len << static_cast<quint32>(payload.size());
    msg += payload;
    s.write(msg);
    if (!s.waitForBytesWritten(timeoutMs))
        return false;
    while (s.bytesAvailable() < 1)
        if (!s.waitForReadyRead(timeoutMs))
            return false;
    return s.read(1) == "A";
}

void TSingleInstance::OnNewConnection() {
    while (QLocalSocket* s = FServer->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            // peek leaves the bytes in the socket, so a message arriving in pieces is examined
            // again from its start at each readyRead. The 8 is magic plus length.
            const QByteArray buf = s->peek(kMaxMessage + 8);
            if (buf.size() < 8)
                return;
            if (!buf.startsWith(kMagic)) {
                s->abort();
                return;
            }
            QDataStream lenIn(buf.mid(4, 4));
            quint32 len = 0;
            lenIn >> len;
            if (len > kMaxMessage) {
                s->abort();
                return;
            }
            if (buf.size() < 8 + static_cast<qsizetype>(len))
                return;
            s->read(8 + len);
            QDataStream in(buf.mid(8, len));
            in.setVersion(QDataStream::Qt_6_0);
            QStringList parts;
            in >> parts;
            if (in.status() != QDataStream::Ok || parts.isEmpty()) {
                s->abort();
                return;
            }
            // The answer is flushed before the signal is emitted, so the sender does not wait for
            // what the receivers do.
            s->write("A");
            s->flush();
            const QString cmd = parts.takeFirst();
            Q_EMIT MessageReceived(cmd, parts);
        });
    }
}
