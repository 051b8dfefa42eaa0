#include "core/player/TimeshiftPlayback.h"

#include "core/player/AudioOutput.h"
#include "core/player/PacketDecoder.h"
#include "core/player/PcmRing.h"

#include <algorithm>
#include <chrono>

namespace {
// Packets decoded and thrown away before the first one heard: the decoder's state (a bit
// reservoir, the overlap of the previous block) then matches the live decoder's.
constexpr int64_t kPrimePackets = 3;
constexpr int64_t kFramesPerMs = AudioOutput::kSampleRate / 1000;

int64_t FramesToMs(int64_t frames) {
    return frames * 1000 / AudioOutput::kSampleRate;
}
} // namespace

TimeshiftPlayback::TimeshiftPlayback(TimeshiftBuffer::Limits limits, std::shared_ptr<PcmRing> ring,
                                     QueueTitle queueTitle, std::function<void()> dropTitles)
    : buffer_(std::move(limits)), ring_(std::move(ring)), queueTitle_(std::move(queueTitle)),
      dropTitles_(std::move(dropTitles)) {
    mappings_.push_back({0, 0});
}

TimeshiftPlayback::~TimeshiftPlayback() {
    Stop();
}

void TimeshiftPlayback::Halt() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    interrupt_ = true;
    ring_->WakeWriters();
    wake_.notify_all();
}

void TimeshiftPlayback::Stop() {
    Halt();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

// A connection that broke while the listener was away: what was written before is heard, and
// the rest follows from the kept packets even when no new packet comes.
void TimeshiftPlayback::OnConnection() {
    buffer_.NewConnection();
    if (delayed_)
        NoteResumePoint();
}

void TimeshiftPlayback::OnPacket(const AVPacket* packet, const AVStream* stream) {
    packet_ = buffer_.EndIndex();
    packetDone_ = 0;
    buffer_.Append(packet, stream, decoded_.load());
    if (delayed_)
        NoteResumePoint();
}

bool TimeshiftPlayback::OnTitle(const QByteArray& title) {
    buffer_.AddTitle(buffer_.EndIndex(), title);
    return !delayed_;
}

// The first packet the listener has not heard of what the network wrote before it stopped.
void TimeshiftPlayback::NoteResumePoint() {
    std::lock_guard lock(mutex_);
    if (resumeKnown_)
        return;
    resumeKnown_ = true;
    resumeIndex_ = std::max<int64_t>(packet_, 0);
    resumeSkip_ = packetDone_;
    wake_.notify_all();
}

bool TimeshiftPlayback::OnPcm(const int16_t* frames, std::size_t count) {
    const int64_t start = decoded_.fetch_add(int64_t(count));
    if (delayed_) {
        NoteResumePoint();
        return !ring_->Closed();
    }
    const uint64_t generation = liveGeneration_.load();
    if (generation != seenLiveGeneration_) {
        seenLiveGeneration_ = generation;
        MapFrom(ring_->WrittenFrames(), start);
    }
    const std::size_t done = ring_->WriteUntil(frames, count, delayed_);
    packetDone_ += int64_t(done);
    if (done < count) {
        if (ring_->Closed())
            return false;
        NoteResumePoint();
    }
    return true;
}

void TimeshiftPlayback::MapFrom(int64_t ringFrame, int64_t streamFrame) {
    std::lock_guard lock(mutex_);
    mappings_.push_back({ringFrame, streamFrame});
    // Only the mapping of what is still to be heard matters (the ring plus the output's latency).
    const int64_t heard = ring_->ReadFrames() - AudioOutput::kSampleRate;
    while (mappings_.size() > 2 && mappings_[1].ring <= heard)
        mappings_.pop_front();
}

int64_t TimeshiftPlayback::StreamFrameAt(int64_t ringPosition) const {
    std::lock_guard lock(mutex_);
    auto it = std::upper_bound(mappings_.begin(), mappings_.end(), ringPosition,
                               [](int64_t value, const Mapping& m) { return value < m.ring; });
    if (it != mappings_.begin())
        --it;
    return it->stream + std::max<int64_t>(ringPosition - it->ring, 0);
}

void TimeshiftPlayback::Post(Command command, int64_t frame) {
    {
        std::lock_guard lock(mutex_);
        command_ = command;
        commandFrame_ = frame;
        pendingJump_ = command == Command::Jump ? frame : -1;
        pendingLive_ = command == Command::Live;
        if (!thread_.joinable() && !stopped_)
            thread_ = std::thread([this] { Run(); });
    }
    interrupt_ = true;
    ring_->WakeWriters();
    wake_.notify_all();
}

bool TimeshiftPlayback::TakeCommand(Command* command, int64_t* frame) {
    std::lock_guard lock(mutex_);
    *command = command_;
    *frame = commandFrame_;
    command_ = Command::None;
    interrupt_ = false;
    return *command != Command::None;
}

void TimeshiftPlayback::Pause() {
    ring_->SetPaused(true);
    {
        std::lock_guard lock(mutex_);
        paused_ = true;
    }
    if (delayed_)
        return; // the delayed play fills the ring and then waits for the output
    {
        std::lock_guard lock(mutex_);
        resumeKnown_ = false;
    }
    delayed_ = true;
    ring_->WakeWriters();
    Post(Command::Follow);
}

void TimeshiftPlayback::Resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    ring_->SetPaused(false);
}

void TimeshiftPlayback::GoLive() {
    Resume();
    if (delayed_)
        Post(Command::Live);
}

void TimeshiftPlayback::SettlePending() {
    std::lock_guard lock(mutex_);
    SettlePendingLocked();
}

// The position reads from the ring again, unless a newer command already waits.
void TimeshiftPlayback::SettlePendingLocked() {
    if (command_ != Command::None)
        return;
    pendingJump_ = -1;
    pendingLive_ = false;
}

void TimeshiftPlayback::SeekBy(int64_t deltaMs) {
    int64_t heard = -1;
    {
        std::lock_guard lock(mutex_);
        heard = pendingLive_ ? decoded_.load() : pendingJump_;
    }
    if (heard < 0)
        heard = StreamFrameAt(ring_->ReadFrames());
    const int64_t target = std::max(heard + deltaMs * kFramesPerMs, buffer_.BeginFrame());
    if (target >= buffer_.NewestFrame()) {
        GoLive();
        return;
    }
    delayed_ = true;
    ring_->WakeWriters();
    Post(Command::Jump, target);
}

TimeshiftPosition TimeshiftPlayback::Position(int64_t ringPosition) const {
    TimeshiftPosition position;
    int64_t pendingJump = -1;
    bool pendingLive = false;
    {
        std::lock_guard lock(mutex_);
        position.paused = paused_;
        ringPosition = std::max(ringPosition, heardFloor_);
        pendingJump = pendingJump_;
        pendingLive = pendingLive_;
    }
    position.delayed = delayed_ && !pendingLive;
    const int64_t live = decoded_.load();
    const int64_t begin = buffer_.BeginFrame();
    const int64_t heardFrame = pendingLive        ? live
                               : pendingJump >= 0 ? pendingJump
                                                  : StreamFrameAt(ringPosition);
    const int64_t heard = std::clamp(heardFrame, begin, std::max(live, begin));
    position.behindMs = position.delayed || position.paused ? FramesToMs(live - heard) : 0;
    position.bufferMs = FramesToMs(live - begin);
    position.positionMs = FramesToMs(heard - begin);
    return position;
}

bool TimeshiftPlayback::Settled() const {
    std::lock_guard lock(mutex_);
    return command_ == Command::None && pendingJump_ < 0 && !pendingLive_;
}

bool TimeshiftPlayback::Drained() const {
    return !delayed_ || drained_.load();
}

void TimeshiftPlayback::StartAt(int64_t index, int64_t skipFrames, bool titleInEffect) {
    index = std::clamp(index, buffer_.BeginIndex(), buffer_.EndIndex());
    TimeshiftPacket packet;
    const int64_t frame = buffer_.Get(index, &packet) ? packet.frame : decoded_.load();
    MapFrom(ring_->WrittenFrames(), frame + skipFrames);
    if (titleInEffect)
        if (const auto title = buffer_.TitleAt(index))
            queueTitle_(*title, true);
    decoder_ = std::make_unique<PacketDecoder>();
    next_ = std::max(index - kPrimePackets, buffer_.BeginIndex());
    heardFrom_ = index;
    skip_ = skipFrames;
    drained_ = false;
}

// The listener hears live again: what the ring holds of the past goes, and the network thread
// writes what it decodes from its next frames on.
void TimeshiftPlayback::ApplyLive() {
    ring_->Discard();
    dropTitles_();
    const int64_t end = buffer_.EndIndex();
    if (const auto title = buffer_.TitleAt(end))
        queueTitle_(*title, true);
    next_ = -1;
    decoder_.reset();
    drained_ = true;
    // Until the network thread maps its next frame exactly, the ring's next one is about live:
    // a jump meanwhile goes from there, not from where the delayed play was.
    MapFrom(ring_->WrittenFrames(), decoded_.load());
    liveGeneration_.fetch_add(1);
    delayed_ = false;
}

void TimeshiftPlayback::Run() {
    while (!stopped_) {
        Command command = Command::None;
        int64_t frame = 0;
        if (TakeCommand(&command, &frame)) {
            if (command == Command::Live) {
                ApplyLive();
                SettlePending();
            } else if (command == Command::Jump) {
                ring_->Discard();
                dropTitles_();
                const int64_t landing = ring_->ReadFrames();
                StartAt(buffer_.IndexAtFrame(frame), 0, true);
                std::lock_guard lock(mutex_);
                if (paused_)
                    heardFloor_ = landing;
                SettlePendingLocked();
            } else if (command == Command::Follow) {
                std::unique_lock lock(mutex_);
                wake_.wait(
                    lock, [this] { return resumeKnown_ || stopped_ || command_ != Command::None; });
                if (!resumeKnown_)
                    continue;
                const int64_t index = resumeIndex_;
                const int64_t skip = resumeSkip_;
                lock.unlock();
                StartAt(index, skip, false);
            }
            continue;
        }
        if (next_ < 0 || !PlayNext()) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(next_ < 0 ? 200 : 10),
                           [this] { return stopped_ || command_ != Command::None; });
        }
    }
}

// Decodes the next kept packet into the ring; false when there is none yet (caught up with
// live) or the ring is closed.
bool TimeshiftPlayback::PlayNext() {
    if (next_ < buffer_.BeginIndex()) {
        // The oldest part went while paused: the listener goes on from what is still kept.
        StartAt(buffer_.BeginIndex(), 0, true);
    }
    TimeshiftPacket packet;
    if (next_ >= buffer_.EndIndex() || !buffer_.Get(next_, &packet)) {
        drained_ = next_ >= buffer_.EndIndex();
        return false;
    }
    const int64_t index = next_++;
    if (index >= heardFrom_)
        for (const auto& [at, title] : buffer_.TitlesAfter(index - 1, index))
            queueTitle_(title, true);
    int64_t skip = index == heardFrom_ ? skip_ : 0;
    const bool heard = index >= heardFrom_;
    decoder_->Decode(packet, [&](const int16_t* frames, std::size_t count) {
        if (!heard)
            return true;
        const std::size_t skipped = std::min<std::size_t>(count, std::size_t(skip));
        skip -= int64_t(skipped);
        frames += skipped * PcmRing::kChannels;
        count -= skipped;
        return count == 0 || ring_->WriteUntil(frames, count, interrupt_) == count;
    });
    return !ring_->Closed();
}
