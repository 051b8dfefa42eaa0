/*
 * Downloads files from a fake HTTP host into a temporary folder and checks that the target changes
 * only when a download succeeds. DownloadPeer serves bodies of known size, and the host's fault
 * table supplies error statuses and cut connections. Most tests go through Download, which waits
 * for the outcome; the last one starts a transfer itself and turns the event loop by hand, because
 * it must act while bytes are still arriving. After each failure the old bytes must be intact and
 * no second file may lie beside the target.
 */
#include "core/backend/FileDownload.h"

#include "AwaitAnswer.h"
#include "FakeServerHost.h"
#include "FakeUpdatePeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

// Files of known size, with and without an announced length.
class DownloadPeer : public fakes::FakePeer {
public:
    void Mount(httplib::Server& server) override {
        server.Get("/data.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(300000, 'd'), "application/octet-stream");
        });
        server.Get("/big.bin", [](const httplib::Request&, httplib::Response& res) {
            // 3 MiB, well above the 1 MiB limit that the failure test sets, so this body is
            // refused for its size alone.
            res.set_content(std::string(3 << 20, 'b'), "application/octet-stream");
        });
        // 400 KiB of known length in pieces of 4 KiB, 20 ms apart: about 2 s in all.
        server.Get("/slow.bin", [](const httplib::Request&, httplib::Response& res) {
            constexpr size_t kPiece = 4096;
            constexpr size_t kPieces = 100;
            // httplib calls the provider again with a growing offset until 4096 * 100 = 409,600
            // bytes are out. Each call sends one piece, whatever length is asked for.
            res.set_content_provider(
                kPiece * kPieces, "application/octet-stream",
                [](size_t offset, size_t, httplib::DataSink& sink) {
                    // The first piece goes out at once, so a client sees progress early; the 99
                    // pieces after it wait 20 ms each.
                    if (offset > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    const std::string piece(kPiece, 's');
                    // Returning false ends the transfer, so the server stops sending once the
                    // client has gone.
                    return sink.is_writable() && sink.write(piece.data(), piece.size());
                });
        });
        // A successful status with no bytes at all; the failure test expects it to count as a
        // failed download.
        server.Get("/empty.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(), "application/octet-stream");
        });
    }
};

class FileDownload : public ::testing::Test {
protected:
    void SetUp() override {
        Host.AddPeer(std::make_shared<DownloadPeer>());
        Host.AddPeer(std::make_shared<fakes::FakeUpdatePeer>());
        ASSERT_TRUE(Host.Start());
        ASSERT_TRUE(Dir.isValid());
        // The folder "sub" is not created here. A test that does not call WriteDest first
        // therefore also checks that the download makes the target's folder.
        Dest = Dir.filePath("sub/target.bin");
    }
    QString Url(const char* path) const {
        return QString::fromStdString(Host.HttpBaseUrl()) + QString::fromLatin1(path);
    }
    QByteArray DestBytes() const {
        QFile f(Dest);
        // A marker instead of an empty array, so a missing file is not mistaken for an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void WriteDest(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(Dest).absolutePath());
        // The file is closed when it goes out of scope, so the bytes are on disk before the
        // download starts.
        QFile f(Dest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The download's outcome, waited for; false when it never ended.
    bool Download(const char* path, const Backend::TDownloadOptions& options = {}) {
        // The receiver must outlive the wait, since a download whose receiver is gone never
        // reports its end.
        QObject receiver;
        const auto ok = AwaitAnswer<bool>([&](auto done) {
            Backend::VyrHTTP_Download(Url(path), Dest, options, &receiver, done);
        });
        return ok.value_or(false);
    }
    QStringList FolderFiles() const {
        // Hidden files are listed as well, so a temporary file with a leading dot would be found.
        return QDir(QFileInfo(Dest).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }

    fakes::FakeServerHost Host;
    QTemporaryDir Dir;
    QString Dest;
};

TEST_F(FileDownload, A200AnswerLandsWholeAndReportsItsProgress) {
    WriteDest("old");
    std::vector<int> percents;
    Backend::TDownloadOptions options;
    options.UserAgent = "Vyrenta FM/1.0.75";
    options.Progress = [&percents](int percent) { percents.push_back(percent); };
    ASSERT_TRUE(Download("/data.bin", options));
    EXPECT_EQ(DestBytes(), QByteArray(300000, 'd'));
    // Checked before back() is read, which needs at least one element. Equal neighbours are fine
    // for is_sorted: progress may repeat a value but not fall back.
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(Host.Requests().LastForPath("/data.bin")->userAgent, "Vyrenta FM/1.0.75");
    EXPECT_EQ(FolderFiles(), QStringList{"target.bin"});
}

TEST_F(FileDownload, TheSetupProgramOfTheUpdateServiceDownloads) {
    ASSERT_TRUE(Download("/download/VyrentaFM_Setup.exe"));
    EXPECT_EQ(DestBytes(), QByteArray("MZ fake setup\n"));
}

// Whatever goes wrong, the file that was there stays as it was and nothing half is left.
TEST_F(FileDownload, AFailedDownloadLeavesTheOldFile) {
    // No peer serves these two paths; the faults alone decide the answer. "/missing.bin" has
    // neither a handler nor a fault and so gets the server's not-found answer.
    Host.Faults().Set("/fails.bin", {fakes::FaultKind::Status, 500});
    Host.Faults().Set("/cut.bin", {fakes::FaultKind::Close, 0});
    struct {
        const char* path;
        qint64 maxBytes;
    } const cases[] = {{"/missing.bin", 1 << 20},
                       {"/fails.bin", 1 << 20},
                       {"/cut.bin", 1 << 20},
                       {"/empty.bin", 1 << 20},
                       {"/big.bin", 1 << 20}};
    for (const auto& c : cases) {
        // Written anew in each round, so damage done by one case cannot show up in the next.
        WriteDest("old");
        Backend::TDownloadOptions options;
        options.MaxBytes = c.maxBytes;
        EXPECT_FALSE(Download(c.path, options)) << c.path;
        EXPECT_EQ(DestBytes(), QByteArray("old")) << c.path;
        EXPECT_EQ(FolderFiles(), QStringList{"target.bin"}) << c.path;
    }
}

} // namespace

namespace {

// The receiver goes while the bytes are still arriving (the window closes): the download ends
// unseen, writes nothing more, and the old file stays with nothing half beside it.
TEST_F(FileDownload, AReceiverThatGoesMidDownloadLeavesTheOldFile) {
    WriteDest("old");
    // The callback holds its own share of the flag, so the flag lives as long as the callback
    // does, even if that is longer than this test.
    auto started = std::make_shared<std::atomic_bool>(false);
    Backend::TDownloadOptions options;
    options.Progress = [started](int) { *started = true; };
    auto receiver = std::make_unique<QObject>();
    bool answered = false;
    Backend::VyrHTTP_Download(Url("/slow.bin"), Dest, options, receiver.get(),
                              [&answered](bool) { answered = true; });
    const QDeadlineTimer deadline(10000);
    // The loop is turned in small steps to catch the first progress report, when most of the two
    // seconds of sending still lie ahead. The deadline of 10 s keeps a download that never starts
    // from hanging the test.
    while (!*started && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    ASSERT_TRUE(*started);
    receiver.reset();
    // Long enough for more of the answer to arrive and be refused.
    QEventLoop settle;
    // At one piece every 20 ms, half a second is time for about 25 more pieces, or 100 KiB.
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    // The answer must stay away altogether: even a report of failure would reach a caller that no
    // longer exists.
    EXPECT_FALSE(answered);
    EXPECT_EQ(DestBytes(), QByteArray("old"));
    EXPECT_EQ(FolderFiles(), QStringList{"target.bin"});
}

} // namespace
