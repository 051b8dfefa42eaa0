/*
 * Holds titles until playback reaches the frame each is stamped with. Add coalesces and stamps at
 * the back, TakeUpTo hands out from the front, and one mutex guards queue, last stamp and
 * counters.
 */
#include "core/player/TitleQueue.h"

#include <algorithm>

TitleQueue::TitleQueue(int64_t minGapFrames, std::size_t capacity)
    : minGapFrames_(minGapFrames), capacity_(std::max<std::size_t>(capacity, 1)) {}

bool TitleQueue::Add(int64_t frame, const QByteArray& title) {
    std::lock_guard lock(mutex_);
    ++counters_.found;
    // With a gap of 100, a title at frame 50 replaces one still waiting at 0 and keeps stamp 0. A
    // full queue also overwrites its newest entry, whatever the distance.
    if (!titles_.empty() &&
        (frame - titles_.back().first < minGapFrames_ || titles_.size() >= capacity_)) {
        titles_.back().second = title;
        ++counters_.coalesced;
        return false;
    }
    // Stamps stay `minGapFrames_` apart also when the one before was heard already.
    const int64_t stamp = lastStamp_ ? std::max(frame, *lastStamp_ + minGapFrames_) : frame;
    // Outlives the entry: once the title at 0 is taken, one at 50 is stamped 100.
    lastStamp_ = stamp;
    titles_.emplace_back(stamp, title);
    counters_.peakQueued = std::max<int64_t>(counters_.peakQueued, int64_t(titles_.size()));
    return true;
}

std::vector<QByteArray> TitleQueue::TakeUpTo(int64_t playedFrame) {
    std::vector<QByteArray> due;
    std::lock_guard lock(mutex_);
    while (!titles_.empty() && titles_.front().first <= playedFrame) {
        due.push_back(std::move(titles_.front().second));
        titles_.pop_front();
    }
    counters_.delivered += int64_t(due.size());
    return due;
}

std::optional<int64_t> TitleQueue::NextFrame() const {
    std::lock_guard lock(mutex_);
    if (titles_.empty())
        return std::nullopt;
    return titles_.front().first;
}

TitleCounters TitleQueue::Counters() const {
    std::lock_guard lock(mutex_);
    return counters_;
}

void TitleQueue::Clear() {
    std::lock_guard lock(mutex_);
    titles_.clear();
    // Otherwise the next title would still be held back by a dropped one. The counters carry on.
    lastStamp_.reset();
}
