#pragma once

#include "core/player/TimeshiftBuffer.h"
#include "core/player/TimeshiftPosition.h"

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class PcmRing;

// Pause, resume and jumps within a playing station. The network thread keeps every packet in
// the buffer and, while the listener hears live, writes its decoded audio to the ring; once the
// listener pauses or jumps back it stops writing, and a thread of this class decodes the kept
// packets from the place heard into the ring instead, at the pace the output takes them.
// Positions are stream frames: the frames the network thread decoded, at 44,100 Hz.
class TimeshiftPlayback {
public:
    // Queues a title for the audio written next to the ring; `onlyNew`: not when it is the one
    // queued last (a jump lands in the song already shown).
    using QueueTitle = std::function<void(const QByteArray& title, bool onlyNew)>;

    TimeshiftPlayback(TimeshiftBuffer::Limits limits, std::shared_ptr<PcmRing> ring,
                      QueueTitle queueTitle, std::function<void()> dropTitles);
    ~TimeshiftPlayback();
    TimeshiftPlayback(const TimeshiftPlayback&) = delete;
    TimeshiftPlayback& operator=(const TimeshiftPlayback&) = delete;

    // The network thread's side.
    void OnConnection();
    void OnPacket(const AVPacket* packet, const AVStream* stream);
    // True when the listener hears live: the caller queues the title as it always does.
    bool OnTitle(const QByteArray& title);
    // Live: into the ring; delayed: only counted. False once the ring is closed.
    bool OnPcm(const int16_t* frames, std::size_t count);
    int64_t DecodedFrames() const { return decoded_.load(); }
    // The delayed play has reached the newest kept packet (nothing unheard is kept).
    bool Drained() const;

    // The owner's side; none of these waits for the network or the decoding.
    void Pause();
    void Resume();
    void GoLive();
    // Moves by `deltaMs` within the kept stream; a jump past live goes live.
    void SeekBy(int64_t deltaMs);
    // `ringPosition`: the ring frame the listener hears now.
    TimeshiftPosition Position(int64_t ringPosition) const;
    // The last jump or live has been carried out: the ring holds what the position says.
    bool Settled() const;
    const TimeshiftBuffer& Buffer() const { return buffer_; }
    // Ends the delayed play for good (the station stops) without waiting for its thread;
    // Stop also waits for it.
    void Halt();
    void Stop();

private:
    enum class Command { None, Follow, Jump, Live };
    struct Mapping {
        int64_t ring;
        int64_t stream;
    };
    void Run();
    bool TakeCommand(Command* command, int64_t* frame);
    void Post(Command command, int64_t frame = 0);
    void StartAt(int64_t index, int64_t skipFrames, bool titleInEffect);
    void ApplyLive();
    void SettlePending();
    void SettlePendingLocked();
    void NoteResumePoint();
    void MapFrom(int64_t ringFrame, int64_t streamFrame);
    bool PlayNext();
    int64_t StreamFrameAt(int64_t ringPosition) const;

    TimeshiftBuffer buffer_;
    std::shared_ptr<PcmRing> ring_;
    QueueTitle queueTitle_;
    std::function<void()> dropTitles_;

    // Network thread.
    std::atomic<int64_t> decoded_{0};
    int64_t packet_ = -1;    // index of the packet being decoded
    int64_t packetDone_ = 0; // its frames already in the ring
    uint64_t seenLiveGeneration_ = 0;
    int64_t lastRecordedFrame_ = -1;

    std::atomic<bool> delayed_{false};
    std::atomic<bool> interrupt_{false}; // a command waits: the delayed play stops writing
    std::atomic<bool> stopped_{false};
    std::atomic<uint64_t> liveGeneration_{0};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    Command command_ = Command::None;
    int64_t commandFrame_ = 0;
    bool resumeKnown_ = false;
    int64_t resumeIndex_ = 0;
    int64_t resumeSkip_ = 0;
    std::deque<Mapping> mappings_;
    bool paused_ = false;
    // Where the last jump made while paused starts in the ring: what the output held then
    // (silence, or audio a sound server drops with the discard) is never heard.
    int64_t heardFloor_ = 0;
    // What a jump or live posted but not yet carried out will make of the position, so that
    // the panel and the desktop see it at once and a second jump goes on from the first.
    int64_t pendingJump_ = -1;
    bool pendingLive_ = false;

    // Delayed play thread.
    std::unique_ptr<class PacketDecoder> decoder_;
    int64_t next_ = -1;     // the next packet to decode; -1: live, nothing to do
    int64_t heardFrom_ = 0; // packets before it only prime the decoder
    int64_t skip_ = 0;      // frames of packet heardFrom_ already heard
    std::atomic<bool> drained_{false};
    std::thread thread_;
};
