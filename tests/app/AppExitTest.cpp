// The real program against peers that accept and never answer: exit never waits on them.
#include "FakeStreamHost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using fakes::FakeStreamHost;

// Accepts every connection and keeps it open without a byte of answer.
class BlackHole {
public:
    BlackHole() {
        FServer.listen(QHostAddress::LocalHost);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = FServer.nextPendingConnection())
                FHeld.append(s);
        });
    }
    quint16 Port() const { return FServer.serverPort(); }
    int Held() const { return int(FHeld.size()); }

private:
    QTcpServer FServer;
    QList<QTcpSocket*> FHeld;
};

// A data folder past its first start, so the program goes straight to the radio screen.
QString ReturningListenersFolder(const QTemporaryDir& home) {
    const QString local = home.filePath("VyrentaFM/LocalFiles");
    QDir().mkpath(local);
    QFile settings(local + "/app.ini");
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[User]\r\nInitialStart=0\r\nWizardShown=1\r\n");
    return local;
}

// The program's environment: log lines on stderr, no sound device, the given directory, and
// the single-instance lock in the test's own folder.
QProcessEnvironment ProgramEnvironment(const QTemporaryDir& home, quint16 directoryPort) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VYRENTA_LOG_STDERR", "1");
    env.insert("VYRENTA_AUDIO_OUTPUT", "null");
    env.insert("VYRENTA_RADIO_SERVER", QString("127.0.0.1:%1").arg(directoryPort));
    env.insert("TMPDIR", home.path());
    return env;
}

void StartProgram(QProcess& app, const QProcessEnvironment& env, const QTemporaryDir& home,
                  const QString& address) {
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(VYRENTAFM_BIN, {"--data-dir", home.path(), address});
}

} // namespace

TEST(AppExit, ClosingWhileTheDirectoryAndDiscogsHangEndsTheProcessAtOnce) {
    BlackHole directory;
    BlackHole discogs;
    FakeStreamHost stream;
    stream.Add("/live", fakes::TitledStation("Stalled Artist - Song", 16000));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // An installation past its first start: the radio screen looks the song up.
    const QString local = ReturningListenersFolder(home);
    QFile update(local + "/app_update.ini");
    ASSERT_TRUE(update.open(QIODevice::WriteOnly));
    update.write(QString("[Config]\r\nDiscogsURL=http://127.0.0.1:%1\r\nDiscogsKey=key\r\n"
                         "DiscogsSecret=secret\r\n")
                     .arg(discogs.Port())
                     .toUtf8());
    update.close();

    QProcess app;
    const QProcessEnvironment env = ProgramEnvironment(home, directory.Port());
    StartProgram(app, env, home, stream.Url("/live"));
    ASSERT_TRUE(app.waitForStarted());
    QByteArray out;
    // Both peers hold a request: the directory's probe and the song's lookup.
    const bool bothHeld = QTest::qWaitFor(
        [&] {
            out += app.readAll();
            return directory.Held() > 0 && discogs.Held() > 0;
        },
        60000);
    ASSERT_TRUE(bothHeld) << out.constData();

    QElapsedTimer exit;
    exit.start();
    app.terminate();
    const bool ended = QTest::qWaitFor([&] { return app.state() == QProcess::NotRunning; }, 10000);
    out += app.readAll();
    ASSERT_TRUE(ended) << out.constData();
    // The peers still hold their requests: nothing waited for them. The time is reported for
    // the reader; probes and lookups would hold the process for many seconds.
    EXPECT_GT(directory.Held(), 0);
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    RecordProperty("ExitMs", int(exit.elapsed()));
    std::printf("exit took %lld ms\n", static_cast<long long>(exit.elapsed()));

    // Started again at once, while Discogs still holds the old lookup: the guard lets the new
    // run in and it plays, instead of handing over to a process that is still winding down.
    QProcess again;
    StartProgram(again, env, home, stream.Url("/live"));
    ASSERT_TRUE(again.waitForStarted());
    QByteArray secondOut;
    const bool plays = QTest::qWaitFor(
        [&] {
            secondOut += again.readAll();
            return secondOut.contains("Radio started") || again.state() == QProcess::NotRunning;
        },
        60000);
    EXPECT_TRUE(plays && secondOut.contains("Radio started")) << secondOut.constData();
    EXPECT_EQ(again.state(), QProcess::Running);
    again.terminate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return again.state() == QProcess::NotRunning; }, 10000));
}

// A station that sends a new title with every byte of audio: the window still serves its events,
// so the program ends at once when told to, and history gets a few rows, not one per title.
TEST(AppExit, QuittingWhileAStationFloodsTitlesEndsTheProcessAtOnce) {
    FakeStreamHost stream;
    stream.Add("/flood", fakes::TitleFloodStation(1, true, 20, true));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QFileInfo::exists(ReturningListenersFolder(home) + "/app.ini"));
    BlackHole directory;

    QProcess app;
    StartProgram(app, ProgramEnvironment(home, directory.Port()), home, stream.Url("/flood"));
    ASSERT_TRUE(app.waitForStarted());
    QByteArray out;
    const bool flooded = QTest::qWaitFor(
        [&] {
            out += app.readAll();
            return out.count("Broadcast SongTitle") >= 3;
        },
        60000);
    ASSERT_TRUE(flooded) << out.right(4000).constData();
    // Seconds of the flood, heard as the listener would.
    QTest::qWait(3000);
    out += app.readAll();

    QElapsedTimer exit;
    exit.start();
    app.terminate();
    const bool ended = QTest::qWaitFor([&] { return app.state() == QProcess::NotRunning; }, 10000);
    out += app.readAll();
    if (!ended)
        app.kill();
    ASSERT_TRUE(ended) << out.right(4000).constData();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    // Thousands of titles a second reached the engine; a few a second reached the screen.
    EXPECT_LT(out.count("Broadcast SongTitle"), 40) << out.right(4000).constData();
    std::printf("exit took %lld ms\n", static_cast<long long>(exit.elapsed()));
}
