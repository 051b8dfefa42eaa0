/*
 * Keeps one primary process per user and passes the commands of later starts to it. A lock file
 * decides who is primary, and Listen opens the socket only while that lock is held. A later start
 * calls SendToRunning, which packs its arguments into batches; SendMessage frames each batch and
 * waits for the answer. On the receiving side OnNewConnection gathers the bytes,
 * DecodeInstanceMessage checks them and MessageReceived carries the command on. Both sides must
 * agree on magic, size limit and stream version.
 */
#include "app/SingleInstance.h"

#include "core/config/DataDir.h"
#include "core/log/VyrDebug.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <unistd.h>

namespace {
const QByteArray kMagic = "VYR1";
// Limits the payload alone; with magic and length a message may reach 65544 bytes.
constexpr qint64 kMaxMessage = 64 * 1024;
// QDataStream writes this length for a null QString; an empty one has length 0.
constexpr quint32 kNullString = 0xFFFFFFFF;

// Bytes a string list takes in the payload: its count, then each string's length and UTF-16.
qint64 EncodedSize(const QStringList& parts) {
    // For "open" and "ab" this gives 4 + (4 + 8) + (4 + 4) = 24 bytes.
    qint64 size = 4;
    for (const QString& part : parts)
        size += 4 + 2 * static_cast<qint64>(part.size());
    return size;
}

int RemainingMs(const QDeadlineTimer& deadline) {
    // At least 1, because Qt's wait calls take -1 as waiting without end.
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
}

QByteArray Encode(const QStringList& parts) {
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << parts;
    return payload;
}
} // namespace

// Strings are read by hand so that each length is checked before memory is set aside for it. A
// 12-byte payload has room for two lengths after its count, so a count of 3 is refused.
std::optional<QStringList> DecodeInstanceMessage(const QByteArray& payload) {
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    // Every string takes at least its 4-byte length, so a count the bytes cannot hold is a lie
    // (and reserving room for it first would be an allocation of the sender's choosing).
    if (in.status() != QDataStream::Ok || count > (payload.size() - 4) / 4)
        return std::nullopt;
    QStringList parts;
    parts.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 bytes = 0;
        in >> bytes;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        if (bytes == kNullString) {
            parts.append(QString());
            continue;
        }
        // UTF-16 units take two bytes, so an odd length is refused, as is one beyond the bytes
        // left.
        if (bytes % 2 != 0 || bytes > payload.size() - in.device()->pos())
            return std::nullopt;
        QString part(bytes / 2, Qt::Uninitialized);
        for (QChar& c : part) {
            quint16 unit = 0;
            in >> unit;
            c = QChar(unit);
        }
        parts.append(part);
    }
    // Bytes left over after the last string make the whole message invalid.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return parts;
}

bool IsDevelopmentRun() {
    return StartedUnderDebugger();
}

TSingleInstance::TSingleInstance(const QString& appName, QObject* parent)
    : QObject(parent), FName(SocketName(appName)) {}

TSingleInstance::~TSingleInstance() {
    Release();
}

QString TSingleInstance::SocketName(const QString& appName) {
    // "My App" under uid 1000 becomes "MyAppAppMutex-1000"; the uid keeps users apart in a shared
    // temp folder.
    QString n = appName + "AppMutex";
    n.remove(QRegularExpression("[^A-Za-z0-9_-]"));
    return n + "-" + QString::number(getuid());
}

bool TSingleInstance::Acquire() {
    if (!Lock())
        return false;
    Listen();
    return true;
}

bool TSingleInstance::Lock() {
    // The lock file is the mutex (it notices a crashed owner by its pid); the socket only
    // carries messages, because listening with access options replaces a live socket file.
    if (!FLock) {
        FLock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(FName + ".lock"));
        // With 0 a lock never expires by age, however long the player runs.
        FLock->setStaleLockTime(0);
    }
    if (!FLock->isLocked() && !FLock->tryLock(0)) {
        // Only this error means another instance holds the lock. After others, such as an
        // unwritable folder, the start goes on, but IsPrimary stays false and Listen does nothing.
        if (FLock->error() == QLockFile::LockFailedError)
            return false;
        Log(this, "$SingleInstance lock failed, starting unguarded");
    }
    return true;
}

void TSingleInstance::Listen() {
    // Without the lock, removeServer below could take away the socket of a running instance.
    if (FServer || !FLock || !FLock->isLocked())
        return;
    QLocalServer::removeServer(FName);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(FName)) {
        Log(this, "$SingleInstance listen failed: " + server->errorString());
        delete server;
        return; // the lock still keeps others out; only hand-overs are lost
    }
    FServer = server;
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
}

void TSingleInstance::Release() {
    // The socket goes before the lock: once unlocked, another start may already be listening under
    // the same name.
    if (FServer) {
        FServer->close();
        delete FServer;
        FServer = nullptr;
    }
    if (FLock && FLock->isLocked())
        FLock->unlock();
}

bool TSingleInstance::SendToRunning(const QString& command, const QStringList& args,
                                    int timeoutMs) {
    FError.clear();
    QStringList batch{command};
    for (const QString& arg : args) {
        if (EncodedSize({command, arg}) > kMaxMessage) {
            FError = QStringLiteral("An argument longer than 64 KiB cannot be handed over to the "
                                    "running player");
            return false;
        }
        // With "open" and two arguments of 20000 characters, the first makes 40020 bytes and the
        // second would make 80024, so the first is sent alone. If a later batch fails, earlier
        // ones have already been delivered.
        if (batch.size() > 1 && EncodedSize(batch) + 4 + 2 * arg.size() > kMaxMessage) {
            if (!SendMessage(batch, timeoutMs))
                return false;
            batch = QStringList{command};
        }
        batch << arg;
    }
    return SendMessage(batch, timeoutMs);
}

bool TSingleInstance::SendMessage(const QStringList& parts, int timeoutMs) {
    // One deadline covers connecting, writing and the answer; each batch gets its own.
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket s;
    // The first instance takes its lock before it can listen: a start in that moment finds no
    // socket yet and tries again until the time is up.
    for (;;) {
        s.connectToServer(FName);
        if (s.waitForConnected(RemainingMs(deadline)))
            break;
        const bool notYet = s.error() == QLocalSocket::ServerNotFoundError ||
                            s.error() == QLocalSocket::ConnectionRefusedError;
        // With under 50 ms left, the pause before another try would use up the time.
        if (!notYet || deadline.remainingTime() < 50) {
            FError = QStringLiteral("The running player does not answer: ") + s.errorString();
            return false;
        }
        s.abort();
        QThread::msleep(50);
    }
    const QByteArray payload = Encode(parts);
    QByteArray msg = kMagic;
    QDataStream len(&msg, QIODevice::Append);
    len << static_cast<quint32>(payload.size());
    msg += payload;
    s.write(msg);
    bool answered = s.waitForBytesWritten(RemainingMs(deadline));
    // Ends without an answer on timeout or when the other side drops the connection, as it does
    // with a malformed message.
    while (answered && s.bytesAvailable() < 1)
        answered = s.waitForReadyRead(RemainingMs(deadline));
    if (answered && s.read(1) == "A")
        return true;
    FError = QStringLiteral("The running player did not take the message");
    return false;
}

void TSingleInstance::OnNewConnection() {
    while (QLocalSocket* s = FServer->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            // Peeking leaves a partial message in the socket, so the next readyRead sees it again
            // from its start.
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
            std::optional<QStringList> decoded = DecodeInstanceMessage(buf.mid(8, len));
            if (!decoded || decoded->isEmpty()) {
                s->abort();
                return;
            }
            QStringList parts = std::move(*decoded);
            // The answer goes out before the signal, so the sender need not wait for whatever the
            // receivers do.
            s->write("A");
            s->flush();
            const QString cmd = parts.takeFirst();
            Q_EMIT MessageReceived(cmd, parts);
        });
    }
}
