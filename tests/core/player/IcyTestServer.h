#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A short MP3 of a sine tone, made once per test run by the ffmpeg command-line tool.
const QByteArray& TestToneMp3();

// Metadata block as a SHOUTcast/Icecast server sends it: length byte (in 16-byte units) and the
// text padded with zeros. An empty text gives the one-byte empty block.
QByteArray IcyBlock(const QByteArray& text);

// One metadata text per block; block i follows the (i+1)-th stretch of `metaint` audio bytes.
// Blocks past the end of the list repeat the last text.
QByteArray InterleaveIcy(const QByteArray& audio, int metaint,
                         const std::vector<QByteArray>& blocks);

// In-process HTTP server on 127.0.0.1 serving canned routes: ICY streams, playlists, errors.
class IcyTestServer {
public:
    struct Route {
        int status = 200;
        std::string contentType = "audio/mpeg";
        std::vector<std::pair<std::string, std::string>> headers;
        QByteArray body;
        int bytesPerSecond = 0; // 0: as fast as the client reads
        bool hang = false;      // accept, then never answer
        int maxRequests = 0;    // answer 404 after this many requests (0: no limit)
    };

    // With a certificate and key (PEM files) the server speaks HTTPS.
    IcyTestServer(const QString& certFile = {}, const QString& keyFile = {});
    ~IcyTestServer();

    void Add(const std::string& path, Route route);
    QString Url(const std::string& path) const;
    int Port() const { return port_; }
    // Serves the files of `folder` below `prefix` ("/hls").
    void Mount(const std::string& prefix, const QString& folder);
    // While down every request gets 503 and every running stream is cut off.
    void SetDown(bool down) { down_ = down; }
    int ActiveStreams() const { return active_.load(); }
    int Requests(const std::string& path) const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    std::atomic<bool> down_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int> active_{0};
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Route>> routes_;
    std::map<std::string, int> requests_;
};
