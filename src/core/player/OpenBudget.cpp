/*
 * Counts what one start of a station spends and turns the first breach into a lasting failure with
 * a reason text. Counters and flags are atomics, while the reason string has its own mutex. The
 * deadline is looked at only inside Exhausted, so it takes effect only when a caller polls that
 * method.
 */
#include "core/player/OpenBudget.h"

const QString OpenBudget::kTextTooSlow =
    QStringLiteral("Connection failed: the station did not start in time");
const QString OpenBudget::kTextTooMuchData =
    QStringLiteral("Connection failed: the station sends no audio that can be played");
const QString OpenBudget::kTextTooManyEntries =
    QStringLiteral("Connection failed: no entry of the playlist could be played");
const QString OpenBudget::kTextTooManyRequests =
    QStringLiteral("Connection failed: the station needs too many requests to start");
const QString OpenBudget::kTextPlaylistTooLong =
    QStringLiteral("Connection failed: the station's playlist is too long");

OpenBudget::OpenBudget(StreamLimits limits) : limits_(limits) {
    Restart();
}

void OpenBudget::Restart() {
    deadline_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits_.openDeadlineMs);
    heardAudio_ = false;
    exhausted_ = false;
    bytes_ = 0;
    entries_ = 0;
    requests_ = 0;
    deadEntries_ = 0;
    std::lock_guard lock(reasonLock_);
    reason_.clear();
}

// The first reason wins, so a later breach cannot hide the original cause. It is stored before the
// flag is raised, so a thread that sees the flag finds the text already there.
void OpenBudget::Fail(const QString& why) {
    std::lock_guard lock(reasonLock_);
    if (reason_.isEmpty())
        reason_ = why;
    exhausted_ = true;
}

void OpenBudget::Refuse(const QString& why) {
    Fail(why);
}

bool OpenBudget::SpendBytes(int64_t bytes) {
    // Once audio is heard the count stands still and keeps what the start cost.
    if (heardAudio_)
        return true;
    if ((bytes_ += bytes) <= limits_.maxBytesBeforeAudio)
        return true;
    Fail(kTextTooMuchData);
    return false;
}

bool OpenBudget::SpendEntry() {
    if (++entries_ <= limits_.maxEntriesTried)
        return true;
    Fail(kTextTooManyEntries);
    return false;
}

void OpenBudget::EntryWasDead() {
    // Gives the slot taken by SpendEntry back, so that call must come first. A failure SpendEntry
    // has already recorded stays.
    --entries_;
    ++deadEntries_;
}

bool OpenBudget::SpendRequest() {
    // Counted while playing too (HLS fetches a segment every few seconds); capped only before.
    if (++requests_ <= limits_.maxRequests || heardAudio_)
        return true;
    Fail(kTextTooManyRequests);
    return false;
}

bool OpenBudget::Exhausted() {
    if (exhausted_)
        return true;
    if (!heardAudio_ && std::chrono::steady_clock::now() >= deadline_) {
        Fail(kTextTooSlow);
        return true;
    }
    return false;
}

QString OpenBudget::Reason() const {
    std::lock_guard lock(reasonLock_);
    return reason_;
}

OpenCounters OpenBudget::Counters() const {
    return {bytes_.load(), entries_.load(), requests_.load(), deadEntries_.load()};
}
