#pragma once

#include "audio/PulseAudioOutput.h"
#include "core/player/AudioOutput.h"

#include <QThread>
#include <atomic>

class QAudioSink;
class RingIoDevice;

// The listener's sound device: straight to the PulseAudio-compatible sound server when one
// answers (see PulseAudioOutput), else through Qt Multimedia. Qt's sink runs on a thread of its
// own so a busy UI thread never starves the audio.
class DeviceAudioOutput : public AudioOutput {
public:
    DeviceAudioOutput();
    ~DeviceAudioOutput() override;
    bool Open(QString* error) override;
    bool Start(std::shared_ptr<PcmRing> ring) override;
    void Stop() override;
    void Close() override;
    int64_t LatencyFrames() const override;
    QString Kind() const override { return QStringLiteral("device"); }

protected:
    void GainChanged() override;

private:
    bool OpenQtSink(QString* error);

    std::unique_ptr<PulseAudioOutput> pulse_; // when the sound server answered
    QThread thread_;
    QObject* context_ = nullptr; // lives on thread_
    QAudioSink* sink_ = nullptr;
    RingIoDevice* device_ = nullptr;
    std::atomic<int64_t> latencyFrames_{0};
};

// Makes "device" available to CreateAudioOutput. Call once at program start.
void RegisterDeviceAudioOutput();
