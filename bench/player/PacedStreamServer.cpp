/*
 * Plays an encoded clip over loopback HTTP as an endless stream, paced by the steady clock. The
 * constructor derives the byte rate, registers the handler, binds a port and starts the thread
 * that listens. Each request gets its own content provider, which remembers where the listener
 * joined and when, and works out from these what is due. The handler reads the members through
 * this, so the destructor stops the server and joins the thread before they go.
 */
#include "PacedStreamServer.h"

#include <QProcess>
#include <httplib.h>

namespace {
// A live encoder hands out a frame every 20 to 30 ms; the server passes on what it has.
constexpr auto kSendEvery = std::chrono::milliseconds(5);
} // namespace

PacedStreamServer::PacedStreamServer(QByteArray body, double seconds, QString contentType)
    : body_(std::move(body)), bytesPerSecond_(double(body_.size()) / seconds),
      contentType_(std::move(contentType)), epoch_(std::chrono::steady_clock::now()),
      server_(std::make_unique<httplib::Server>()) {
    // Returning here leaves port_ at 0 and the thread unstarted, so Ready() is false. An empty
    // result from EncodeTone ends up here.
    if (body_.isEmpty())
        return;
    server_->Get("/.*", [this](const httplib::Request&, httplib::Response& response) {
        using Clock = std::chrono::steady_clock;
        // Where the live stream is when the listener comes: no burst of what went before.
        const double joined = std::chrono::duration<double>(Clock::now() - epoch_).count();
        // Not yet wrapped to the body: at 4,000 bytes per second, joining after 130 s gives
        // 520,000, which the modulo below turns into 40,000 for a body of 480,000 bytes.
        const auto first = static_cast<std::size_t>(joined * bytesPerSecond_);
        const auto start = Clock::now();
        response.set_header("icy-name", "Paced Test");
        response.set_content_provider(
            contentType_.toStdString(),
            [this, first, start](std::size_t offset, httplib::DataSink& sink) {
                const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
                const auto due = static_cast<std::size_t>(elapsed * bytesPerSecond_);
                // offset counts the bytes already sent to this listener. Returning true without
                // writing makes httplib ask again later; false would end the response.
                if (due <= offset) {
                    std::this_thread::sleep_for(kSendEvery);
                    return true;
                }
                const auto size = static_cast<std::size_t>(body_.size());
                const std::size_t at = (first + offset) % size;
                // Stops at the end of the body: with 50 bytes due and 10 left, 10 are sent and the
                // next call goes on from the start.
                const std::size_t n = std::min(due - offset, size - at);
                return sink.write(body_.constData() + at, n);
            });
    });
    // Binding before the thread starts means Url() has its port once the constructor returns. A
    // failed bind gives -1, which Ready() rejects.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

PacedStreamServer::~PacedStreamServer() {
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

QString PacedStreamServer::Url() const {
    return QStringLiteral("http://127.0.0.1:%1/live").arg(port_);
}

QByteArray PacedStreamServer::EncodeTone(const QStringList& codec, const QString& container,
                                         double seconds) {
    QProcess ffmpeg;
    QStringList args = {QStringLiteral("-nostdin"),
                        QStringLiteral("-loglevel"),
                        QStringLiteral("error"),
                        QStringLiteral("-f"),
                        QStringLiteral("lavfi"),
                        QStringLiteral("-i"),
                        QStringLiteral("sine=frequency=440:sample_rate=44100"),
                        QStringLiteral("-t"),
                        QString::number(seconds),
                        QStringLiteral("-ac"),
                        QStringLiteral("2")};
    args << codec;
    if (container == u"mp3") // a live stream has neither a tag nor a seek table in front
        args << QStringLiteral("-write_xing") << QStringLiteral("0")
             << QStringLiteral("-id3v2_version") << QStringLiteral("0");
    args << QStringLiteral("-f") << container << QStringLiteral("-");
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    // Blocks for up to 60 s. A missing tool, a timeout or a failing exit code all give an empty
    // array.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    return ffmpeg.readAllStandardOutput();
}
