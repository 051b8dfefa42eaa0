#pragma once

#include "core/player/IcyMetadata.h"
#include "core/player/OpenBudget.h"
#include "core/player/TitleQueue.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class FfmpegStream;
class PcmRing;
class StreamRecorder;
class TimeshiftPlayback;

// One start of one station: opens the stream on its own thread, fills the ring, keeps decoding
// and reconnects by itself when a live stream breaks; a finite one (a file) ends once heard.
// Everything it reports carries its id, so the owner can drop what an older station reports
// late. Refused: the address is not one the engine opens, or the start spent its budget
// (detail: why, for the listener); Ended: a finite stream was played to its end.
class StreamSession {
public:
    struct Config {
        QString url;
        QString userAgent;
        int timeoutMs = 10000;
        // Decoded audio before the output starts; 0 = the first decoded frames.
        int prebufferMs = 0;
        int reconnectWindowMs = 30000;
        int ringMs = 2000;
        StreamLimits limits;
        // Hears the stream's packets and titles; may be null.
        std::shared_ptr<StreamRecorder> recorder;
        // The stream's packets of this long are kept for pause and jumps; 0: none kept.
        int timeshiftMinutes = 0;
        // Where kept packets go beyond what memory holds; empty: the oldest go instead.
        QString timeshiftFolder;
    };
    // TitleQueued: a title waits for its audio to be heard; Finished: the thread has ended (the
    // session can be let go). Both come whether or not the session is still the current one.
    enum class Event {
        Opened,
        OpenFailed,
        Reconnecting,
        Resumed,
        Failed,
        Refused,
        Ended,
        TitleQueued,
        Finished
    };
    using Post =
        std::function<void(uint64_t id, Event event, const IcyInfo& info, const QString& detail)>;

    StreamSession(uint64_t id, Config config, std::timed_mutex& openingLock, Post post);
    ~StreamSession();
    StreamSession(const StreamSession&) = delete;
    StreamSession& operator=(const StreamSession&) = delete;

    void Start();
    // Ends the opening or the playing at once; the thread winds down by itself.
    void Abort();
    bool Finished() const { return finished_.load(); }
    uint64_t Id() const { return id_; }
    std::shared_ptr<PcmRing> Ring() const { return ring_; }
    // What the latest opening (the start or a reconnect) spent.
    OpenCounters Counters() const { return budget_->Counters(); }
    std::shared_ptr<const OpenBudget> Budget() const { return budget_; }

    // Titles whose audio starts at or before `playedFrame`, in order.
    std::vector<QByteArray> TakeTitlesUpTo(int64_t playedFrame);
    std::shared_ptr<const TitleQueue> Titles() const { return titles_; }

    // Pause, resume and jumps; null when the start keeps no packets.
    TimeshiftPlayback* Timeshift() const { return shift_.get(); }

    // Titles closer together than a listener can read are one (the last); see TitleQueue.
    static constexpr int kMinTitleGapMs = 500;
    static constexpr std::size_t kMaxQueuedTitles = 16;

private:
    void Run();
    bool RefuseUnsafeAddress();
    void EndWhenHeard();
    bool OpenAndPrebuffer(std::unique_ptr<FfmpegStream>& stream, int timeoutMs, QString* error);
    bool Reconnect(std::unique_ptr<FfmpegStream>& stream);
    std::unique_ptr<FfmpegStream> MakeStream(int timeoutMs);
    bool SleepAbortable(int ms);
    bool WritePcm(const int16_t* frames, std::size_t count);
    // Frames the network side decoded so far, heard or not.
    int64_t DecodedFrames() const;
    void AddTitle(const QByteArray& title);
    void QueueTitle(const QByteArray& title, bool onlyNew);
    void RecordTitle(const QByteArray& title);
    void MakeTimeshift();

    const uint64_t id_;
    const Config config_;
    std::timed_mutex& openingLock_;
    Post post_;
    std::shared_ptr<PcmRing> ring_;
    std::shared_ptr<OpenBudget> budget_;
    std::atomic<bool> aborted_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
    std::shared_ptr<TitleQueue> titles_;
    std::unique_ptr<TimeshiftPlayback> shift_;
    std::mutex lastTitleMutex_;
    QByteArray lastQueuedTitle_;
    int64_t lastRecordedTitleFrame_ = -1; // network thread
};
