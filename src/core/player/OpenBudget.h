#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

// How much one start of a station may cost before the listener hears anything. A hostile or
// broken server (a playlist without end, zeros labelled as audio, one byte every few seconds,
// playlists nested without end) must end in a clear failure, not in a player that connects
// forever while its memory grows.
struct StreamLimits {
    int openDeadlineMs = 20000;                    // from the start to the first decoded audio
    int64_t maxBytesBeforeAudio = 8 * 1024 * 1024; // every byte read, playlists included
    int maxEntriesTried = 10; // playlist entries that answered, all levels together
    // Entries that could not be reached at all (refused, unknown host, an error status) are
    // counted apart: each costs a request, so maxRequests is what bounds them.
    int maxRequests = 30;                  // connections opened, HLS segments included
    int64_t maxPlaylistBytes = 256 * 1024; // one pls, m3u, asx or xspf playlist
    int64_t maxHlsListBytes = 1024 * 1024; // one HLS list, at every reload
};

// What an opening has spent so far; kept after the start ended so a caller can look.
struct OpenCounters {
    int64_t bytesBeforeAudio = 0;
    int entriesTried = 0;
    int requests = 0;
    int deadEntries = 0;
};

// The budget of one start, shared by the session's thread (which spends it) and the owner
// (which reads the counters). Once audio is heard the opening caps no longer apply; the
// per-playlist cap always does.
class OpenBudget {
public:
    explicit OpenBudget(StreamLimits limits);

    const StreamLimits& Limits() const { return limits_; }
    // Starts the clock again for a new attempt (a reconnect) with fresh caps.
    void Restart();
    // Audio was decoded: the station has started.
    void MarkAudio() { heardAudio_ = true; }
    bool HeardAudio() const { return heardAudio_.load(); }

    // Each returns false, and records why, when the spending goes over a cap.
    bool SpendBytes(int64_t bytes);
    bool SpendEntry();
    // The entry just spent could not be reached: it moves from the entries to the dead ones.
    void EntryWasDead();
    bool SpendRequest();
    // Records a refusal that is not a cap (a secure address sent to plain http).
    void Refuse(const QString& why);

    // True once a cap was hit, the deadline passed before audio, or something was refused.
    bool Exhausted();
    QString Reason() const;
    OpenCounters Counters() const;

    static const QString kTextTooSlow;
    static const QString kTextTooMuchData;
    static const QString kTextTooManyEntries;
    static const QString kTextTooManyRequests;
    static const QString kTextPlaylistTooLong;

private:
    void Fail(const QString& why);

    const StreamLimits limits_;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> heardAudio_{false};
    std::atomic<bool> exhausted_{false};
    std::atomic<int64_t> bytes_{0};
    std::atomic<int> entries_{0};
    std::atomic<int> requests_{0};
    std::atomic<int> deadEntries_{0};
    mutable std::mutex reasonLock_;
    QString reason_;
};
