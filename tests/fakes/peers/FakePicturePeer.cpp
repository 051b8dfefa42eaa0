/*
 * Makes its pictures in memory instead of reading files. The route decides the kind: a drawing
 * coloured by the hash of its name, a plain area of the size given in the name, a huge one-bit
 * picture or text labelled as JPEG. Real pictures all pass through Encode, on each request except
 * for the huge one, which is kept after its first use.
 */
#include "FakePicturePeer.h"

#include "StableHash.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <httplib.h>

namespace fakes {

namespace {

// Concentric rings on a diagonal gradient: different names give clearly different pictures.
QImage Draw(const std::string& name) {
    // Colours depend on nothing but the name, so a name gets the same drawing each time.
    const uint32_t hash = StableHash(name);
    const int hue = static_cast<int>(hash % 360);
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 300, 300);
    back.setColorAt(0, QColor::fromHsv(hue, 160, 90));
    // The remainder keeps the hue within 0 to 359: 350 moves on to 30.
    back.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 40));
    p.fillRect(image.rect(), back);
    p.setPen(Qt::NoPen);
    // Largest ring first, with radii 120, 90, 60 and 30; in the other order the big ones would
    // cover the small.
    for (int ring = 4; ring >= 1; --ring) {
        p.setBrush(QColor::fromHsv((hue + ring * 50) % 360, 170, 150 + ring * 20));
        const int r = ring * 30;
        p.drawEllipse(QPoint(150, 150), r, r);
    }
    p.end();
    return image;
}

std::string Encode(const QImage& image, const std::string& format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Everything but "png" is saved as JPEG. ContentType follows the same rule, and the two must
    // stay in step.
    image.save(&buffer, format == "png" ? "PNG" : "JPEG");
    return bytes.toStdString();
}

std::string PlainPicture(int width, int height, const std::string& format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 80, 40));
    return Encode(image, format);
}

// A one-bit picture compresses to almost nothing but declares millions of pixels.
const std::string& Bomb() {
    // A static local is initialised once even if two requests arrive together. Unpacked, the
    // pixels take 8000 * 8000 / 8 = 8 million bytes.
    static const std::string bytes = [] {
        QImage image(8000, 8000, QImage::Format_Mono);
        image.fill(0);
        return Encode(image, "png");
    }();
    return bytes;
}

const char* ContentType(const std::string& format) {
    return format == "png" ? "image/png" : "image/jpeg";
}

} // namespace

std::string FakePicturePeer::Picture(const std::string& name, const std::string& format) {
    return Encode(Draw(name), format);
}

// httplib takes the first route that matches, so the special names come first.
void FakePicturePeer::Mount(httplib::Server& server) {
    server.Get("/pictures/bomb.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Bomb(), "image/png");
    });
    server.Get("/pictures/garbage.jpg", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("this is not a picture", "image/jpeg");
    });
    // At most four digits per side keep stoi far from overflow and limit a side to 9999.
    server.Get(R"(/pictures/(\d{1,4})x(\d{1,4})\.(png|jpg))", [](const httplib::Request& req,
                                                                 httplib::Response& res) {
        const std::string format = req.matches[3];
        // For 150x90.png the groups are 150, 90 and png.
        res.set_content(PlainPicture(std::stoi(req.matches[1]), std::stoi(req.matches[2]), format),
                        ContentType(format));
    });
    // This pattern also fits "bomb" and "150x90", so it must stay last. Another extension such as
    // gif matches no route here.
    server.Get(R"(/pictures/([A-Za-z0-9_-]{1,64})\.(png|jpg))",
               [](const httplib::Request& req, httplib::Response& res) {
                   const std::string format = req.matches[2];
                   res.set_content(Picture(req.matches[1], format), ContentType(format));
               });
}

} // namespace fakes
