/*
 * Plays a ring of decoded audio on the listener's device by one of two routes, chosen in Open. If
 * PulseAudioOutput connects, it is kept in pulse_ and the other calls go to it. Otherwise
 * OpenQtSink checks the default device and starts a thread, and Start builds a QAudioSink there
 * that pulls from the ring through RingIoDevice. The Qt sink is created and destroyed only through
 * blocking calls onto that thread, so Open has to succeed before Start.
 */
#include "audio/DeviceAudioOutput.h"

#include "core/log/VyrDebug.h"
#include "core/player/PcmRing.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr LogSender kLog{"TStreamPlayer"};
// Two bytes for each 16-bit sample, so a stereo frame takes 4 bytes.
constexpr int kBytesPerFrame = AudioOutput::kChannels * 2;
// Small enough for a quick start, large enough to ride out a busy moment.
constexpr int kSinkBufferMs = 150;

// The socket of the PulseAudio-compatible sound server, when it is a local one.
QByteArray SoundServerSocket() {
    QByteArray server = qgetenv("PULSE_SERVER").trimmed();
    if (!server.isEmpty()) {
        if (server.contains(' ') || !(server.startsWith("unix:") || server.startsWith('/')))
            return {}; // a list or a network server: only the audio library can tell
        // "unix:/tmp/native" becomes "/tmp/native"; a plain path is used as it stands.
        return server.startsWith("unix:") ? server.mid(5) : server;
    }
    const QByteArray runtime = qgetenv("PULSE_RUNTIME_PATH");
    if (!runtime.isEmpty())
        return runtime + "/native";
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    return xdg.isEmpty() ? QByteArray() : xdg + "/pulse/native";
}

// Qt Multimedia connects to the sound server once per process and never again when that first
// attempt fails, so it is first asked only once a local server answers: a server that comes up
// later is then found at the next start instead of after a restart of the program.
bool SoundServerAnswers() {
    const QByteArray path = SoundServerSocket();
    // True here also means "cannot tell": Qt is then allowed to try rather than being blocked by a
    // missing path.
    if (path.isEmpty())
        return true;
    sockaddr_un address{};
    // The >= keeps one byte for the terminating zero, which the zeroed struct already holds.
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return true;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

QAudioFormat PlayFormat() {
    QAudioFormat format;
    format.setSampleRate(AudioOutput::kSampleRate);
    format.setChannelCount(AudioOutput::kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}
} // namespace

// Pull source for the sink: real audio from the ring, silence where the stream falls behind.
class RingIoDevice : public QIODevice {
public:
    using GainFn = std::function<void(int16_t*, std::size_t)>;
    RingIoDevice(std::shared_ptr<PcmRing> ring, QAudioSink** sink, std::atomic<int64_t>* latency,
                 GainFn gain)
        : ring_(std::move(ring)), sink_(sink), latency_(latency), gain_(std::move(gain)) {}
    bool isSequential() const override { return true; }
    // Never reports zero, so the sink keeps pulling even while the ring is empty; readData fills
    // the gap with silence.
    qint64 bytesAvailable() const override { return 64 * 1024 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Rounds down to whole frames: with 4-byte frames, a request for 4098 bytes yields 1024
        // frames and returns 4096.
        const qint64 frames = maxSize / kBytesPerFrame;
        // The ring counts the silence as played, so the meter knows the listener hears a gap.
        const std::size_t got = ring_->ReadOrSilence(reinterpret_cast<int16_t*>(data),
                                                     static_cast<std::size_t>(frames));
        gain_(reinterpret_cast<int16_t*>(data), got);
        // The sink is reached through the owner's pointer, which Stop clears. The bytes waiting in
        // its buffer, divided by the frame size, give the latency in frames.
        if (*sink_)
            latency_->store(((*sink_)->bufferSize() - (*sink_)->bytesFree()) / kBytesPerFrame);
        return frames * kBytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<PcmRing> ring_;
    QAudioSink** sink_;
    std::atomic<int64_t>* latency_;
    GainFn gain_;
};

DeviceAudioOutput::DeviceAudioOutput() {
    thread_.setObjectName(QStringLiteral("audio-device"));
}

DeviceAudioOutput::~DeviceAudioOutput() {
    Close();
}

int64_t DeviceAudioOutput::LatencyFrames() const {
    return pulse_ ? pulse_->LatencyFrames() : latencyFrames_.load();
}

void DeviceAudioOutput::GainChanged() {
    // Only the server needs telling; on the Qt route the gain is applied to the samples at each
    // read.
    if (pulse_)
        pulse_->SetVolume(Gain());
}

bool DeviceAudioOutput::Open(QString* error) {
    if (pulse_)
        return true;
    auto pulse = std::make_unique<PulseAudioOutput>();
    QString why;
    if (pulse->Connect(&why)) {
        pulse_ = std::move(pulse);
        Log(kLog, QStringLiteral("#Audio device: the sound server"));
        return true;
    }
    Log(kLog, QStringLiteral("#Sound server not reached (%1), trying Qt Multimedia").arg(why));
    return OpenQtSink(error);
}

bool DeviceAudioOutput::OpenQtSink(QString* error) {
    // Shared by all instances: after one successful probe the socket is not tried again in this
    // process.
    static std::atomic<bool> serverSeen{false};
    if (!serverSeen && !SoundServerAnswers()) {
        if (error)
            *error = QStringLiteral("the sound server does not answer");
        return false;
    }
    serverSeen = true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        if (error)
            *error = QStringLiteral("no audio output device");
        return false;
    }
    if (!device.isFormatSupported(PlayFormat())) {
        if (error)
            *error = QStringLiteral("the audio device does not take 44100 Hz stereo 16-bit");
        return false;
    }
    // A repeated Open keeps the running thread. The context is moved before the start, so whatever
    // is invoked on it runs on thread_.
    if (!thread_.isRunning()) {
        context_ = new QObject;
        context_->moveToThread(&thread_);
        thread_.start();
    }
    Log(kLog, QStringLiteral("#Audio device: ") + device.description());
    return true;
}

bool DeviceAudioOutput::Start(std::shared_ptr<PcmRing> ring) {
    Stop();
    if (pulse_)
        return pulse_->Start(std::move(ring), Gain());
    if (!context_)
        return false;
    bool ok = false;
    // Blocking makes the captured references to ring and ok valid, but calling this from thread_
    // itself would deadlock.
    QMetaObject::invokeMethod(
        context_,
        [&] {
            sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), PlayFormat());
            // At 44100 Hz with 4-byte frames this is 44100 * 4 * 150 / 1000 = 26460 bytes.
            sink_->setBufferSize(AudioOutput::kSampleRate * kBytesPerFrame * kSinkBufferMs / 1000);
            device_ = new RingIoDevice(
                ring, &sink_, &latencyFrames_,
                [this](int16_t* samples, std::size_t frames) { ApplyGain(samples, frames); });
            device_->open(QIODevice::ReadOnly);
            sink_->start(device_);
            ok = sink_->error() == QAudio::NoError;
            if (!ok)
                Log(kLog, QStringLiteral("!Audio device did not start, error %1")
                              .arg(int(sink_->error())));
        },
        Qt::BlockingQueuedConnection);
    // A failed start leaves the sink and its device allocated; Stop frees both.
    if (!ok)
        Stop();
    return ok;
}

void DeviceAudioOutput::Stop() {
    if (pulse_)
        pulse_->Stop();
    if (!context_ || !sink_)
        return;
    QMetaObject::invokeMethod(
        context_,
        [this] {
            // The sink goes first because it reads from device_ until it is stopped.
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
            delete device_;
            device_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    // Reset after the blocking call, when no read can store a newer value any more.
    latencyFrames_ = 0;
}

void DeviceAudioOutput::Close() {
    // Must precede the teardown below, since removing the Qt sink needs context_ and a running
    // thread.
    Stop();
    pulse_.reset();
    if (thread_.isRunning()) {
        // Deleted on the thread it lives on, while that event loop still runs; quit comes
        // afterwards.
        QMetaObject::invokeMethod(
            context_, [this] { delete context_; }, Qt::BlockingQueuedConnection);
        context_ = nullptr;
        thread_.quit();
        thread_.wait();
    }
}
