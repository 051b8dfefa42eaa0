/*
 * Turns received bytes into an image no larger than MaxSide on either side, or into a code saying
 * why not. CheckPicture tests the length, then looks for HTML, then for SVG, and hands the body to
 * the vector or the bitmap path; a null image from either becomes srInvalidImage. The bytes alone
 * decide, since no address or content type is passed in.
 */
#include "core/thumbs/PictureCheck.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

bool LooksLikeHtml(const QByteArray& body) {
    return body.left(8192).toLower().contains("html");
}

// By content, not by address: a ".svg" address may well deliver a PNG.
bool LooksLikeSvg(const QByteArray& body) {
    return body.left(4096).toLower().contains("<svg");
}

// A reference is local when it points into the document itself or carries its data inline.
bool IsLocalReference(const QString& target) {
    const QString t = target.trimmed().toLower();
    return t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1String("data:"));
}

QImage DecodeBitmap(const QByteArray& body, const TPictureLimits& limits) {
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    // Vector formats take their own path, where their references are checked first.
    static const QList<QByteArray> bitmaps = {"png", "jpeg", "jpg", "gif", "bmp", "webp", "ico"};
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!bitmaps.contains(format))
        return {};
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the header, before pixels are decoded. The product is taken in 64 bits
    // because 65536 x 65536 overflows an int. With the default limit 5000 x 4000 is refused; a
    // format that reports no size goes on to the decoder.
    if (size.isValid() && qint64(size.width()) * size.height() > limits.MaxPixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage RenderSvg(const QByteArray& body, int side) {
    if (!SvgIsSelfContained(body))
        return {};
    QSvgRenderer renderer(body);
    if (!renderer.isValid())
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and a drawing that is not square leaves margins: at
    // side 200, a 400 x 200 drawing covers only a 200 x 100 band.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return image;
}

} // namespace

// The first target that is not local ends the search. url(#g) passes; an empty href fails, as it
// starts with neither # nor data:.
bool SvgIsSelfContained(const QByteArray& svg) {
    const QString text = QString::fromUtf8(svg);
    if (text.contains(QLatin1String("<!ENTITY"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return false;
    static const QRegularExpression href(
        QStringLiteral(R"((?:xlink:)?href\s*=\s*["']([^"']*)["'])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cssUrl(QStringLiteral(R"(url\(\s*["']?([^"')]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression* pattern : {&href, &cssUrl}) {
        auto it = pattern->globalMatch(text);
        while (it.hasNext())
            if (!IsLocalReference(it.next().captured(1)))
                return false;
    }
    return true;
}

TPictureCheck CheckPicture(const QByteArray& body, const TPictureLimits& limits) {
    if (body.size() > limits.MaxBytes)
        return {TSlotResult::srImageTooBig, {}};
    // HTML is tested before SVG because a web page may contain an inline svg element.
    if (LooksLikeHtml(body))
        return {TSlotResult::srHTML, {}};
    const bool fromSvg = LooksLikeSvg(body);
    QImage image = fromSvg ? RenderSvg(body, limits.MaxSide) : DecodeBitmap(body, limits);
    if (image.isNull())
        return {TSlotResult::srInvalidImage, {}};
    // One side over the limit brings both to MaxSide: 400 x 100 becomes 200 x 200, while 200 x 150
    // stays as it is.
    if (image.width() > limits.MaxSide || image.height() > limits.MaxSide)
        image = image.scaled(limits.MaxSide, limits.MaxSide, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return {TSlotResult::srOk, image, fromSvg};
}
