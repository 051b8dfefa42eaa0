#include "FakePicturePeer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <httplib.h>

namespace fakes {

namespace {

uint32_t Fnv(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Concentric rings on a diagonal gradient: different names give clearly different pictures.
QImage Draw(const std::string& name) {
    const uint32_t hash = Fnv(name);
    const int hue = static_cast<int>(hash % 360);
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 300, 300);
    back.setColorAt(0, QColor::fromHsv(hue, 160, 90));
    back.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 40));
    p.fillRect(image.rect(), back);
    p.setPen(Qt::NoPen);
    for (int ring = 4; ring >= 1; --ring) {
        p.setBrush(QColor::fromHsv((hue + ring * 50) % 360, 170, 150 + ring * 20));
        const int r = ring * 30;
        p.drawEllipse(QPoint(150, 150), r, r);
    }
    p.end();
    return image;
}

} // namespace

std::string FakePicturePeer::Picture(const std::string& name, const std::string& format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Draw(name).save(&buffer, format == "png" ? "PNG" : "JPEG");
    return bytes.toStdString();
}

void FakePicturePeer::Mount(httplib::Server& server) {
    server.Get(R"(/pictures/([A-Za-z0-9_-]{1,64})\.(png|jpg))",
               [](const httplib::Request& req, httplib::Response& res) {
                   const std::string format = req.matches[2];
                   res.set_content(Picture(req.matches[1], format),
                                   format == "png" ? "image/png" : "image/jpeg");
               });
}

} // namespace fakes
