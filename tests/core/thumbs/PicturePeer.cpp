/*
 * Builds sample pictures in memory and serves them, with deliberately bad ones beside them, on the
 * routes that Mount registers. Good pictures are encoded by QImage for each request. The oversized
 * PNG header is put together chunk by chunk, because no real image of that size is ever made. The
 * longer answers come from content providers that httplib calls again and again while it sends.
 */
#include "PicturePeer.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <chrono>
#include <httplib.h>
#include <thread>

namespace {
std::string Std(const QByteArray& bytes) {
    return bytes.toStdString();
}

const char* const kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                         R"(<rect width="10" height="10" fill="#c03"/></svg>)";
const char* const kRemoteSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
    R"(viewBox="0 0 10 10"><image xlink:href="http://example.invalid/x.png" width="10" )"
    R"(height="10"/></svg>)";

// Works through the reflected CRC-32 bit by bit. The term 0u - (crc & 1u) is all ones when the low
// bit is set and zero otherwise, so the polynomial is mixed in without a branch.
quint32 Crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length field counts the data alone, while the checksum covers type and data. The 13-byte
// IHDR therefore gets length 13 and takes 4 + 4 + 13 + 4 = 25 bytes.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray typed = QByteArray(type) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(Crc32(typed), crc.data());
    return chunk + typed + crc;
}
} // namespace

namespace {
QByteArray Encoded(int width, int height, QColor colour, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

QByteArray PicturePeer::Png(int width, int height) {
    return Encoded(width, height, QColor(30, 120, 200), "PNG");
}

QByteArray PicturePeer::Jpeg(int width, int height) {
    return Encoded(width, height, QColor(200, 120, 30), "JPG");
}

// A valid signature and header whose pixel count would need gigabytes once decoded.
QByteArray PicturePeer::BombPngHeader() {
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(30000, header.data());
    qToBigEndian<quint32>(30000, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // truecolour
    // The length 8 is given explicitly, and the checksums are correct, so a reader gets as far as
    // the dimensions. At three bytes a pixel, 30000 x 30000 comes to 2.7 GB.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
           Chunk("IDAT", QByteArray(64, '\0'));
}

void PicturePeer::Mount(httplib::Server& server) {
    server.Get("/ok.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Std(Png(300, 100)), "image/png");
    });
    server.Get("/small.jpg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Std(Jpeg(120, 80)), "image/jpeg");
    });
    server.Get("/logo.svg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kSvg, "image/svg+xml");
    });
    server.Get("/remote.svg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kRemoteSvg, "image/svg+xml");
    });
    server.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<!DOCTYPE html><html><body>Not found</body></html>", "image/png");
    });
    server.Get("/bomb.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Std(BombPngHeader()), "image/png");
    });
    server.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
        const size_t length = 50u * 1024u * 1024u;
        res.set_content_provider(length, "image/png",
                                 [](size_t, size_t len, httplib::DataSink& sink) {
                                     // The provider is called until all 52428800 bytes are out.
                                     // Taking the smaller of len and the block keeps the last
                                     // write within the announced length.
                                     static const std::string zeros(64 * 1024, '\0');
                                     return sink.write(zeros.data(), std::min(len, zeros.size()));
                                 });
    });
    server.Get("/endless.png", [](const httplib::Request&, httplib::Response& res) {
        // The sink is never told it is done, so blocks keep coming until a write fails, for
        // instance because the client has gone.
        res.set_chunked_content_provider("image/png", [](size_t, httplib::DataSink& sink) {
            static const std::string zeros(64 * 1024, '\0');
            return sink.write(zeros.data(), zeros.size());
        });
    });
    server.Get("/cut.png", [](const httplib::Request&, httplib::Response& res) {
        const std::string full = Std(Png(150, 150));
        const std::string part = full.substr(0, full.size() / 2);
        // Announces the full size but holds only half of it. The half is captured by value because
        // the provider runs after this handler has returned.
        res.set_content_provider(full.size(), "image/png",
                                 [part](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset >= part.size())
                                         return false; // the connection ends early
                                     return sink.write(part.data() + offset, part.size() - offset);
                                 });
    });
    server.Get(R"(/n/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
        const int now = ++InFlight;
        // Raises the peak without a lock. A failed exchange reloads most, so the loop ends once
        // this thread has stored its count or another has stored one at least as high.
        int most = MostInFlight;
        while (now > most && !MostInFlight.compare_exchange_weak(most, now)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(LatencyMs.load()));
        res.set_content(Std(Png(64, 64)), "image/png");
        // Counted down before the answer goes out, so a client that starts its next request on
        // receiving this one is not counted twice.
        --InFlight;
    });
}
