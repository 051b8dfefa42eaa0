#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

class PcmRing;
struct pa_context;
struct pa_io_event;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

// Plays straight to a PulseAudio-compatible sound server (PipeWire answers the same protocol).
// The server holds a long buffer and asks for more only when a large part of it has played, so
// a playing station wakes the program a few times a second instead of every 20 ms. Because that
// buffer is long, the volume is the stream's own volume on the server, and a pause or a jump of
// the ring corks or flushes the stream: both are heard at once.
class PulseAudioOutput {
public:
    PulseAudioOutput();
    ~PulseAudioOutput();
    PulseAudioOutput(const PulseAudioOutput&) = delete;
    PulseAudioOutput& operator=(const PulseAudioOutput&) = delete;

    // False (with the reason) when no server answers in time.
    bool Connect(QString* error);
    // Plays `ring` from now on at `gain`; never waits for the server.
    bool Start(std::shared_ptr<PcmRing> ring, double gain);
    void Stop();
    void Close();
    // Any thread, never waits: the loop thread passes it to the server.
    void SetVolume(double gain);
    // Frames written to the server that the listener has not heard yet.
    int64_t LatencyFrames() const;

private:
    bool WaitForContextLocked(QString* error);
    void Fill();
    void ApplyControls();
    void SendVolume();
    int64_t QueuedFrames();
    void NoteQueued(int64_t frames);
    void ArmRefill(int64_t queuedFrames);
    void Wake();
    void DropStreamLocked();

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* controlEvent_ = nullptr;
    pa_time_event* refill_ = nullptr;
    int controlFd_ = -1;
    std::shared_ptr<PcmRing> ring_; // touched on the loop thread or under its lock
    int64_t seenDiscards_ = 0;
    bool corked_ = false;
    bool primed_ = false; // audio written since the start or the last flush
    bool connectTimedOut_ = false;
    std::atomic<double> gain_{1.0};
    std::atomic<bool> volumeDirty_{false};
    // When the audio written so far ends playing (steady clock, ns), or what is left of it while
    // the stream is corked: read by any thread without the loop's lock.
    std::atomic<int64_t> playEndNs_{0};
    std::atomic<int64_t> corkedFrames_{-1};
};
