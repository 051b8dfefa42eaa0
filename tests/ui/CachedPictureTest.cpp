// The logo is drawn from SVG once and kept as a PNG between starts; the window shows the kept
// picture, and a damaged or missing one is drawn again.
#include "ui/widgets/CachedPicture.h"

#include "MainWindowFixture.h"
#include "NamedChild.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace {

const QString kLogo = QStringLiteral(":/icons/logo.svg");
const QSize kSize{150, 30};

bool WritePng(const QString& path, QColor colour) {
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image.save(path, "PNG");
}

class CachedPictureTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        Cache = Folder.filePath(QStringLiteral("App"));
        Path = CachedSvgPicturePath(kLogo, kSize, 1.0, Cache);
        ASSERT_FALSE(Path.isEmpty());
    }

    QTemporaryDir Folder;
    QString Cache;
    QString Path;
};

TEST_F(CachedPictureTest, TheFirstDrawingIsKeptAsAPng) {
    const QPixmap drawn = CachedSvgPicture(kLogo, kSize, 1.0, Cache);
    EXPECT_EQ(drawn.size(), kSize);
    QImage kept;
    ASSERT_TRUE(kept.load(Path, "PNG"));
    // The file is tagged sRGB, which the drawing is without saying so: the pixels must match.
    EXPECT_EQ(kept.colorSpace(), QColorSpace(QColorSpace::SRgb));
    kept.setColorSpace(drawn.toImage().colorSpace());
    EXPECT_EQ(kept.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              drawn.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(CachedPictureTest, TheWindowShowsTheKeptPicture) {
    ASSERT_TRUE(QDir().mkpath(Cache));
    ASSERT_TRUE(WritePng(Path, Qt::red));
    TMainServices services = Services();
    services.PictureCachePath = Cache;
    auto w = MakeWindow(std::move(services));
    const QPixmap shown = NamedChild<QLabel>(*w, "TitleImage")->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.toImage().pixelColor(75, 15), QColor(Qt::red));
}

// A kept file that is no picture of that size is drawn again and replaced; without a folder the
// picture is drawn each time and nothing is written.
TEST_F(CachedPictureTest, ADamagedOrMissingCacheIsDrawnAgain) {
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {{"garbage", QByteArray("not a png at all")},
                          {"empty", QByteArray()},
                          {"wrong size", QByteArray()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(Cache));
        if (QByteArray(c.name) == "wrong size") {
            QImage small(10, 10, QImage::Format_ARGB32_Premultiplied);
            small.fill(Qt::red);
            ASSERT_TRUE(small.save(Path, "PNG"));
        } else {
            QFile file(Path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        const QPixmap drawn = CachedSvgPicture(kLogo, kSize, 1.0, Cache);
        EXPECT_EQ(drawn.size(), kSize);
        EXPECT_NE(drawn.toImage().pixelColor(75, 15), QColor(Qt::red));
        QImage kept;
        EXPECT_TRUE(kept.load(Path, "PNG"));
        EXPECT_EQ(kept.size(), kSize);
    }
    const QPixmap uncached = CachedSvgPicture(kLogo, kSize, 1.0, QString());
    EXPECT_EQ(uncached.size(), kSize);
}

} // namespace
