/*
 * Tests what needs more than one process or thread: a second start handing its command to the
 * first, and what is left after an exception or a crash. The guard tests that pass messages keep
 * one guard in this thread and send from another, because the receiving side needs this thread's
 * event loop to turn. SingleInstanceRun starts the real program and waits for FirstShow in its log
 * before a test starts a second one on the same data folder. The crash tests run a small probe
 * program and judge it by its exit, its output and its log file.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {
// Collects what `process` writes into `output` until `marker` shows in it.
bool WaitForOutput(QProcess& process, QByteArray& output, const char* marker, int timeoutMs) {
    return QTest::qWaitFor(
        [&] {
            // Blocks for at most 50 ms, then adds what came. The output is kept from call to call,
            // so a marker split between two reads is still found, and one collected earlier counts
            // at once.
            process.waitForReadyRead(50);
            output += process.readAll();
            return output.contains(marker);
        },
        timeoutMs);
}

QString UniqueName() {
    return QString("VyrentaTest%1x%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
}

// A running program in its own data folder: the instance a second start meets. Log lines go to
// stderr and the directory is one nobody answers.
class SingleInstanceRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        env.insert("VYRENTA_LOG_STDERR", "1");
        env.insert("VYRENTA_RADIO_SERVER", "127.0.0.1:9"); // loopback only; nothing listens there
        first.setProcessEnvironment(env);
        // readAll reads standard output only; merging the channels brings in the log lines from
        // stderr.
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.start(VYRENTAFM_BIN, args);
        ASSERT_TRUE(first.waitForStarted());
        // The second start must meet a program that is already up, so the test body waits for
        // this; a failed assertion here skips it.
        ASSERT_TRUE(WaitForOutput(first, firstOut, "FirstShow", 30000)) << firstOut.constData();
    }

    // The order counts: args reads dir.path() while the members are built, so dir comes first. On
    // the way out the process is killed by its destructor before the folder is removed.
    QTemporaryDir dir;
    const QStringList args{"--data-dir", dir.path()};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcess first;
    QByteArray firstOut;
};

} // namespace

TEST(SingleInstance, SecondGuardFindsTheFirstAndHandsOverItsCommand) {
    const QString name = UniqueName();
    TSingleInstance first(name);
    ASSERT_TRUE(first.Acquire());
    QString gotCommand;
    QStringList gotArgs;
    QObject::connect(&first, &TSingleInstance::MessageReceived,
                     [&](const QString& c, const QStringList& a) {
                         gotCommand = c;
                         gotArgs = a;
                     });
    // Both start as the opposite of what is expected, so a thread that never reached the calls
    // fails the test.
    bool acquired = true;
    bool delivered = false;
    std::unique_ptr<QThread> second(QThread::create([&] {
        TSingleInstance other(name);
        acquired = other.Acquire();
        delivered = other.SendToRunning("open", {"http://127.0.0.1:8000/stream", "x y"});
    }));
    second->start();
    const bool got =
        QTest::qWaitFor([&] { return !gotCommand.isEmpty() && second->isFinished(); }, 5000);
    // The thread writes to this function's locals, so it is joined before an assertion may return;
    // after the join its results can be read without a lock.
    second->wait();
    ASSERT_TRUE(got);
    EXPECT_FALSE(acquired);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(gotCommand, "open");
    EXPECT_EQ(gotArgs, (QStringList{"http://127.0.0.1:8000/stream", "x y"}));
}

TEST(SingleInstance, ForeignBytesAreDroppedAndTheGuardKeepsListening) {
    const QString name = UniqueName();
    TSingleInstance first(name);
    ASSERT_TRUE(first.Acquire());
    int messages = 0;
    QObject::connect(&first, &TSingleInstance::MessageReceived, [&] { ++messages; });
    bool delivered = false;
    std::unique_ptr<QThread> peer(QThread::create([&] {
        QLocalSocket s;
        s.connectToServer(TSingleInstance::SocketName(name));
        if (s.waitForConnected(2000)) {
            s.write("GET / HTTP/1.0\r\n\r\n");
            s.waitForBytesWritten(2000);
            s.waitForDisconnected(2000);
        }
        // This guard sends without acquiring first. A count of one shows that the HTTP bytes
        // raised no signal and that the socket still served the next peer.
        delivered = TSingleInstance(name).SendToRunning("activate");
    }));
    peer->start();
    const bool got = QTest::qWaitFor([&] { return messages == 1 && peer->isFinished(); }, 5000);
    peer->wait();
    ASSERT_TRUE(got);
    EXPECT_TRUE(delivered);
}

namespace {
QByteArray Be32(quint32 v) {
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << v;
    return bytes;
}

// Writes magic, length and payload to the guard's socket as a peer of this user could.
void SendRaw(const QString& name, const QByteArray& payload) {
    QLocalSocket s;
    s.connectToServer(TSingleInstance::SocketName(name));
    if (!s.waitForConnected(2000))
        return;
    // The length in the header is the true one, so only the counts inside the payload lie: for the
    // last hostile entry it is 4 + 4 + 2 = 10.
    s.write("VYR1" + Be32(static_cast<quint32>(payload.size())) + payload);
    s.waitForBytesWritten(2000);
    s.waitForDisconnected(2000);
}
} // namespace

TEST(SingleInstance, CountsAndLengthsBeyondThePayloadAreRefusedAndTheGuardListensOn) {
    const QString name = UniqueName();
    TSingleInstance first(name);
    ASSERT_TRUE(first.Acquire());
    QList<QStringList> received;
    QObject::connect(
        &first, &TSingleInstance::MessageReceived,
        [&](const QString& c, const QStringList& a) { received << (QStringList{c} + a); });
    // A payload is a count, then for each string its length in bytes and its UTF-16 text. The
    // fourth entry holds one whole string of two bytes and then eight bytes too many.
    const QByteArray hostile[] = {
        Be32(0xFFFFFFF0) + QByteArray(16, 'x'),        // billions of strings in 20 bytes
        Be32(1) + Be32(0x7FFFFFF0) + QByteArray(8, 0), // one string of 2 GB
        Be32(1) + Be32(3) + QByteArray(3, 'a'),        // half a UTF-16 unit
        Be32(1) + Be32(2) + QByteArray(2, 'a') + "trailing",
        Be32(2) + Be32(2) + QByteArray(2, 'a'), // the second string is missing
    };
    bool delivered = false;
    std::unique_ptr<QThread> peer(QThread::create([&] {
        for (const QByteArray& payload : hostile)
            SendRaw(name, payload);
        delivered = TSingleInstance(name).SendToRunning("open", {"http://127.0.0.1:9/a"});
    }));
    peer->start();
    const bool got = QTest::qWaitFor([&] { return peer->isFinished(); }, 10000);
    peer->wait();
    // The thread may finish before a message has been handled here, so pending events are run
    // before the list is compared; an accepted hostile payload would show up as an extra entry.
    QCoreApplication::processEvents();
    ASSERT_TRUE(got);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(received, (QList<QStringList>{{"open", "http://127.0.0.1:9/a"}}));
}

TEST(SingleInstance, AHandOverLongerThanOneMessageArrivesWholeAndInOrder) {
    const QString name = UniqueName();
    TSingleInstance first(name);
    ASSERT_TRUE(first.Acquire());
    QStringList got;
    QObject::connect(&first, &TSingleInstance::MessageReceived,
                     [&](const QString& c, const QStringList& a) {
                         if (c == "open")
                             got += a;
                     });
    QStringList sent;
    // An address with a one-digit number has 1028 characters, or 2056 bytes in UTF-16, so 200 of
    // them come to over 400 KB and cannot fit one message of 64 KiB.
    for (int i = 0; i < 200; ++i)
        sent << QString("file:///home/listener/%1/%2.pls").arg(QString(1000, 'p')).arg(i);
    bool delivered = false;
    bool tooLongDelivered = true;
    QString tooLongError;
    std::unique_ptr<QThread> second(QThread::create([&] {
        TSingleInstance other(name);
        delivered = other.SendToRunning("open", sent);
        // 40000 characters are 80000 bytes, more than 64 KiB in a single string, so this is
        // expected to fail with an error and not to arrive cut.
        tooLongDelivered = other.SendToRunning("open", {QString(40000, 'u')});
        tooLongError = other.LastError();
    }));
    second->start();
    const bool finished = QTest::qWaitFor([&] { return second->isFinished(); }, 10000);
    second->wait();
    QCoreApplication::processEvents();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent); // in order, each whole
    EXPECT_FALSE(tooLongDelivered);
    EXPECT_TRUE(tooLongError.contains("64 KiB")) << tooLongError.toStdString();
}

TEST(SingleInstance, NameIsSafeForASocketAndPerUser) {
    // The space, the slashes and the dots are dropped, which leaves VyrentaFMx before the AppMutex
    // part.
    const QString n = TSingleInstance::SocketName("Vyrenta FM/../x");
    EXPECT_TRUE(n.startsWith("VyrentaFMxAppMutex-"));
    EXPECT_FALSE(n.contains('/'));
}

TEST_F(SingleInstanceRun, SecondProcessExitsWithOneAndRaisesTheFirst) {
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VYRENTAFM_BIN, args);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(WaitForOutput(first, firstOut, "Second instance: activate", 10000))
        << firstOut.constData();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(10000);
}

TEST_F(SingleInstanceRun, ASecondStartWithoutADisplayHandsItsAddressOver) {
    // A terminal or a service with no display server: a window could not be shown here.
    QProcessEnvironment headless = env;
    // Replaces any offscreen platform the tests run on. With xcb and no DISPLAY a QApplication
    // aborts as it is made, so a normal exit means the address went over without one.
    headless.insert("QT_QPA_PLATFORM", "xcb");
    headless.remove("DISPLAY");
    headless.remove("WAYLAND_DISPLAY");
    QProcess second;
    second.setProcessEnvironment(headless);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(VYRENTAFM_BIN, args + QStringList{"http://127.0.0.1:9/live.mp3"});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << second.readAll().constData();
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(
        WaitForOutput(first, firstOut, "Second instance: open http://127.0.0.1:9/live.mp3", 10000))
        << firstOut.constData();
    first.terminate();
    first.waitForFinished(10000);
}

TEST(CrashReport, ExceptionsInHandlersAndWorkersAreLoggedAndTheAppRunsOn) {
    for (const char* mode : {"handler", "worker"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        QProcess probe;
        probe.start(CRASH_PROBE_BIN, {mode, dir.path()});
        ASSERT_TRUE(probe.waitForFinished(30000));
        const QByteArray err = probe.readAllStandardError();
        // The probe gives up after ten seconds and returns 4, well inside the wait above; 0 means
        // it found both the exception line and its own message in the log.
        EXPECT_EQ(probe.exitCode(), 0) << err.constData();
        EXPECT_TRUE(probe.readAllStandardOutput().contains("ALIVE"));
        EXPECT_TRUE(err.contains("!Exception")) << err.constData();
    }
}

TEST(CrashReport, FatalSignalLeavesACrashLogWithABacktrace) {
    QTemporaryDir dir;
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The sanitizer would print its own report first; the crash log is what is under test.
    env.insert("ASAN_OPTIONS",
               "detect_leaks=0:handle_segv=0:handle_abort=0:allow_user_segv_handler=1");
    probe.setProcessEnvironment(env);
    probe.start(CRASH_PROBE_BIN, {"segv", dir.path()});
    ASSERT_TRUE(probe.waitForFinished(30000));
    // The handler must write its log and still let the signal end the process; had raise returned,
    // the probe would have exited normally with 3.
    EXPECT_EQ(probe.exitStatus(), QProcess::CrashExit);
    const QStringList logs = QDir(dir.path()).entryList({"crash-*.log"});
    ASSERT_EQ(logs.size(), 1);
    QFile f(QDir(dir.path()).filePath(logs.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("SEGV")) << text.constData();
    EXPECT_TRUE(text.contains("Backtrace")) << text.constData();
    EXPECT_TRUE(text.contains("ui_crash_probe")) << text.constData();
}
