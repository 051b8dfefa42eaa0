// Station pictures fetched from a peer on loopback: which are kept, which are refused, how many
// load at once, and what STATIONS_IMAGES says afterwards.
#include "core/thumbs/ThumbnailDownloader.h"

#include "PicturePeer.h"
#include "core/store/TDMUser.h"

#include <QDir>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pads the number to twelve digits, so 7 gives 00000000-0000-4000-8000-000000000007 and the names
// sort in numeric order.
QString Uuid(int i) {
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

// Gives each test its own folder, server, database and downloader. Downloader is declared after
// Dir, Host and Db, so it is destroyed before the things it works with.
class ThumbnailDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        QDir(Dir.path()).mkpath(QStringLiteral("cache"));
        Peer = std::make_shared<PicturePeer>();
        Host.AddPeer(Peer);
        ASSERT_TRUE(Host.Start());
        TDMUserOptions options;
        options.localFilesPath = Dir.path();
        Db = std::make_shared<TDMUser>(options);
        Db->DataModuleCreate();
        // The lambda captures this local copy, so it shares ownership of the database instead of
        // reaching through the fixture.
        auto db = Db;
        Downloader = std::make_unique<TThumbnailDownloader>(CacheFolder(), [db] { return db; });
        // Keeps only the size of each picture. With no context object in the connect call, the
        // lambda runs in whichever thread emits the signal.
        QObject::connect(Downloader.get(), &TThumbnailDownloader::ThumbnailReady,
                         [this](const QString& uuid, const QImage& picture) {
                             Shown.insert(uuid, picture.size());
                         });
    }

    QString CacheFolder() const { return Dir.filePath(QStringLiteral("cache")); }
    QString Address(const QString& path) const {
        return QString::fromStdString(Host.HttpBaseUrl()) + path;
    }
    QString Entry(int i, const QString& path) const { return Uuid(i) + ':' + Address(path); }

    // Runs a batch to its end.
    void Run(const QStringList& batch) {
        bool idle = false;
        // Connected before the download starts, so an early Idle is not missed. It must be
        // disconnected again because the lambda refers to a local variable. The wait runs the
        // event loop, which lets queued signals arrive.
        auto conn = QObject::connect(Downloader.get(), &TThumbnailDownloader::Idle,
                                     [&idle] { idle = true; });
        Downloader->Download(batch);
        EXPECT_TRUE(QTest::qWaitFor([&] { return idle; }, 60000));
        QObject::disconnect(conn);
    }

    QStringList CachedFiles() const {
        return QDir(CacheFolder()).entryList(QDir::Files, QDir::Name);
    }

    // LASTRESULT of every STATIONS_IMAGES row, by station; written on pool threads.
    QMap<QString, int> Results() {
        QMap<QString, int> rows;
        Db->Read(
            QStringLiteral("test"),
            QStringLiteral("SELECT STATIONUUID, LASTRESULT FROM STATIONS_IMAGES"), {},
            [&](const QSqlQuery& q) { rows.insert(q.value(0).toString(), q.value(1).toInt()); });
        return rows;
    }

    QTemporaryDir Dir;
    fakes::FakeServerHost Host;
    std::shared_ptr<PicturePeer> Peer;
    std::shared_ptr<TDMUser> Db;
    std::unique_ptr<TThumbnailDownloader> Downloader;
    QMap<QString, QSize> Shown;
};

// The position of a path in the list is also its station number, so Uuid(3) below stands for
// /page.png.
TEST_F(ThumbnailDownloaderTest, OnlyRealPicturesAreCachedAndShown) {
    const QStringList paths = {"/ok.png",   "/small.jpg",  "/logo.svg",
                               "/page.png", "/huge.png",   "/endless.png",
                               "/bomb.png", "/remote.svg", "/cut.png"};
    QStringList batch;
    for (int i = 0; i < paths.size(); ++i)
        batch << Entry(i, paths[i]);
    Run(batch);

    EXPECT_EQ(CachedFiles(), QStringList({Uuid(0) + ".jpg", Uuid(1) + ".jpg", Uuid(2) + ".jpg"}));
    // The 300 x 100 picture and the SVG, which has a view box but no size of its own, both come
    // out as 200 x 200. The 120 x 80 one keeps its size.
    EXPECT_EQ(Shown.value(Uuid(0)), QSize(200, 200));
    EXPECT_EQ(Shown.value(Uuid(1)), QSize(120, 80));
    EXPECT_EQ(Shown.value(Uuid(2)), QSize(200, 200));
    EXPECT_EQ(Shown.size(), 3);
    EXPECT_EQ(QImage(QDir(CacheFolder()).filePath(Uuid(0) + ".jpg")).size(), QSize(200, 200));

    const auto ordinal = [](TSlotResult r) { return static_cast<int>(r); };
    QMap<QString, int> results;
    // Rows may still be on their way when Idle arrives, hence the second wait. Of nine stations,
    // only the two good bitmaps leave no row, which makes seven. The plain SVG is cached and still
    // gets one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (results = Results()).size() == 7; }, 10000));
    EXPECT_FALSE(results.contains(Uuid(0)));
    EXPECT_FALSE(results.contains(Uuid(1)));
    EXPECT_EQ(results.value(Uuid(2)), ordinal(TSlotResult::srInvalidImage)); // drawn, no bitmap
    EXPECT_EQ(results.value(Uuid(3)), ordinal(TSlotResult::srHTML));
    EXPECT_EQ(results.value(Uuid(4)), ordinal(TSlotResult::srImageTooBig));
    EXPECT_EQ(results.value(Uuid(5)), ordinal(TSlotResult::srImageTooBig));
    EXPECT_EQ(results.value(Uuid(6)), ordinal(TSlotResult::srInvalidImage));
    EXPECT_EQ(results.value(Uuid(7)), ordinal(TSlotResult::srInvalidImage));
    EXPECT_EQ(results.value(Uuid(8)), ordinal(TSlotResult::srInvalidImage));
}

TEST_F(ThumbnailDownloaderTest, AHundredPicturesLoadFiveAtATime) {
    // The delay keeps requests open long enough to overlap. Without it the peak could stay below
    // the limit, and the exact comparison at the end would fail. In groups of five, 100 pictures
    // need at least 20 x 50 ms, or one second.
    Peer->LatencyMs = 50;
    QStringList batch;
    for (int i = 0; i < 100; ++i)
        batch << Entry(i, QStringLiteral("/n/%1.png").arg(i));
    Run(batch);
    EXPECT_EQ(CachedFiles().size(), 100);
    EXPECT_EQ(Shown.size(), 100);
    EXPECT_EQ(Peer->MostInFlight.load(), TThumbnailDownloader::cParallel);
}

// A plain-HTTP address is asked for over TLS first; the address as given is the fallback, and
// an address that was HTTPS is never downgraded.
TEST_F(ThumbnailDownloaderTest, HttpIsTriedOverTlsFirstAndHttpsIsNeverDowngraded) {
    // Only the scheme changes, so the address points TLS at the plain HTTP port, where no
    // handshake can succeed. The single logged request is therefore the plain fallback of station
    // 1.
    const QString https = QString::fromStdString(Host.HttpBaseUrl())
                              .replace(QStringLiteral("http://"), QStringLiteral("https://"));
    Run({Entry(1, "/ok.png"), Uuid(2) + ':' + https + "/ok.png"});
    EXPECT_TRUE(Shown.contains(Uuid(1)));
    EXPECT_FALSE(Shown.contains(Uuid(2)));
    EXPECT_EQ(Host.Requests().CountForPath("/ok.png"), 1u);
}

TEST_F(ThumbnailDownloaderTest, EntriesThatNameNoStationOrNoWebAddressAreDropped) {
    // In turn: a path where the station id belongs, two schemes that are not web addresses, an
    // entry that is too short, and a semicolon in place of the colon. Run still expects Idle
    // although nothing is left to load.
    Run({"../../etc/passwd-0000-0000-000000000000:" + Address("/ok.png"),
         Uuid(3) + ":file:///etc/hosts", Uuid(4) + ":ftp://127.0.0.1/x.png", "short:x",
         Uuid(5) + ';' + Address("/ok.png")});
    EXPECT_TRUE(CachedFiles().isEmpty());
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(Host.Requests().All().empty());
}

TEST_F(ThumbnailDownloaderTest, ASecondFailureUpdatesTheStationsRow) {
    Run({Entry(1, "/page.png")});
    Run({Entry(1, "/bomb.png")});
    QMap<QString, int> results;
    // The first run already leaves a row, so the wait is for the value to change from the HTML
    // result to the invalid image result, not for a row to appear.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            results = Results();
            return results.value(Uuid(1)) == static_cast<int>(TSlotResult::srInvalidImage);
        },
        10000));
    EXPECT_EQ(results.size(), 1);
}

} // namespace
