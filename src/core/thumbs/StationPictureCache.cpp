/*
 * Serves pictures from a QCache whose cost is bytes of pixels, with the picture's file as the
 * fallback. Request looks in memory first and decodes the file when the wanted size is not there;
 * Put takes a picture that is already decoded and announces it. Both scale to the exact drawing
 * size and store through Keep.
 */
#include "core/thumbs/StationPictureCache.h"

#include "core/log/VyrDebug.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>

namespace {
const LogSender kSender{"TFrameRadio"};

// A 100 x 100 picture of depth 32 costs 100 * 100 * 4 = 40000. qMax keeps a depth below 8 bits
// from costing nothing.
qint64 CostOf(const QPixmap& picture) {
    return qint64(picture.width()) * picture.height() * qMax(1, picture.depth() / 8);
}

// Keys that are not absolute paths name pictures kept in memory only.
bool IsFile(const QString& key) {
    return QDir::isAbsolutePath(key) && QFile::exists(key);
}

// Stretched to the rectangle, as the rows draw it.
QImage Scaled(const QImage& picture, QSize size) {
    return picture.size() == size
               ? picture
               : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

QString StationPictureFile(const QString& folder, const QString& uuid) {
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    if (folder.isEmpty() || !safe.match(uuid).hasMatch())
        return {};
    return QDir(folder).filePath(uuid + QStringLiteral(".jpg"));
}

TStationPictureCache::TStationPictureCache(qint64 budgetBytes, QObject* parent)
    : QObject(parent), FPictures(budgetBytes) {}

TStationPictureCache& TStationPictureCache::Shared() {
    static TStationPictureCache cache;
    return cache;
}

// The QCache owns the new QPixmap and deletes it at once, returning false, when its cost alone
// exceeds the budget. Request therefore returns its own QPixmap and not the cached one.
bool TStationPictureCache::Keep(const QString& key, QPixmap picture) {
    const qint64 cost = CostOf(picture);
    return FPictures.insert(key, new QPixmap(std::move(picture)), cost);
}

QPixmap TStationPictureCache::Request(const QString& key, QSize size) {
    if (key.isEmpty() || size.isEmpty())
        return {};
    // A kept picture of another size is used only when no file exists; otherwise the file is
    // decoded again, which avoids enlarging a small copy.
    if (const QPixmap* kept = FPictures.object(key)) {
        if (kept->size() == size)
            return *kept;
        if (!IsFile(key)) { // nothing better to scale from
            QPixmap rescaled = QPixmap::fromImage(Scaled(kept->toImage(), size));
            Keep(key, rescaled);
            return rescaled;
        }
    }
    if (!IsFile(key))
        return {};
    QImageReader reader(key);
    // Formats that can shrink while decoding (JPEG) never hold the whole picture.
    const QSize original = reader.size();
    if (original.isValid() && original != size)
        reader.setScaledSize(size);
    QImage picture = reader.read();
    if (picture.isNull()) {
        LogValue(kSender, QStringLiteral("Bitmap loading failed "), key);
        QFile::remove(key);
        FPictures.remove(key);
        return {};
    }
    // Scaled changes nothing when the reader already delivered the wanted size.
    QPixmap shown = QPixmap::fromImage(Scaled(picture, size));
    Keep(key, shown);
    return shown;
}

void TStationPictureCache::Put(const QString& key, const QImage& picture, QSize size) {
    if (key.isEmpty() || picture.isNull() || size.isEmpty())
        return;
    Keep(key, QPixmap::fromImage(Scaled(picture, size)));
    Q_EMIT PictureReady(key);
}

void TStationPictureCache::Remove(const QString& key) {
    FPictures.remove(key);
}
