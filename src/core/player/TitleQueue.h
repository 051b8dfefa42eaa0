#pragma once

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

// What the title path of one start carried, for tests and the debug screen.
struct TitleCounters {
    int64_t found = 0;      // titles the stream carried, each change once
    int64_t coalesced = 0;  // replaced by a later one before anybody heard them
    int64_t peakQueued = 0; // the most titles waiting for their audio at once
    int64_t delivered = 0;  // titles reported to the owner
};

// Titles stamped with the frame where their audio starts, waiting to be heard. A station may
// change its title far faster than anybody can read it (one per metadata block, thousands a
// second): a title that follows the one before it within `minGapFrames` replaces it (the last
// one wins, at the earlier place; one after a title already heard waits that long), and the queue
// never holds more than `capacity` titles, so neither memory nor the owner's work grows with the
// rate the station sends at.
class TitleQueue {
public:
    TitleQueue(int64_t minGapFrames, std::size_t capacity);

    // True when the title starts a new entry, false when it replaced the last one.
    bool Add(int64_t frame, const QByteArray& title);
    // Titles whose audio starts at or before `playedFrame`, in order.
    std::vector<QByteArray> TakeUpTo(int64_t playedFrame);
    // Where the audio of the next waiting title starts, none when no title waits.
    std::optional<int64_t> NextFrame() const;
    // Drops every waiting title (the audio they were stamped for will not be heard).
    void Clear();
    TitleCounters Counters() const;

private:
    const int64_t minGapFrames_;
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<std::pair<int64_t, QByteArray>> titles_;
    std::optional<int64_t> lastStamp_;
    TitleCounters counters_;
};
