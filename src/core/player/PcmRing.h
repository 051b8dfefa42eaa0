#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// Decoded audio between the decoder thread (one writer) and the output (one reader).
// Interleaved signed 16-bit stereo frames. The reader side also keeps a short history of what the
// output played, the silence it filled in for missing audio included, so that level data can be
// taken at the position the listener hears and never shows sound over a gap.
class PcmRing {
public:
    static constexpr int kChannels = 2;

    explicit PcmRing(std::size_t capacityFrames);

    // Blocks while the ring is full. False once the ring is closed.
    bool Write(const int16_t* frames, std::size_t count);
    // The same, but a wait for room also ends once `stop` turns true (after WakeWriters).
    // Returns the frames written.
    std::size_t WriteUntil(const int16_t* frames, std::size_t count, const std::atomic<bool>& stop);
    // Wakes a writer waiting in WriteUntil so that it looks at its `stop` again.
    void WakeWriters();
    // While paused the output takes nothing and hears silence; what is buffered stays for later.
    void SetPaused(bool paused);
    bool Paused() const;
    // Drops what is buffered (a jump elsewhere in the stream): counted as read, never played.
    void Discard();
    // Times Discard ran, so an output holding audio of its own knows to drop that too.
    int64_t Discards() const { return discards_.load(); }
    // Called on the changing thread right after SetPaused or Discard, so an output with a long
    // buffer of its own holds or drops it at once instead of when that buffer has played. Keep it
    // short (it runs under a lock of its own); an empty function removes it, and once that call
    // returns no call is running.
    void SetChangeListener(std::function<void()> listener);
    // Never blocks; returns the frames copied.
    std::size_t Read(int16_t* dst, std::size_t maxFrames);
    // For an output that plays on whether or not audio is there: copies what is buffered, fills
    // the rest of the `frames` with silence and counts that silence as played. Returns the
    // frames of real audio. Playing starts on the first audio; when the audio runs out after
    // that (an underrun), the ring holds back until it has the refill amount buffered, and every
    // underrun doubles that amount (from kMinRefillFrames up to three quarters of the ring): a
    // stream that proves irregular gets a longer buffer, a steady one keeps the quick start.
    // Silence before audio that starts or resumes in a block comes first, so a gap is heard once.
    std::size_t ReadOrSilence(int16_t* dst, std::size_t frames);
    // Waits up to timeoutMs for at least one frame.
    std::size_t ReadWait(int16_t* dst, std::size_t maxFrames, int timeoutMs);
    // Waits until at least `frames` are buffered, the ring is closed or the time is up.
    bool WaitBuffered(std::size_t frames, int timeoutMs);

    void Close();
    bool Closed() const;
    // The writer has nothing more (a finite stream ended): what is buffered plays out.
    void EndOfInput();
    // Times the audio ran out while playing, the end of the input not counted.
    int64_t Underruns() const { return underruns_.load(); }
    // Frames the ring holds back for after an underrun (0 before the first one).
    std::size_t RefillFrames() const;
    static constexpr std::size_t kMinRefillFrames = 4096; // about 93 ms

    int64_t WrittenFrames() const { return written_.load(); }
    int64_t ReadFrames() const { return read_.load(); }
    // Frames the output played: the audio read plus the silence it filled in.
    int64_t PlayedFrames() const { return played_.load(); }
    std::size_t BufferedFrames() const;
    std::size_t CapacityFrames() const { return capacity_; }

    // Copies the `values` sample values (channels interleaved) that end at absolute played frame
    // `endFrame`. False when that stretch is no longer (or not yet) in the history, or when the
    // output filled any of it with silence because no audio had arrived.
    bool RecentValues(int64_t endFrame, int16_t* dst, std::size_t values) const;

private:
    std::size_t ReadLocked(int16_t* dst, std::size_t maxFrames);
    void MirrorLocked(const int16_t* src, std::size_t frames);
    bool OverlapsFillLocked(int64_t start, int64_t end) const;
    void FillLocked(int16_t* dst, std::size_t frames);
    void UnderrunLocked();
    void NotifyChange();

    const std::size_t capacity_;
    std::vector<int16_t> data_;
    std::vector<int16_t> history_;
    std::size_t head_ = 0; // next frame to read
    std::size_t count_ = 0;
    bool closed_ = false;
    bool inputEnded_ = false;
    bool heard_ = false;   // the output has taken real audio
    bool holding_ = false; // refilling after an underrun
    bool paused_ = false;
    std::size_t refillFrames_ = 0;
    std::atomic<int64_t> underruns_{0};
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> read_{0};
    std::atomic<int64_t> played_{0};
    std::atomic<int64_t> discards_{0};
    // Stretches [first, second) of played frames that were filled with silence, oldest first.
    std::deque<std::pair<int64_t, int64_t>> fills_;
    mutable std::mutex mutex_;
    std::mutex listenerMutex_;
    std::function<void()> listener_;
    std::condition_variable canRead_;
    std::condition_variable canWrite_;
};
