#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace nowplaying {

// Keeps requests to a service under "at most N in any window". A request that would go
// over the limit is queued: it gets the earliest slot that keeps the rule, and the caller
// waits for it. Thread-safe.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using NowFn = std::function<Clock::time_point()>;

    RateLimiter(int maxRequests, std::chrono::milliseconds window, NowFn now = &Clock::now);

    // Books the next free slot unless it lies more than maxWait ahead. Returns the time the
    // request may go, or nothing when the queue is too long.
    std::optional<Clock::time_point> Reserve(std::chrono::milliseconds maxWait);

    // Reserve and sleep until the slot. False when the queue is too long.
    bool Acquire(std::chrono::milliseconds maxWait);

    // The service asked for a pause (Retry-After): no slot is given before `until`. A later
    // call extends the pause, never shortens it.
    void HoldUntil(Clock::time_point until);

    // The one limiter for the Discogs API in this process: 60 requests a minute.
    static RateLimiter& Discogs();

private:
    const int FMax;
    const std::chrono::milliseconds FWindow;
    NowFn FNow;
    std::mutex FLock;
    std::deque<Clock::time_point> FSlots; // booked send times, oldest first
    Clock::time_point FHeldUntil{};
};

} // namespace nowplaying
