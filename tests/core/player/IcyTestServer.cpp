/*
 * Serves made-up radio streams over loopback HTTP or HTTPS and builds their contents. Tests
 * register routes by path; one catch-all handler looks the path up, counts the request and either
 * answers with an error, stalls, or sends the body in chunks at the route's pace. The server runs
 * on its own thread, so routes and counts are guarded by a mutex. Helpers make a tone with ffmpeg
 * and weave ICY metadata blocks into audio.
 */
#include "IcyTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <httplib.h>
#include <stdexcept>

// ffmpeg runs once per process and later calls share the bytes. If it fails, the exception leaves
// the static unset and the next call tries again. 20 seconds at 128 kbit/s come to about 320,000
// bytes, without a Xing frame or ID3v2 tag in front.
const QByteArray& TestToneMp3() {
    static const QByteArray mp3 = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tone.mp3"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                      QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"),
                      QStringLiteral("sine=frequency=440:sample_rate=44100:duration=20"),
                      QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
                      QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("128k"),
                      QStringLiteral("-write_xing"), QStringLiteral("0"),
                      QStringLiteral("-id3v2_version"), QStringLiteral("0"), path});
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            throw std::runtime_error("ffmpeg could not make the test tone");
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    return mp3;
}

// One length byte counting units of 16, then the text padded with zeros. 20 bytes of text need 2
// units, so 12 zeros follow and the block has 33 bytes. Empty text gives a single zero byte. The
// length byte limits text to 255 * 16 = 4080 bytes.
QByteArray IcyBlock(const QByteArray& text) {
    const int units = static_cast<int>((text.size() + 15) / 16);
    QByteArray block(1, static_cast<char>(units));
    block += text;
    block += QByteArray(units * 16 - text.size(), '\0');
    return block;
}

// Puts a block after every full `metaint` bytes of audio; `metaint` must be above zero. The last
// text repeats once the list runs out, and an empty list gives empty blocks.
QByteArray InterleaveIcy(const QByteArray& audio, int metaint,
                         const std::vector<QByteArray>& blocks) {
    QByteArray out;
    out.reserve(audio.size() + audio.size() / metaint * 64);
    qsizetype at = 0;
    std::size_t index = 0;
    while (at < audio.size()) {
        out += audio.mid(at, metaint);
        at += metaint;
        // Only a short last piece ends here, without a block. 10 bytes with a metaint of 4 give 4,
        // block, 4, block, 2; 8 bytes end with a block.
        if (at > audio.size())
            break;
        const QByteArray& text =
            blocks.empty() ? QByteArray() : blocks[std::min(index, blocks.size() - 1)];
        out += IcyBlock(text);
        ++index;
    }
    return out;
}

IcyTestServer::IcyTestServer(const QString& certFile, const QString& keyFile) {
    tls_ = !certFile.isEmpty();
    if (tls_)
        server_ = std::make_unique<httplib::SSLServer>(QFile::encodeName(certFile).constData(),
                                                       QFile::encodeName(keyFile).constData());
    else
        server_ = std::make_unique<httplib::Server>();
    server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        std::shared_ptr<Route> route;
        {
            // Held for the lookup only, so that a stalled or slow answer does not block Add() or
            // Requests(). The shared pointer keeps the route alive if Add() replaces it meanwhile.
            std::lock_guard lock(mutex_);
            // Counted before any refusal, so 503 and 404 answers count too. With maxRequests 2,
            // the third request finds no route and gets 404.
            const int count = ++requests_[request.path];
            auto it = routes_.find(request.path);
            if (it != routes_.end() &&
                (it->second->maxRequests == 0 || count <= it->second->maxRequests))
                route = it->second;
        }
        if (down_) {
            response.status = 503;
            return;
        }
        if (!route) {
            response.status = 404;
            return;
        }
        if (route->hang) {
            // Up to 600 * 50 ms = 30 seconds, cut short when the server shuts down.
            for (int i = 0; i < 600 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            response.status = 504;
            return;
        }
        response.status = route->status;
        for (const auto& [key, value] : route->headers)
            response.set_header(key, value);
        ++active_;
        response.set_content_provider(
            static_cast<std::size_t>(route->body.size()), route->contentType,
            [this, route](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (down_ || stopping_)
                    return false;
                std::size_t chunk = std::min<std::size_t>(length, 4096);
                if (route->bytesPerSecond > 0) {
                    // A twentieth of the rate every 50 ms: 16,000 bytes per second go out as 800
                    // bytes at a time.
                    chunk = std::min<std::size_t>(
                        chunk, static_cast<std::size_t>(route->bytesPerSecond / 20));
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                return sink.write(route->body.constData() + offset, chunk);
            },
            [this](bool) { --active_; });
    });
    // Binding comes before the thread starts, so port_ is known by the time Url() can be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

IcyTestServer::~IcyTestServer() {
    // Set before stop(), so that stalled handlers and running bodies give up soon; join() would
    // otherwise wait for them.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

void IcyTestServer::Add(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::make_shared<Route>(std::move(route));
}

QString IcyTestServer::Url(const std::string& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port_)
        .arg(QString::fromStdString(path));
}

void IcyTestServer::Mount(const std::string& prefix, const QString& folder) {
    // httplib looks in mounted folders before it tries handlers, so files served from here do not
    // show up in Requests().
    server_->set_mount_point(prefix, QFile::encodeName(folder).toStdString());
}

int IcyTestServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}
