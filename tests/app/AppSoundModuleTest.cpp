// The real program and its sound module: the sound libraries are loaded only once the stations
// are on screen, and a play through the module reaches the sound server.
#include "FakeStreamHost.h"
#include "GuiBenchData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 60000;

class AppSoundModule : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "needs the test sound server that scripts/test.sh starts";
        ASSERT_TRUE(Home.isValid());
        // A returning listener's folder with a few stations in the first category.
        ASSERT_TRUE(PrepareGuiBenchData(Home.path(), 3, true));
    }

    void Start(const QStringList& extra, const QStringList& moreEnv = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : moreEnv)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        env.insert("VYRENTA_LOG_STDERR", "1");
        env.remove("VYRENTA_AUDIO_OUTPUT"); // the default: the sound device
        env.insert("VYRENTA_RADIO_SERVER", "127.0.0.1:9");
        env.insert("TMPDIR", Home.path()); // this run's own single-instance lock
        App.setProcessEnvironment(env);
        App.setProcessChannelMode(QProcess::MergedChannels);
        App.start(VYRENTAFM_BIN, QStringList{"--data-dir", Home.path()} + extra);
        ASSERT_TRUE(App.waitForStarted());
    }

    bool WaitFor(const char* line) {
        // Also ends when the program does, so a crash is reported with its output at once.
        const bool settled = QTest::qWaitFor(
            [&] {
                Out += App.readAll();
                return Out.contains(line) || App.state() == QProcess::NotRunning;
            },
            kWaitMs);
        return settled && Out.contains(line);
    }

    QByteArray LoadedLibraries() const {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(App.processId()));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    }

    void TearDown() override {
        if (App.state() == QProcess::NotRunning)
            return;
        App.terminate();
        EXPECT_TRUE(QTest::qWaitFor([&] { return App.state() == QProcess::NotRunning; }, 10000));
    }

    QTemporaryDir Home;
    QProcess App;
    QByteArray Out;
};

} // namespace

// Everything the dynamic loader brings in before the program's window exists (the loader lists
// each library it opens): the sound libraries are not among them.
TEST(AppStartLibraries, NoSoundLibraryIsLoadedBeforeTheWindow) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_DEBUG", "files");
    app.setProcessEnvironment(env);
    app.start(VYRENTAFM_BIN, {"--help"});
    ASSERT_TRUE(app.waitForFinished(30000));
    const QByteArray loaded = app.readAllStandardError();
    ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "the loader listed nothing";
    for (const char* sound : {"libQt6Multimedia", "libpulse", "libvyrenta-sound"})
        EXPECT_FALSE(loaded.contains(sound)) << sound;
}

TEST_F(AppSoundModule, TheSoundLibrariesAreLoadedOnlyAfterTheStationsAreOnScreen) {
    Start({});
    ASSERT_TRUE(WaitFor("Sound module: ")) << Out.constData();
    const qsizetype painted = Out.indexOf("Library painted");
    ASSERT_GE(painted, 0) << Out.constData();
    EXPECT_LT(painted, Out.indexOf("Sound module: ")) << Out.constData();
    EXPECT_TRUE(LoadedLibraries().contains("libQt6Multimedia"));
}

// The loader lists every library it opens, in order with the program's own lines. Before the
// stations' first frame come none of Qt's image plugins (the logo is read without them), not its
// SVG icon engine (the window's buttons are drawn by the program's own), neither Qt's TLS backend
// (the start's network work waits for the stations) nor the engine's TLS library (opened by the
// first https stream), nor libarchive and libsodium (opened by a data archive to install and a
// stored password), nor rlottie (opened by a hint's animation): on a folder's first start (the
// logo drawn and kept) and on the next (the kept logo read).
TEST_F(AppSoundModule, TheFirstFrameLoadsNoImagePluginAndNoTlsBackend) {
    for (const char* run : {"the logo drawn", "the logo read"}) {
        SCOPED_TRACE(run);
        Out.clear();
        Start({}, {QStringLiteral("LD_DEBUG=files")});
        ASSERT_TRUE(WaitFor("Library painted")) << Out.right(4000).constData();
        const QByteArray beforeTheFrame = Out.left(Out.indexOf("Library painted"));
        ASSERT_TRUE(beforeTheFrame.contains("plugins/platforms/")) << "the loader listed nothing";
        for (const char* late : {"plugins/imageformats/", "plugins/iconengines/", "plugins/tls/",
                                 "libgnutls", "libarchive", "libsodium", "librlottie"})
            EXPECT_FALSE(beforeTheFrame.contains(late)) << late;
        TearDown();
    }
}

TEST_F(AppSoundModule, TheFirstPlayLoadsTheModuleAndPlaysOnTheSoundServer) {
    fakes::FakeStreamHost stream;
    stream.Add("/live", fakes::TitledStation("Module Artist - Song", 16000));
    Start({stream.Url("/live")});
    ASSERT_TRUE(WaitFor("Radio started")) << Out.constData();
    EXPECT_TRUE(Out.contains("Sound module: ")) << Out.constData();
    EXPECT_TRUE(Out.contains("Audio output: device")) << Out.constData();
    EXPECT_FALSE(Out.contains("No sound output available")) << Out.constData();
    EXPECT_TRUE(LoadedLibraries().contains("libvyrenta-sound.so"));
}
