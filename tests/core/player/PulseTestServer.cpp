/*
 * Gives device tests a PulseAudio server to play into and a way to capture and measure what was
 * played. The constructor uses the server named by PULSE_SERVER if it answers, else starts a
 * daemon in a temporary folder and points PULSE_SERVER at its socket, so players and pactl or
 * parec started later reach the same server. A recording runs from StartRecording, through parec
 * into a file, to StopRecording, which returns the raw samples that AnalyseTone turns into
 * loudness, pitch and length. SharedPulse creates the server on its first call and keeps it until
 * the process exits.
 */
#include "PulseTestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cmath>
#include <csignal>

namespace {
bool ServerAnswers() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    // pactl reads PULSE_SERVER from this process's environment, so the answer concerns whichever
    // server that names at the moment of the call.
    return pactl.waitForFinished(3000) && pactl.exitCode() == 0;
}

QString DefaultSink() {
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
    pactl.waitForFinished(3000);
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}
} // namespace

PulseTestServer::PulseTestServer() {
    if (qEnvironmentVariableIsSet("PULSE_SERVER") && ServerAnswers()) {
        ready_ = true;
        return;
    }
    const QString base = dir_.path();
    QFile config(base + QStringLiteral("/default.pa"));
    config.open(QIODevice::WriteOnly);
    config.write("load-module module-null-sink sink_name=vyrenta_null rate=44100 channels=2\n"
                 "set-default-sink vyrenta_null\n"
                 "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
                 base.toUtf8() + "/native\n");
    config.close();
    QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QDir().mkpath(base + QStringLiteral("/runtime"));
    // PulseAudio keeps its pid file and sockets below this folder and expects it to be private to
    // its user.
    QFile::setPermissions(base + QStringLiteral("/runtime"), owner);
    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), base);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), base + QStringLiteral("/runtime"));
    // The variable can still be set here, when the server it names gave no answer; the new daemon
    // must not inherit that address.
    env.remove(QStringLiteral("PULSE_SERVER"));
    daemon.setProcessEnvironment(env);
    daemon.start(QStringLiteral("pulseaudio"),
                 {QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                  QStringLiteral("-n"), QStringLiteral("-F"), base + QStringLiteral("/default.pa"),
                  QStringLiteral("--use-pid-file=yes")});
    // With --daemonize=yes the launched process exits once the daemon runs in the background, so
    // finishing with code 0 means started, not ended.
    if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0) {
        error_ = QStringLiteral("pulseaudio did not start: ") +
                 QString::fromUtf8(daemon.readAllStandardError());
        return;
    }
    pidFile_ = base + QStringLiteral("/runtime/pulse/pid");
    qputenv("PULSE_SERVER", ("unix:" + base + QStringLiteral("/native")).toUtf8());
    // Up to 50 tries with 100 ms between them: about five seconds, plus the time pactl itself
    // takes.
    for (int i = 0; i < 50 && !ready_; ++i) {
        ready_ = ServerAnswers();
        if (!ready_)
            QThread::msleep(100);
    }
    if (!ready_)
        error_ = QStringLiteral("pulseaudio does not answer");
}

PulseTestServer::~PulseTestServer() {
    // The path is set only after a daemon was started here, so a server that was already running
    // is never signalled.
    QFile pid(pidFile_);
    if (!pidFile_.isEmpty() && pid.open(QIODevice::ReadOnly)) {
        // Unreadable text converts to 0, and kill() with 0 or a negative id would signal a whole
        // process group.
        const int id = pid.readAll().trimmed().toInt();
        if (id > 0)
            ::kill(id, SIGTERM);
    }
}

void PulseTestServer::StartRecording() {
    parec_ = std::make_unique<QProcess>();
    // Straight into a file: a pipe nobody reads while the test waits would fill and drop audio.
    recordPath_ = dir_.filePath(QStringLiteral("monitor.raw"));
    QFile::remove(recordPath_);
    parec_->setStandardOutputFile(recordPath_);
    parec_->start(QStringLiteral("parec"),
                  {QStringLiteral("-d"), DefaultSink() + QStringLiteral(".monitor"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                   QStringLiteral("--channels=2"), QStringLiteral("--raw"),
                   QStringLiteral("--latency-msec=20")});
    parec_->waitForStarted(3000);
    // The monitor streams silence once it records: the first bytes prove it listens.
    for (int i = 0; i < 500 && QFileInfo(recordPath_).size() == 0; ++i)
        QThread::msleep(10);
}

qint64 PulseTestServer::RecordedBytes() const {
    return QFileInfo(recordPath_).size();
}

QByteArray PulseTestServer::StopRecording() {
    if (!parec_)
        return {};
    parec_->terminate();
    parec_->waitForFinished(3000);
    parec_.reset();
    QFile file(recordPath_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PulseTestServer& SharedPulse() {
    static PulseTestServer server;
    return server;
}

// A frame is four bytes, left sample then right, so index i * 2 is the left channel of frame i.
// Samples quieter than 500 are trimmed from both ends only; quiet ones inside the stretch still
// count.
ToneCheck AnalyseTone(const QByteArray& stereo16, int sampleRate) {
    const auto* samples = reinterpret_cast<const int16_t*>(stereo16.constData());
    qsizetype begin = 0;
    qsizetype frames = stereo16.size() / 4;
    while (begin < frames && std::abs(samples[begin * 2]) < 500)
        ++begin;
    while (frames > begin && std::abs(samples[(frames - 1) * 2]) < 500)
        --frames;
    ToneCheck check;
    // Silence or empty input ends here with all fields zero, which also keeps the divisions below
    // from dividing by zero.
    if (frames - begin < 2)
        return check;
    double sum = 0;
    int crossings = 0;
    qsizetype first = -1, last = -1;
    for (qsizetype i = begin; i < frames; ++i) {
        const double v = samples[i * 2];
        sum += v * v;
        if (i > begin && samples[(i - 1) * 2] < 0 && samples[i * 2] >= 0) {
            ++crossings;
            if (first < 0)
                first = i;
            last = i;
        }
    }
    check.rms = std::sqrt(sum / static_cast<double>(frames - begin));
    check.seconds = double(frames - begin) / sampleRate;
    // n upward crossings enclose n - 1 whole periods. Five crossings whose first and last lie 400
    // frames apart give 4 * 44100 / 400 = 441 Hz.
    if (crossings > 1)
        check.frequency = (crossings - 1) * double(sampleRate) / double(last - first);
    return check;
}
