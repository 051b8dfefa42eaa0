/*
 * Carries one start of a station from address to end on a thread of its own. Run takes the opening
 * lock, fills the prebuffer, then decodes until the stream ends, breaks or is aborted, and
 * reconnects after a break. Sound goes to the ring directly or through the delayed play; a title
 * is queued with the ring's written frame count, so it can be shown when that frame is heard. The
 * owner learns of progress through post_, and the waiting loops all watch aborted_.
 */
#include "core/player/StreamSession.h"

#include "core/log/VyrDebug.h"
#include "core/player/AudioOutput.h"
#include "core/player/FfmpegStream.h"
#include "core/player/PcmRing.h"
#include "core/player/StreamAddress.h"
#include "core/player/StreamRecorder.h"
#include "core/player/TimeshiftPlayback.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr LogSender kLog{"TStreamPlayer"};
using Clock = std::chrono::steady_clock;

// At 48,000 frames a second, for example, 50 ms is 2,400 frames. The product is taken in 64 bits
// because a minute, 60,000 times 48,000, already overflows a 32-bit int.
std::size_t MsToFrames(int ms) {
    return static_cast<std::size_t>(int64_t(ms) * AudioOutput::kSampleRate / 1000);
}
} // namespace

// The opening lock is kept by reference, so it must outlive the session. MakeTimeshift needs ring_
// and titles_ to exist.
StreamSession::StreamSession(uint64_t id, Config config, std::timed_mutex& openingLock, Post post)
    : id_(id), config_(std::move(config)), openingLock_(openingLock), post_(std::move(post)),
      ring_(std::make_shared<PcmRing>(MsToFrames(config_.ringMs))),
      budget_(std::make_shared<OpenBudget>(config_.limits)),
      titles_(std::make_shared<TitleQueue>(int64_t(MsToFrames(kMinTitleGapMs)), kMaxQueuedTitles)) {
    MakeTimeshift();
}

// Abort comes first so that join does not wait for the stream to end. The thread must be gone
// before the delayed play is stopped, since Run still uses it.
StreamSession::~StreamSession() {
    Abort();
    if (thread_.joinable())
        thread_.join();
    if (shift_)
        shift_->Stop();
}

void StreamSession::MakeTimeshift() {
    if (config_.timeshiftMinutes <= 0)
        return;
    TimeshiftBuffer::Limits limits;
    limits.windowFrames = int64_t(config_.timeshiftMinutes) * 60 * AudioOutput::kSampleRate;
    limits.spillFolder = config_.timeshiftFolder;
    shift_ = std::make_unique<TimeshiftPlayback>(
        limits, ring_,
        [this](const QByteArray& title, bool onlyNew) { QueueTitle(title, onlyNew); },
        [this] { titles_->Clear(); });
}

void StreamSession::Start() {
    thread_ = std::thread([this] {
        Run();
        // Set before the post, so the owner finds it true when Finished arrives. Finished follows
        // each way out of Run, an abort included.
        finished_ = true;
        post_(id_, Event::Finished, {}, {});
    });
}

void StreamSession::Abort() {
    // The flag goes up before the ring closes, so when a write fails because of it, Run finds the
    // session aborted and leaves instead of reconnecting.
    aborted_ = true;
    ring_->Close();
    if (shift_)
        shift_->Halt(); // the owner's thread never waits for the delayed play
}

std::vector<QByteArray> StreamSession::TakeTitlesUpTo(int64_t playedFrame) {
    return titles_->TakeUpTo(playedFrame);
}

// A title that only replaced one not yet heard splits no recording either.
void StreamSession::AddTitle(const QByteArray& title) {
    if (shift_ && !shift_->OnTitle(title)) {
        RecordTitle(title); // the recording follows the stream as it arrives
        return;
    }
    {
        std::lock_guard lock(lastTitleMutex_);
        lastQueuedTitle_ = title;
    }
    lastRecordedTitleFrame_ = shift_ ? shift_->DecodedFrames() : 0;
    if (!titles_->Add(ring_->WrittenFrames(), title))
        return;
    if (config_.recorder)
        config_.recorder->Title(title);
    post_(id_, Event::TitleQueued, {}, {}); // the owner sets its clock for when it is heard
}

// While the listener hears the past, titles reach the recorder as they arrive, as close
// together as they reach the screen at most.
void StreamSession::RecordTitle(const QByteArray& title) {
    const int64_t now = shift_->DecodedFrames();
    // A title that comes too soon is dropped and does not move the mark, so the gap counts from
    // the last one passed on. A negative mark switches the test off.
    if (!config_.recorder || (lastRecordedTitleFrame_ >= 0 &&
                              now - lastRecordedTitleFrame_ < int64_t(MsToFrames(kMinTitleGapMs))))
        return;
    lastRecordedTitleFrame_ = now;
    config_.recorder->Title(title);
}

// A title of the kept stream, for the audio the delayed play writes next.
void StreamSession::QueueTitle(const QByteArray& title, bool onlyNew) {
    {
        std::lock_guard lock(lastTitleMutex_);
        if (onlyNew && title == lastQueuedTitle_)
            return;
        lastQueuedTitle_ = title;
    }
    titles_->Add(ring_->WrittenFrames(), title);
    post_(id_, Event::TitleQueued, {}, {});
}

bool StreamSession::WritePcm(const int16_t* frames, std::size_t count) {
    budget_->MarkAudio();
    if (shift_)
        return !aborted_ && shift_->OnPcm(frames, count);
    return !aborted_ && ring_->Write(frames, count);
}

// Progress of the stream, not of the listener: while the past is heard, the ring's count does not
// tell how much new audio was decoded.
int64_t StreamSession::DecodedFrames() const {
    return shift_ ? shift_->DecodedFrames() : ring_->WrittenFrames();
}

std::unique_ptr<FfmpegStream> StreamSession::MakeStream(int timeoutMs) {
    FfmpegStream::Options options;
    options.userAgent = config_.userAgent;
    options.timeoutMs = timeoutMs;
    options.aborted = [this] { return aborted_.load(); };
    options.budget = budget_;
    // The callback captures this, so the stream must not outlive the session; Run keeps it as a
    // local.
    if (config_.recorder || shift_)
        options.packets = [this](const AVPacket* p, const AVStream* s, const AVCodecContext* c) {
            if (shift_)
                shift_->OnPacket(p, s);
            if (config_.recorder)
                config_.recorder->Packet(p, s, c);
        };
    return std::make_unique<FfmpegStream>(std::move(options));
}

bool StreamSession::SleepAbortable(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!aborted_ && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !aborted_;
}

// Opens the address and decodes until the prebuffer is full; true when there is audio to play.
bool StreamSession::OpenAndPrebuffer(std::unique_ptr<FfmpegStream>& stream, int timeoutMs,
                                     QString* error) {
    stream = MakeStream(timeoutMs);
    if (config_.recorder)
        config_.recorder->Discontinuity(); // a song cut by a reconnect is incomplete
    if (shift_)
        shift_->OnConnection();
    if (!stream->Open(config_.url, error))
        return false;
    // The count runs on across reconnects, so the prebuffer is measured from here: after 480,000
    // frames, a target of 2,400 is met at 482,400.
    const int64_t start = DecodedFrames();
    // At least the first decoded frames: the output starts on them, and the ring itself holds
    // back longer once the stream proves irregular.
    const std::size_t target =
        std::clamp<std::size_t>(MsToFrames(config_.prebufferMs), 1, ring_->CapacityFrames());
    const auto pcm = [this](const int16_t* f, std::size_t n) { return WritePcm(f, n); };
    const auto title = [this](const QByteArray& t) { AddTitle(t); };
    FfmpegStream::Result result = FfmpegStream::Result::Ok;
    while (result == FfmpegStream::Result::Ok && !aborted_ &&
           DecodedFrames() - start < static_cast<int64_t>(target))
        result = stream->DecodeNext(pcm, title);
    // Some audio is enough to count as opened, even if the stream stopped short of the target: a
    // very short file still plays, and Run's next DecodeNext deals with its end.
    if (DecodedFrames() == start) {
        *error = aborted_                       ? QStringLiteral("stopped")
                 : !budget_->Reason().isEmpty() ? budget_->Reason()
                                                : QStringLiteral("no audio received");
        return false;
    }
    return !aborted_;
}

bool StreamSession::RefuseUnsafeAddress() {
    const TStreamAddress checked = CheckStreamAddress(config_.url);
    if (checked.Ok())
        return false;
    LogValue(kLog, QStringLiteral("!Stream address refused: "), config_.url);
    post_(id_, Event::Refused, {}, checked.Error);
    return true;
}

// The rest of a finished file is still in the ring: it ends when the listener has heard it.
void StreamSession::EndWhenHeard() {
    LogValue(kLog, QStringLiteral("#Stream ended: "), config_.url);
    // The delayed play still writes to the ring, so it must be drained before the ring is told
    // that no more comes.
    while (!aborted_ && shift_ && !shift_->Drained())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ring_->EndOfInput();
    while (!aborted_ && ring_->BufferedFrames() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!aborted_)
        post_(id_, Event::Ended, {}, {});
}

void StreamSession::Run() {
    if (RefuseUnsafeAddress())
        return;
    std::unique_lock opening(openingLock_, std::defer_lock);
    // Waits in steps of 20 ms, so a session aborted while another is opening can leave without
    // ever getting the lock.
    while (!aborted_ && !opening.try_lock_for(std::chrono::milliseconds(20))) {
    }
    if (aborted_)
        return;
    std::unique_ptr<FfmpegStream> stream;
    QString error;
    if (!OpenAndPrebuffer(stream, config_.timeoutMs, &error)) {
        if (!aborted_) {
            LogValue(kLog, QStringLiteral("!Stream could not be opened: "),
                     config_.url + u' ' + error);
            // A spent budget has a reason the listener can act on; it is said as it is.
            const QString reason = budget_->Reason();
            post_(id_, reason.isEmpty() ? Event::OpenFailed : Event::Refused, {},
                  reason.isEmpty() ? error : reason);
        }
        return;
    }
    // Held any longer, the lock would keep the next station from opening for as long as this one
    // plays. Reconnects run without it.
    opening.unlock();
    Log(kLog, QStringLiteral("#Stream opened, codec ") + stream->CodecName());
    post_(id_, Event::Opened, stream->Info(), stream->CodecName());

    const auto pcm = [this](const int16_t* f, std::size_t n) { return WritePcm(f, n); };
    const auto title = [this](const QByteArray& t) { AddTitle(t); };
    while (!aborted_) {
        const FfmpegStream::Result result = stream->DecodeNext(pcm, title);
        if (result == FfmpegStream::Result::Ok)
            continue;
        if (aborted_ || result == FfmpegStream::Result::Aborted)
            return;
        if (result == FfmpegStream::Result::Finished) {
            EndWhenHeard();
            return;
        }
        LogValue(kLog, QStringLiteral("!Stream broke, reconnecting: "), config_.url);
        // A listener who hears the past hears the kept packets to their end first.
        bool reconnected = Reconnect(stream);
        // Each round posts Reconnecting again and has a whole new window; without shift_ there is
        // only the one attempt above.
        while (!reconnected && !aborted_ && shift_ && !shift_->Drained())
            reconnected = Reconnect(stream);
        if (!reconnected) {
            if (!aborted_)
                post_(id_, Event::Failed, {}, QStringLiteral("reconnect failed"));
            return;
        }
    }
}

// Tries until the window is spent, pausing 250, 500, 1,000, 2,000 and then 4,000 ms between
// attempts. On false the stream is null, so the caller may only reconnect again or leave.
bool StreamSession::Reconnect(std::unique_ptr<FfmpegStream>& stream) {
    post_(id_, Event::Reconnecting, {}, {});
    stream.reset();
    const auto deadline = Clock::now() + std::chrono::milliseconds(config_.reconnectWindowMs);
    int delayMs = 250;
    while (!aborted_) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0)
            return false;
        QString error;
        budget_->Restart(); // each attempt has the opening budget of a start
        // The timeout is cut to what the window has left: with 10,000 ms configured and 3,000 ms
        // remaining, the attempt gets 3,000.
        if (OpenAndPrebuffer(stream,
                             static_cast<int>(std::min<int64_t>(config_.timeoutMs, remaining)),
                             &error)) {
            LogValue(kLog, QStringLiteral("#Stream reconnected: "), config_.url);
            post_(id_, Event::Resumed, stream->Info(), {});
            return true;
        }
        stream.reset();
        // The pause is cut in the same way: 600 ms left and a delay of 1,000 give 600, and the
        // next round returns false.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (!SleepAbortable(static_cast<int>(std::clamp<int64_t>(left, 0, delayMs))))
            return false;
        delayMs = std::min(delayMs * 2, 4000);
    }
    return false;
}
