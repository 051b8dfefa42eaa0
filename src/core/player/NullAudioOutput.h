#pragma once

#include "core/player/AudioOutput.h"

#include <atomic>
#include <mutex>
#include <thread>

// Consumes audio at the pace of the clock and discards it: a machine without sound still plays
// the stream in real time (titles arrive when they would be heard).
class NullAudioOutput : public AudioOutput {
public:
    ~NullAudioOutput() override;
    bool Open(QString* error) override;
    bool Start(std::shared_ptr<PcmRing> ring) override;
    void Stop() override;
    void Close() override;
    QString Kind() const override { return QStringLiteral("null"); }

private:
    void Run(std::shared_ptr<PcmRing> ring);

    std::thread thread_;
    std::atomic<bool> stop_{false};
};
