/*
 * A thread drains the ring at the pace of the steady clock and drops the samples. Start, Stop,
 * Close and the destructor all go through the same join, so at most one thread runs; the join may
 * wait out a 10 ms sleep.
 */
#include "core/player/NullAudioOutput.h"

#include "core/player/PcmRing.h"

#include <chrono>
#include <vector>

NullAudioOutput::~NullAudioOutput() {
    Stop();
}

bool NullAudioOutput::Open(QString*) {
    return true;
}

bool NullAudioOutput::Start(std::shared_ptr<PcmRing> ring) {
    Stop();
    // Stop leaves the flag true, so it is cleared before the thread exists; otherwise Run would
    // leave its loop at once.
    stop_ = false;
    thread_ = std::thread([this, ring = std::move(ring)] { Run(ring); });
    return true;
}

void NullAudioOutput::Stop() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void NullAudioOutput::Close() {
    Stop();
}

void NullAudioOutput::Run(std::shared_ptr<PcmRing> ring) {
    using Clock = std::chrono::steady_clock;
    std::vector<int16_t> scratch;
    auto last = Clock::now();
    double dueFrames = 0;
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = Clock::now();
        dueFrames += std::chrono::duration<double>(now - last).count() * kSampleRate;
        last = now;
        const auto frames = static_cast<std::size_t>(dueFrames);
        // The fraction carries over so that rounding adds no drift: 463.05 frames due means 463
        // read now and 0.05 kept.
        dueFrames -= static_cast<double>(frames);
        scratch.resize(frames * kChannels);
        // A shortfall is heard as silence: the clock does not wait for the stream.
        ring->ReadOrSilence(scratch.data(), frames);
    }
}
