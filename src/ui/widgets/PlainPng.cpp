/*
 * Converts between PNG bytes and ARGB32 images with libpng's simplified API, both ways using the
 * same byte layout so that pixels go straight into or out of the QImage's memory. Failures come
 * back as a null image or empty bytes.
 */
#include "ui/widgets/PlainPng.h"

#include <png.h>

namespace {

// QImage::Format_ARGB32 as its bytes lie in memory.
constexpr png_uint_32 kArgb32Layout =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// libpng refuses a structure whose version is not set, and the rest must start as zero.
png_image PngImage() {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    return png;
}

} // namespace

QImage ReadPlainPng(const QByteArray& bytes, QSize expected) {
    png_image png = PngImage();
    if (bytes.isEmpty() || expected.isEmpty() ||
        !png_image_begin_read_from_memory(&png, bytes.constData(), size_t(bytes.size())))
        return {};
    QImage image;
    if (png.width == png_uint_32(expected.width()) && png.height == png_uint_32(expected.height()))
        image = QImage(expected, QImage::Format_ARGB32);
    // Set after the header is read, because that step fills in the file's own format; libpng
    // converts to this one.
    png.format = kArgb32Layout;
    // One byte a component: the row stride in components is the one in bytes.
    const bool read =
        !image.isNull() && png_image_finish_read(&png, nullptr, image.bits(),
                                                 png_int_32(image.bytesPerLine()), nullptr) != 0;
    // Releases the reader also when the size did not match and the pixels were never read.
    png_image_free(&png);
    return read ? image : QImage();
}

QByteArray PlainPngBytes(const QImage& picture) {
    // Takes premultiplied pictures too: the layout given to libpng expects plain colour values
    // beside the alpha.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    png_image png = PngImage();
    png.width = png_uint_32(image.width());
    png.height = png_uint_32(image.height());
    png.format = kArgb32Layout;
    const auto stride = png_int_32(image.bytesPerLine());
    png_alloc_size_t size = 0;
    // With no buffer this call only reports the size needed; the second one writes.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.constBits(), stride, nullptr))
        return {};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.constBits(), stride,
                                   nullptr))
        return {};
    bytes.truncate(qsizetype(size));
    return bytes;
}
