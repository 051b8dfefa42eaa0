/*
 * Runs one renderer as a child process and learns how it is doing by polling two files in a
 * temporary directory, renderer.log and audio.raw. The constructor starts the process and returns
 * at once; WaitReady() then reads the port out of the log, and Location() gives a usable address
 * only after that. A failure is kept in error_, which makes later waits return false at once until
 * Restart() clears it.
 */
#include "CastRendererRig.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>
#include <csignal>

namespace {
// Waits inside an event loop, so QProcess can take in output and notice the child's exit; after a
// plain sleep Running() could still report a dead renderer.
void Pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

bool TCastRendererRig::Available() {
    return !qEnvironmentVariableIsEmpty("VYRENTA_CAST_RIG");
}

TCastRendererRig::TCastRendererRig(const QString& friendlyName)
    : friendlyName_(friendlyName), uuid_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (!Available()) {
        error_ = QStringLiteral("not inside the cast rig (scripts/lib/cast-rig.sh run)");
        return;
    }
    Start();
}

void TCastRendererRig::Start() {
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->start(QStringLiteral("bash"),
                    {qEnvironmentVariable("VYRENTA_CAST_RIG"), QStringLiteral("renderer"),
                     dir_.path(), friendlyName_, uuid_});
}

TCastRendererRig::~TCastRendererRig() {
    Kill();
}

QString TCastRendererRig::Log() const {
    QFile file(dir_.filePath(QStringLiteral("renderer.log")));
    file.open(QIODevice::ReadOnly);
    QString log = QString::fromUtf8(file.readAll());
    if (process_)
        log += QString::fromUtf8(process_->readAllStandardOutput());
    return log;
}

bool TCastRendererRig::WaitReady(int timeoutMs) {
    static const QRegularExpression registered(QStringLiteral("Registered IP=\\S+ port=(\\d+)"));
    QElapsedTimer clock;
    clock.start();
    // An error set earlier, as by the constructor outside the rig, skips the loop and is kept
    // unchanged.
    while (error_.isEmpty() && clock.elapsed() < timeoutMs) {
        if (!Running()) {
            error_ = QStringLiteral("the renderer ended: ") + Log();
            return false;
        }
        const auto match = registered.match(Log());
        // "Ready" follows once the services are registered and the first announcement is out.
        if (match.hasMatch() && Log().contains(QStringLiteral("Ready for rendering"))) {
            port_ = match.captured(1).toInt();
            return true;
        }
        Pause(50);
    }
    if (error_.isEmpty())
        error_ = QStringLiteral("the renderer did not come up: ") + Log();
    return false;
}

QUrl TCastRendererRig::Location() const {
    return QUrl(QStringLiteral("http://%1:%2/description.xml")
                    .arg(qEnvironmentVariable("VYRENTA_CAST_RIG_RENDERER_ADDR"))
                    .arg(port_));
}

qint64 TCastRendererRig::AudioBytes() const {
    return QFileInfo(dir_.filePath(QStringLiteral("audio.raw"))).size();
}

bool TCastRendererRig::AudioFlows(qint64 minBytes, int timeoutMs) const {
    // Growth counts from this call, so sound written earlier does not help. The default of 44100
    // bytes is a quarter of a second of 44.1 kHz 16-bit stereo.
    const qint64 start = AudioBytes();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (AudioBytes() - start >= minBytes)
            return true;
        Pause(100);
    }
    return false;
}

void TCastRendererRig::Kill() {
    if (!Running())
        return;
    ::kill(static_cast<pid_t>(process_->processId()), SIGKILL);
    // Waiting up to 5 s lets QProcess see the exit, so that Running() turns false before the
    // caller goes on.
    process_->waitForFinished(5000);
}

bool TCastRendererRig::Restart(int timeoutMs) {
    Kill();
    if (!Available())
        return false;
    error_.clear();
    port_ = 0;
    // The old log may still hold a Registered line with the old port, which WaitReady() would take
    // for the new process.
    QFile::remove(dir_.filePath(QStringLiteral("renderer.log")));
    Start();
    return WaitReady(timeoutMs);
}

bool TCastRendererRig::Running() const {
    return process_ && process_->state() != QProcess::NotRunning;
}
