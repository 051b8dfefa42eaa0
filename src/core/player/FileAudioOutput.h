#pragma once

#include "core/player/AudioOutput.h"

#include <atomic>
#include <cstdio>
#include <thread>

// Writes the decoded audio to a file as fast as it arrives: raw PCM or a WAV file whose sizes
// are filled in when the output is closed. "-" is standard output. For tests and benchmarks.
class FileAudioOutput : public AudioOutput {
public:
    enum Container { Raw, Wav };

    FileAudioOutput(QString path, Container container);
    ~FileAudioOutput() override;
    bool Open(QString* error) override;
    bool Start(std::shared_ptr<PcmRing> ring) override;
    void Stop() override;
    void Close() override;
    QString Kind() const override;

private:
    void Run(std::shared_ptr<PcmRing> ring);
    void WriteWavHeader(uint32_t dataBytes);

    QString path_;
    Container container_;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> dataBytes_{0};
};
