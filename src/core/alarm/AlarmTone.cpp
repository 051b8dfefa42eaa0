#include "core/alarm/AlarmTone.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {

constexpr int cPeriodSeconds = 2;
// How much of the chime a listener gets ahead of real time, and then each tick.
constexpr int cLeadPeriods = 2;
constexpr int cTickMs = 500;

void AppendLe32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendLe16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// A struck bell: the tone and a quieter octave, fading out.
double Bell(double t, double frequency) {
    const double envelope = std::exp(-3.0 * t) * std::min(1.0, t * 200.0);
    return envelope * (std::sin(2 * std::numbers::pi * frequency * t) +
                       0.3 * std::sin(4 * std::numbers::pi * frequency * t));
}

} // namespace

TAlarmToneServer::TAlarmToneServer(QObject* parent) : QObject(parent) {}

TAlarmToneServer::~TAlarmToneServer() = default;

QByteArray TAlarmToneServer::ChimePcm() {
    const int frames = cSampleRate * cPeriodSeconds;
    QByteArray pcm;
    pcm.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / cSampleRate;
        double sample = Bell(t, 659.25); // E5, then C5 half a second later
        if (t >= 0.5)
            sample += Bell(t - 0.5, 523.25);
        AppendLe16(pcm, quint16(qint16(std::lround(sample * 9000.0))));
    }
    return pcm;
}

QByteArray TAlarmToneServer::StreamHeader() {
    constexpr quint32 cUnknown = 0x7ffff000;
    QByteArray header("RIFF");
    AppendLe32(header, cUnknown + 36);
    header.append("WAVEfmt ");
    AppendLe32(header, 16);
    AppendLe16(header, 1); // PCM
    AppendLe16(header, 1); // mono
    AppendLe32(header, cSampleRate);
    AppendLe32(header, cSampleRate * 2);
    AppendLe16(header, 2);
    AppendLe16(header, 16);
    header.append("data");
    AppendLe32(header, cUnknown);
    return header;
}

QString TAlarmToneServer::Url() {
    if (!FServer) {
        FServer = new QTcpServer(this);
        if (!FServer->listen(QHostAddress::LocalHost, 0)) {
            delete FServer;
            FServer = nullptr;
            return {};
        }
        connect(FServer, &QTcpServer::newConnection, this, &TAlarmToneServer::Serve);
    }
    return QStringLiteral("http://127.0.0.1:%1/alarm.wav").arg(FServer->serverPort());
}

// Every request gets the chime, whatever it asks for: the server has nothing else to give.
// Only the loopback interface listens. The chime is made for its first listener, not at start.
void TAlarmToneServer::Serve() {
    if (FChime.isEmpty())
        FChime = ChimePcm();
    while (QTcpSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->property("answered").isNull())
                return socket->readAll(), void();
            if (!socket->peek(8192).contains("\r\n\r\n"))
                return;
            socket->readAll();
            socket->setProperty("answered", true);
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: audio/wav\r\n"
                          "Cache-Control: no-cache\r\n\r\n");
            socket->write(StreamHeader());
            for (int i = 0; i < cLeadPeriods; ++i)
                socket->write(FChime);
            auto* tick = new QTimer(socket);
            const qsizetype step = qsizetype(FChime.size()) * cTickMs / (1000 * cPeriodSeconds);
            auto offset = std::make_shared<qsizetype>(0);
            connect(tick, &QTimer::timeout, socket, [this, socket, step, offset] {
                if (socket->bytesToWrite() > FChime.size() * cLeadPeriods)
                    return; // the listener is not reading: do not pile up
                socket->write(FChime.mid(*offset, step));
                *offset = (*offset + step) % FChime.size();
            });
            tick->start(cTickMs);
        });
    }
}
