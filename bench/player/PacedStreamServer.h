#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

// The best case of a live station without a burst: an HTTP server on loopback that answers at
// once and then sends a steady stream as a live encoder makes it, every few milliseconds what
// has become due and nothing held back. A listener joins the stream where it is "now"
// (mid-frame, as on a real station), never at its beginning.
class PacedStreamServer {
public:
    // body: an encoded stream of `seconds` seconds, sent over and over.
    PacedStreamServer(QByteArray body, double seconds, QString contentType);
    ~PacedStreamServer();
    PacedStreamServer(const PacedStreamServer&) = delete;
    PacedStreamServer& operator=(const PacedStreamServer&) = delete;

    bool Ready() const { return port_ > 0; }
    QString Url() const;

    // Encodes `seconds` of the test tone with the ffmpeg command-line tool (raw output).
    static QByteArray EncodeTone(const QStringList& codec, const QString& container,
                                 double seconds);

private:
    QByteArray body_;
    double bytesPerSecond_;
    QString contentType_;
    std::chrono::steady_clock::time_point epoch_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};
