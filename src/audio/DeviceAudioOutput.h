#pragma once

#include "core/player/AudioOutput.h"

#include <QThread>
#include <atomic>

class QAudioSink;
class RingIoDevice;

// The listener's sound device through Qt Multimedia. The sink runs on a thread of its own so a
// busy UI thread never starves the audio.
class DeviceAudioOutput : public AudioOutput {
public:
    DeviceAudioOutput();
    ~DeviceAudioOutput() override;
    bool Open(QString* error) override;
    bool Start(std::shared_ptr<PcmRing> ring) override;
    void Stop() override;
    void Close() override;
    int64_t LatencyFrames() const override { return latencyFrames_.load(); }
    QString Kind() const override { return QStringLiteral("device"); }

private:
    QThread thread_;
    QObject* context_ = nullptr; // lives on thread_
    QAudioSink* sink_ = nullptr;
    RingIoDevice* device_ = nullptr;
    std::atomic<int64_t> latencyFrames_{0};
};

// Makes "device" available to CreateAudioOutput. Call once at program start.
void RegisterDeviceAudioOutput();
