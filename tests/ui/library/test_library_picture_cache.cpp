// The station pictures' memory cache on its own: a small budget shows what it keeps and drops.
#include "core/thumbs/StationPictureCache.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QSize cDrawn(66, 48);
// Four bytes for each pixel: 66 * 48 * 4 = 12672. The budgets below are multiples of this, so they
// read as a number of pictures.
constexpr qint64 cPictureBytes = 66 * 48 * 4;

// The default size differs from the drawn one in both width and shape, so a result of 66 x 48
// shows that the cache scaled it.
QImage Picture(const QColor& colour, QSize size = {300, 200}) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Such a key names no file, so a dropped picture cannot be read back and Request returns a null
// one.
QString Key(int i) {
    return QStringLiteral("memory:%1").arg(i);
}

} // namespace

// Ten pictures fill the budget. Drawing 0 again makes 1 the oldest, so adding 10 to 14 pushes out
// 1 to 5 and leaves 0 and 6 to 14, again ten.
TEST(StationPictureCache, KeepsPicturesAtTheDrawnSizeAndDropsTheLeastRecentlyDrawn) {
    TStationPictureCache cache(10 * cPictureBytes);
    QSignalSpy ready(&cache, &TStationPictureCache::PictureReady);
    for (int i = 0; i < 10; ++i)
        cache.Put(Key(i), Picture(Qt::red), cDrawn);
    EXPECT_EQ(ready.count(), 10);
    EXPECT_EQ(ready.first().first().toString(), Key(0));
    EXPECT_EQ(cache.Request(Key(0), cDrawn).size(), cDrawn); // drawn again: now the newest
    for (int i = 10; i < 15; ++i)
        cache.Put(Key(i), Picture(Qt::blue), cDrawn);
    EXPECT_LE(cache.BytesHeld(), cache.Budget());
    EXPECT_EQ(cache.Count(), 10);
    EXPECT_FALSE(cache.Request(Key(0), cDrawn).isNull());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(cache.Request(Key(i), cDrawn).isNull()) << i;
    EXPECT_FALSE(cache.Request(Key(14), cDrawn).isNull());
}

TEST(StationPictureCache, PicturesComeBackFromTheirFiles) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("A.jpg"));
    const QString broken = dir.filePath(QStringLiteral("B.jpg"));
    ASSERT_TRUE(Picture(Qt::green, {800, 600}).save(file));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    // Room for two pictures, so the two Put calls below are enough to push out the one read from
    // the file.
    TStationPictureCache cache(2 * cPictureBytes);
    const QPixmap first = cache.Request(file, cDrawn);
    ASSERT_EQ(first.size(), cDrawn);
    EXPECT_EQ(first.toImage().pixelColor(30, 20).green(), 255);
    EXPECT_EQ(cache.BytesHeld(), cPictureBytes);
    cache.Put(Key(1), Picture(Qt::red), cDrawn);
    cache.Put(Key(2), Picture(Qt::red), cDrawn); // the file's picture is dropped
    EXPECT_EQ(cache.Count(), 2);
    // The key is the file's path, so the dropped picture is simply read again.
    EXPECT_EQ(cache.Request(file, cDrawn).size(), cDrawn);
    // The same file at twice the width and height needs 50688 bytes, more than the whole budget of
    // 25344, and must still be returned.
    EXPECT_EQ(cache.Request(file, QSize(132, 96)).size(), QSize(132, 96)); // a sharper screen
    EXPECT_TRUE(cache.Request(broken, cDrawn).isNull());
    EXPECT_FALSE(QFile::exists(broken)); // so the next load asks for it again
    EXPECT_TRUE(cache.Request(dir.filePath(QStringLiteral("none.jpg")), cDrawn).isNull());
}

TEST(StationPictureCache, PictureFilesStayInsideTheirFolder) {
    const QString folder = QStringLiteral("/tmp/pictures");
    struct Case {
        QString folder, uuid, file;
    };
    // Letters, digits and dashes make a file name; a slash or a dot gives an empty path, and so
    // does an empty UUID or folder.
    const Case cases[] = {
        {folder, QStringLiteral("AB12-cd34"), folder + QStringLiteral("/AB12-cd34.jpg")},
        {folder, QStringLiteral("../escape"), {}},
        {folder, QStringLiteral("a/b"), {}},
        {folder, QStringLiteral("x.jpg"), {}},
        {folder, {}, {}},
        {{}, QStringLiteral("AB12"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StationPictureFile(c.folder, c.uuid), c.file) << c.uuid.toStdString();
}
