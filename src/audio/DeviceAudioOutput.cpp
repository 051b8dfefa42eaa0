#include "audio/DeviceAudioOutput.h"

#include "core/log/VyrDebug.h"
#include "core/player/PcmRing.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

namespace {
constexpr LogSender kLog{"TStreamPlayer"};
constexpr int kBytesPerFrame = AudioOutput::kChannels * 2;
// Small enough for a quick start, large enough to ride out a busy moment.
constexpr int kSinkBufferMs = 150;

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
    RingIoDevice(std::shared_ptr<PcmRing> ring, QAudioSink** sink, std::atomic<int64_t>* latency)
        : ring_(std::move(ring)), sink_(sink), latency_(latency) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 64 * 1024 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 frames = maxSize / kBytesPerFrame;
        const std::size_t got =
            ring_->Read(reinterpret_cast<int16_t*>(data), static_cast<std::size_t>(frames));
        std::memset(data + got * kBytesPerFrame, 0,
                    static_cast<std::size_t>((frames - static_cast<qint64>(got)) * kBytesPerFrame));
        if (*sink_)
            latency_->store(((*sink_)->bufferSize() - (*sink_)->bytesFree()) / kBytesPerFrame);
        return frames * kBytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<PcmRing> ring_;
    QAudioSink** sink_;
    std::atomic<int64_t>* latency_;
};

DeviceAudioOutput::DeviceAudioOutput() {
    thread_.setObjectName(QStringLiteral("audio-device"));
}

DeviceAudioOutput::~DeviceAudioOutput() {
    Close();
}

bool DeviceAudioOutput::Open(QString* error) {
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
    if (!context_)
        return false;
    bool ok = false;
    QMetaObject::invokeMethod(
        context_,
        [&] {
            sink_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), PlayFormat());
            sink_->setBufferSize(AudioOutput::kSampleRate * kBytesPerFrame * kSinkBufferMs / 1000);
            device_ = new RingIoDevice(ring, &sink_, &latencyFrames_);
            device_->open(QIODevice::ReadOnly);
            sink_->start(device_);
            ok = sink_->error() == QAudio::NoError;
            if (!ok)
                Log(kLog, QStringLiteral("!Audio device did not start, error %1")
                              .arg(int(sink_->error())));
        },
        Qt::BlockingQueuedConnection);
    if (!ok)
        Stop();
    return ok;
}

void DeviceAudioOutput::Stop() {
    if (!context_ || !sink_)
        return;
    QMetaObject::invokeMethod(
        context_,
        [this] {
            sink_->stop();
            delete sink_;
            sink_ = nullptr;
            delete device_;
            device_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
    latencyFrames_ = 0;
}

void DeviceAudioOutput::Close() {
    Stop();
    if (thread_.isRunning()) {
        QMetaObject::invokeMethod(
            context_, [this] { delete context_; }, Qt::BlockingQueuedConnection);
        context_ = nullptr;
        thread_.quit();
        thread_.wait();
    }
}

void RegisterDeviceAudioOutput() {
    RegisterAudioOutput(QStringLiteral("device"),
                        [](const QString&) { return std::make_unique<DeviceAudioOutput>(); });
}
