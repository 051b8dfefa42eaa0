/*
 * Turns an SVG into a pixmap by way of a PNG file: the SVG's bytes and the pixel size give the
 * file's name, that file is tried first, and a null image from it leads to drawing the SVG and
 * storing the result. An empty path means "no cache" to both reader and writer, so the picture is
 * then simply drawn. Nothing is kept in memory between calls.
 */
#include "ui/widgets/CachedPicture.h"

#include "core/log/VyrDebug.h"
#include "ui/widgets/PlainPng.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace {

const LogSender kSender{"CachedPicture"};
// Far above any picture of the window: a larger file is no picture of ours.
constexpr qint64 cMaxCachedBytes = 8 * 1024 * 1024;

QByteArray ReadSvg(const QString& svgResource) {
    QFile file(svgResource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString PathFor(const QByteArray& svg, const QSize& pixels, const QString& cacheFolder) {
    if (svg.isEmpty() || cacheFolder.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(svg);
    // The 'x' keeps sizes apart that would otherwise give the same digits: 12 by 3 and 1 by 23.
    hash.addData(QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height()));
    const QString name =
        QStringLiteral("picture-%1.png").arg(QString::fromLatin1(hash.result().toHex().left(20)));
    return QDir(cacheFolder).filePath(name);
}

// Rounds to the nearest pixel: 25 x 40 at 1.25 gives 31 x 50. The scale reaches the file name only
// through this size, so 100 x 50 at 2 and 200 x 100 at 1 share one file.
QSize PixelsOf(const QSize& size, qreal scale) {
    return (QSizeF(size) * scale).toSize();
}

// Read as PNG only: a file of another kind is no picture of ours. libpng reads it, so the
// first frame maps no image plugin.
QImage ReadCached(const QString& path, const QSize& pixels) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > cMaxCachedBytes)
        return {};
    return ReadPlainPng(file.readAll(), pixels);
}

QImage Render(const QByteArray& svg, const QSize& pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

// Written whole or not at all: a start that ends half-way leaves no broken picture behind.
void Store(const QImage& image, const QString& path) {
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    const QByteArray png = PlainPngBytes(image);
    QSaveFile file(path);
    // Without a successful commit the temporary file is dropped and an older picture stays. A
    // failure is only logged, since the caller already holds the drawn image.
    if (png.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size() ||
        !file.commit())
        Log(kSender, QStringLiteral("!Picture not cached: ") + path);
}

} // namespace

QString CachedSvgPicturePath(const QString& svgResource, const QSize& size, qreal scale,
                             const QString& cacheFolder) {
    return PathFor(ReadSvg(svgResource), PixelsOf(size, scale), cacheFolder);
}

QPixmap CachedSvgPicture(const QString& svgResource, const QSize& size, qreal scale,
                         const QString& cacheFolder) {
    const QByteArray svg = ReadSvg(svgResource);
    const QSize pixels = PixelsOf(size, scale);
    const QString path = PathFor(svg, pixels, cacheFolder);
    QImage image = ReadCached(path, pixels);
    if (image.isNull()) {
        image = Render(svg, pixels);
        Store(image, path);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // The scale is set on both ways here, as the cached image is matched by pixel size alone.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}
