/*
 * Checks a picture's declared size before decoding it, so an oversized or unreadable one is
 * refused early; what decodes is resized to the cover square only if a side is too long.
 */
#include "core/nowplaying/CoverImage.h"

#include "core/log/VyrDebug.h"

#include <QBuffer>
#include <QImageReader>

namespace nowplaying {

namespace {
const LogSender kSender{"NetReqDiscogsRequestCompleted"};
}

QImage DecodeCover(const QByteArray& data) {
    Log(kSender, QStringLiteral("SrcBitmap.LoadFromStream"));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // 4096 * 4096 pixels at 4 bytes each are 64 MB, so the limit becomes 65.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1); // in MB
    const QSize declared = reader.size();
    if (!declared.isValid() || qint64(declared.width()) * declared.height() > kMaxPixels) {
        Log(kSender, QStringLiteral("!Bitmap invalid"));
        return QImage();
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        Log(kSender, QStringLiteral("!Bitmap invalid"));
        return QImage();
    }
    Log(kSender, QStringLiteral("SrcBitmap.LoadFromStream done."));
    // 300 x 100 becomes 200 x 200, while 150 x 100 stays as it is.
    if (picture.width() > kCoverSide || picture.height() > kCoverSide)
        picture =
            picture.scaled(kCoverSide, kCoverSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace nowplaying
