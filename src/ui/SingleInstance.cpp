/*
 * Keeps one running instance per user and lets a later start pass its command on to it. Holding a
 * local socket under a per-user name marks the running instance. A second start fails to acquire
 * the name and can send a framed message instead, which the first checks, acknowledges with one
 * byte and emits as a signal.
 */
#include "ui/SingleInstance.h"

#include "core/log/VyrDebug.h"

#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <unistd.h>

namespace {
const QByteArray kMagic = "VYR1";
constexpr qint64 kMaxMessage = 64 * 1024;
} // namespace

// The kernel reports the process tracing this one, so the result is true under a debugger. A line
// "TracerPid:" followed by a tab and 0 is cut after its 10 label characters, trimmed to "0" and
// gives false.
bool IsDevelopmentRun() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed().toInt() != 0;
    return false;
}

TSingleInstance::TSingleInstance(const QString& appName, QObject* parent)
    : QObject(parent), FName(SocketName(appName)) {}

TSingleInstance::~TSingleInstance() {
    Release();
}

QString TSingleInstance::SocketName(const QString& appName) {
    QString n = appName + "AppMutex";
    // For user id 1000, "Vyrenta FM" becomes "VyrentaFMAppMutex-1000": the space is dropped, and
    // the id keeps users apart.
    n.remove(QRegularExpression("[^A-Za-z0-9_-]"));
    return n + "-" + QString::number(getuid());
}

bool TSingleInstance::Acquire() {
    if (FServer)
        return true;
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(FName)) {
        // Either another instance listens, or a crashed one left its socket file behind.
        QLocalSocket probe;
        probe.connectToServer(FName);
        if (probe.waitForConnected(1000)) {
            delete server;
            return false;
        }
        // Reached only when nobody answered the probe. Removing the name earlier would cut off a
        // running instance from later starts.
        QLocalServer::removeServer(FName);
        if (!server->listen(FName)) {
            Log(this, "$SingleInstance listen failed: " + server->errorString());
            delete server;
            return true; // never keep the listener from starting over a socket problem
        }
    }
    FServer = server;
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    return true;
}

void TSingleInstance::Release() {
    if (!FServer)
        return;
    FServer->close();
    delete FServer;
    FServer = nullptr;
}

// The timeout applies to each wait separately, so a call can take several times timeoutMs. True
// means that the other side decoded the message, not that it has acted on it.
bool TSingleInstance::SendToRunning(const QString& command, const QStringList& args,
                                    int timeoutMs) {
    QLocalSocket s;
    s.connectToServer(FName);
    if (!s.waitForConnected(timeoutMs))
        return false;
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << (QStringList{command} + args);
    }
    // The frame is 4 bytes of magic, a 4-byte big-endian length, then the payload; OnNewConnection
    // relies on these offsets.
    QByteArray msg = kMagic;
    QDataStream len(&msg, QIODevice::Append);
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
            // Peeking leaves a partial message in the socket, so the next readyRead sees it again
            // from its first byte. With a 20-byte payload nothing is consumed until 28 bytes are
            // there.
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
            // The limit is checked before waiting for the payload, because a longer message would
            // never fit into the peeked bytes.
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
            // The answer goes out before the signal, so a slow handler does not run the sender
            // into its timeout.
            s->write("A");
            s->flush();
            const QString cmd = parts.takeFirst();
            Q_EMIT MessageReceived(cmd, parts);
        });
    }
}
