/*
 * A bounded ring passes audio from the writer to the reader under one mutex, with canWrite_
 * signalling room and canRead_ signalling data. Writes go in at head_ + count_; reads leave at
 * head_ and are mirrored into a history indexed by played_. Silence goes into the same history and
 * is also noted in fills_, so RecentValues can refuse a stretch that touches a gap. Methods ending
 * in Locked expect mutex_ to be held. The change listener runs after mutex_ is released, so it may
 * query the ring.
 */
#include "core/player/PcmRing.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {
// About 1.5 s of consumed audio: enough to reach back past any device buffer.
constexpr std::size_t kHistoryFrames = 65536;
constexpr std::size_t kMaxFills = 1024;
} // namespace

// capacity_ must stay declared before data_: members initialise in declaration order, and data_
// takes its size from it. The floor of 1024 also keeps the modulo by capacity_ from dividing by
// zero.
PcmRing::PcmRing(std::size_t capacityFrames)
    : capacity_(std::max<std::size_t>(capacityFrames, 1024)), data_(capacity_ * kChannels),
      history_(kHistoryFrames * kChannels) {}

bool PcmRing::Write(const int16_t* frames, std::size_t count) {
    static const std::atomic<bool> never{false};
    return WriteUntil(frames, count, never) == count;
}

std::size_t PcmRing::WriteUntil(const int16_t* frames, std::size_t count,
                                const std::atomic<bool>& stop) {
    std::unique_lock lock(mutex_);
    std::size_t done = 0;
    while (count > 0) {
        canWrite_.wait(lock, [&] { return closed_ || count_ < capacity_ || stop.load(); });
        if (closed_ || stop.load())
            return done;
        const std::size_t tail = (head_ + count_) % capacity_;
        // A copy stops at the end of the array and the loop goes on at its start. With capacity
        // 1024, head_ 1000 and count_ 20, writing 10 frames puts 4 at slot 1020 and then 6 at slot
        // 0.
        const std::size_t chunk = std::min({count, capacity_ - count_, capacity_ - tail});
        std::memcpy(&data_[tail * kChannels], frames, chunk * kChannels * sizeof(int16_t));
        count_ += chunk;
        written_ += static_cast<int64_t>(chunk);
        frames += chunk * kChannels;
        count -= chunk;
        done += chunk;
        canRead_.notify_all();
    }
    return done;
}

// Taking the mutex, even for nothing, closes the moment between a writer testing `stop` and
// falling asleep, where a notify would be lost. The caller must set its flag first.
void PcmRing::WakeWriters() {
    { std::lock_guard lock(mutex_); }
    canWrite_.notify_all();
}

void PcmRing::SetPaused(bool paused) {
    {
        std::lock_guard lock(mutex_);
        paused_ = paused;
    }
    canRead_.notify_all();
    NotifyChange();
}

bool PcmRing::Paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void PcmRing::Discard() {
    {
        std::lock_guard lock(mutex_);
        read_ += static_cast<int64_t>(count_);
        head_ = (head_ + count_) % capacity_;
        count_ = 0;
        // Lifting the hold lets audio from the new position play as soon as it arrives; the refill
        // amount reached so far is kept.
        holding_ = false;
        ++discards_;
    }
    canWrite_.notify_all();
    NotifyChange();
}

void PcmRing::SetChangeListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

void PcmRing::NotifyChange() {
    // Holding this lock during the call is what lets SetChangeListener promise that no call is
    // running once it returns. A listener must therefore not call SetPaused, Discard or
    // SetChangeListener, which would take the same lock again.
    std::lock_guard lock(listenerMutex_);
    if (listener_)
        listener_();
}

// Mirrors played frames into the history, indexed by absolute played frame.
void PcmRing::MirrorLocked(const int16_t* src, std::size_t frames) {
    int64_t absolute = played_.load();
    for (std::size_t i = 0; i < frames;) {
        const std::size_t slot = static_cast<std::size_t>(absolute) % kHistoryFrames;
        const std::size_t run = std::min(frames - i, kHistoryFrames - slot);
        if (src)
            std::memcpy(&history_[slot * kChannels], src + i * kChannels,
                        run * kChannels * sizeof(int16_t));
        else
            std::fill_n(&history_[slot * kChannels], run * kChannels, int16_t{0});
        i += run;
        absolute += static_cast<int64_t>(run);
    }
    played_ += static_cast<int64_t>(frames);
}

std::size_t PcmRing::ReadLocked(int16_t* dst, std::size_t maxFrames) {
    std::size_t done = 0;
    while (done < maxFrames && count_ > 0) {
        const std::size_t chunk = std::min({maxFrames - done, count_, capacity_ - head_});
        const int16_t* src = &data_[head_ * kChannels];
        std::memcpy(dst + done * kChannels, src, chunk * kChannels * sizeof(int16_t));
        MirrorLocked(src, chunk);
        head_ = (head_ + chunk) % capacity_;
        count_ -= chunk;
        read_ += static_cast<int64_t>(chunk);
        done += chunk;
    }
    if (done > 0)
        canWrite_.notify_all();
    return done;
}

// Silence the output plays for missing audio: counted as played, remembered as a fill.
void PcmRing::FillLocked(int16_t* dst, std::size_t frames) {
    // An empty fill must not be recorded: it would end at played_ and make the next ReadOrSilence
    // take steady playing for a gap that goes on.
    if (frames == 0)
        return;
    std::fill_n(dst, frames * kChannels, int16_t{0});
    const int64_t start = played_.load();
    const int64_t end = start + static_cast<int64_t>(frames);
    if (!fills_.empty() && fills_.back().second == start)
        fills_.back().second = end;
    else
        fills_.emplace_back(start, end);
    // Only fills still inside the history can matter; a bounded list whatever the output does.
    while (!fills_.empty() &&
           (fills_.front().second <= end - int64_t(kHistoryFrames) || fills_.size() > kMaxFills))
        fills_.pop_front();
    MirrorLocked(nullptr, frames);
}

void PcmRing::UnderrunLocked() {
    ++underruns_;
    holding_ = true;
    // In a ring of 44,100 frames the amount goes 4096, 8192, 16384, 32768 and then stays at 33075.
    // It has to stay below the capacity, or a full ring could never end the hold.
    refillFrames_ = std::min(std::max(refillFrames_ * 2, kMinRefillFrames), capacity_ * 3 / 4);
}

std::size_t PcmRing::ReadOrSilence(int16_t* dst, std::size_t frames) {
    std::lock_guard lock(mutex_);
    if (paused_) {
        FillLocked(dst, frames); // a held station is no underrun
        return 0;
    }
    const bool ending = inputEnded_ || closed_;
    // At the end of the input the remainder may be smaller than the refill amount, so it is let
    // out rather than held for good.
    if (holding_ && (count_ >= refillFrames_ || ending))
        holding_ = false;
    const std::size_t available = holding_ ? 0 : std::min(count_, frames);
    const std::size_t missing = frames - available;
    // Audio that starts (or resumes) within this block goes to its end: one gap, not two.
    const bool resuming = !heard_ || (!fills_.empty() && fills_.back().second == played_.load());
    // During a gap the last fill ends at played_, which makes `resuming` true, so a gap over many
    // blocks counts as one underrun.
    if (missing > 0 && !resuming && !ending)
        UnderrunLocked();
    // With 200 frames available for a block of 512, a resuming block is 312 of silence and then
    // the audio; a block that runs dry is the audio and then 312 of silence.
    if (resuming) {
        FillLocked(dst, missing);
        ReadLocked(dst + missing * kChannels, available);
    } else {
        ReadLocked(dst, available);
        FillLocked(dst + available * kChannels, missing);
    }
    if (available > 0)
        heard_ = true;
    return available;
}

bool PcmRing::OverlapsFillLocked(int64_t start, int64_t end) const {
    // Both ranges exclude their end, so a fill [100, 200) does not touch a stretch that starts at
    // 200.
    return std::any_of(fills_.begin(), fills_.end(),
                       [&](const auto& fill) { return fill.first < end && start < fill.second; });
}

std::size_t PcmRing::Read(int16_t* dst, std::size_t maxFrames) {
    std::lock_guard lock(mutex_);
    return paused_ ? 0 : ReadLocked(dst, maxFrames);
}

std::size_t PcmRing::ReadWait(int16_t* dst, std::size_t maxFrames, int timeoutMs) {
    std::unique_lock lock(mutex_);
    // Close ends the wait early, but frames still buffered are handed out after it unless the ring
    // is paused.
    canRead_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [this] { return closed_ || (count_ > 0 && !paused_); });
    return paused_ ? 0 : ReadLocked(dst, maxFrames);
}

bool PcmRing::WaitBuffered(std::size_t frames, int timeoutMs) {
    std::unique_lock lock(mutex_);
    // More than the capacity can never be buffered, so without this clamp such a request would
    // wait out its whole timeout.
    frames = std::min(frames, capacity_);
    return canRead_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return closed_ || count_ >= frames;
    }) && !closed_;
}

void PcmRing::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    canRead_.notify_all();
    canWrite_.notify_all();
}

void PcmRing::EndOfInput() {
    std::lock_guard lock(mutex_);
    inputEnded_ = true;
}

std::size_t PcmRing::RefillFrames() const {
    std::lock_guard lock(mutex_);
    return refillFrames_;
}

bool PcmRing::Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::size_t PcmRing::BufferedFrames() const {
    std::lock_guard lock(mutex_);
    return count_;
}

bool PcmRing::RecentValues(int64_t endFrame, int16_t* dst, std::size_t values) const {
    const std::size_t frames = (values + kChannels - 1) / kChannels;
    std::lock_guard lock(mutex_);
    const int64_t playedSoFar = played_.load();
    const int64_t start = endFrame - static_cast<int64_t>(frames);
    // Older frames have been overwritten: with 100,000 frames played, the oldest one still held is
    // 34,464.
    if (start < 0 || endFrame > playedSoFar ||
        playedSoFar - start > static_cast<int64_t>(kHistoryFrames) ||
        OverlapsFillLocked(start, endFrame))
        return false;
    for (std::size_t v = 0; v < values; ++v) {
        const int64_t frame = start + static_cast<int64_t>(v / kChannels);
        const std::size_t slot = static_cast<std::size_t>(frame) % kHistoryFrames;
        dst[v] = history_[slot * kChannels + v % kChannels];
    }
    return true;
}
