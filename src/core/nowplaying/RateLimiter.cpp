/*
 * Books start times so that a sliding window holds at most FMax of them. Reserve() returns the
 * time without sleeping, Acquire() sleeps until it, and HoldUntil() delays later bookings.
 */
#include "core/nowplaying/RateLimiter.h"

#include <thread>

namespace nowplaying {

RateLimiter::RateLimiter(int maxRequests, std::chrono::milliseconds window, NowFn now)
    : FMax(maxRequests), FWindow(window), FNow(std::move(now)) {}

std::optional<RateLimiter::Clock::time_point>
RateLimiter::Reserve(std::chrono::milliseconds maxWait) {
    std::lock_guard guard(FLock);
    const auto now = FNow();
    while (!FSlots.empty() && FSlots.front() + FWindow <= now)
        FSlots.pop_front();
    auto slot = now;
    // At 60 per minute, with 60 slots booked at 0 s, a call at 10 s gets 60 s.
    if (static_cast<int>(FSlots.size()) >= FMax) {
        // The slot FMax bookings back must have left the window first.
        slot = std::max(now, FSlots[FSlots.size() - FMax] + FWindow);
    }
    slot = std::max(slot, FHeldUntil);
    // A refused caller books nothing, so later callers lose no slot.
    if (slot - now > maxWait)
        return std::nullopt;
    FSlots.push_back(slot);
    return slot;
}

bool RateLimiter::Acquire(std::chrono::milliseconds maxWait) {
    const auto slot = Reserve(maxWait);
    if (!slot)
        return false;
    std::this_thread::sleep_until(*slot);
    return true;
}

void RateLimiter::HoldUntil(Clock::time_point until) {
    std::lock_guard guard(FLock);
    // A shorter pause never cuts a longer one.
    FHeldUntil = std::max(FHeldUntil, until);
}

RateLimiter& RateLimiter::Discogs() {
    static RateLimiter limiter(60, std::chrono::minutes(1));
    return limiter;
}

} // namespace nowplaying
