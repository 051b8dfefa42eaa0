#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

// A station's picture file in a disk cache folder, "<folder>/<UUID>.jpg"; empty when the folder
// is not set or the UUID could reach outside it (only letters, digits and hyphens name a file).
QString StationPictureFile(const QString& folder, const QString& uuid);

// Station pictures in memory, bounded whatever the library or result count: each kept at the
// size it is drawn (device pixels), the least recently drawn dropped when the budget is spent.
// A dropped picture comes back from its file in a disk cache the next time it is drawn.
// Keys are the pictures' files in a disk cache (a picture without a file may use any other
// unique text; it then shows the default picture once dropped). UI thread only.
class TStationPictureCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 cDefaultBudget = 16 * 1024 * 1024; // bytes of pixels
    explicit TStationPictureCache(qint64 budgetBytes = cDefaultBudget, QObject* parent = nullptr);

    // The one cache the station lists of the program share.
    static TStationPictureCache& Shared();

    // The picture of `key` at `size` device pixels: from memory, else decoded from the file
    // `key` names straight to that size. Null when there is none (no file, or a file that
    // cannot be read: that one is deleted, so the next load asks for the picture again).
    QPixmap Request(const QString& key, QSize size);
    // A picture that arrived for `key`, kept at `size`; PictureReady tells the lists to draw it.
    void Put(const QString& key, const QImage& picture, QSize size);
    void Remove(const QString& key);

    qint64 BytesHeld() const { return FPictures.totalCost(); }
    qint64 Budget() const { return FPictures.maxCost(); }
    int Count() const { return int(FPictures.size()); }

Q_SIGNALS:
    void PictureReady(const QString& key);

private:
    bool Keep(const QString& key, QPixmap picture);

    QCache<QString, QPixmap> FPictures;
};
