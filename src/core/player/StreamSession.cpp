#include "core/player/StreamSession.h"

#include "core/log/VyrDebug.h"
#include "core/player/AudioOutput.h"
#include "core/player/FfmpegStream.h"
#include "core/player/PcmRing.h"
#include "core/player/StreamAddress.h"
#include "core/player/StreamRecorder.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr LogSender kLog{"TStreamPlayer"};
using Clock = std::chrono::steady_clock;

std::size_t MsToFrames(int ms) {
    return static_cast<std::size_t>(int64_t(ms) * AudioOutput::kSampleRate / 1000);
}
} // namespace

StreamSession::StreamSession(uint64_t id, Config config, std::timed_mutex& openingLock, Post post)
    : id_(id), config_(std::move(config)), openingLock_(openingLock), post_(std::move(post)),
      ring_(std::make_shared<PcmRing>(MsToFrames(config_.ringMs))),
      budget_(std::make_shared<OpenBudget>(config_.limits)),
      titles_(std::make_shared<TitleQueue>(int64_t(MsToFrames(kMinTitleGapMs)), kMaxQueuedTitles)) {
}

StreamSession::~StreamSession() {
    Abort();
    if (thread_.joinable())
        thread_.join();
}

void StreamSession::Start() {
    thread_ = std::thread([this] {
        Run();
        finished_ = true;
        post_(id_, Event::Finished, {}, {});
    });
}

void StreamSession::Abort() {
    aborted_ = true;
    ring_->Close();
}

std::vector<QByteArray> StreamSession::TakeTitlesUpTo(int64_t playedFrame) {
    return titles_->TakeUpTo(playedFrame);
}

// A title that only replaced one not yet heard splits no recording either.
void StreamSession::AddTitle(const QByteArray& title) {
    if (!titles_->Add(ring_->WrittenFrames(), title))
        return;
    if (config_.recorder)
        config_.recorder->Title(title);
    post_(id_, Event::TitleQueued, {}, {}); // the owner sets its clock for when it is heard
}

bool StreamSession::WritePcm(const int16_t* frames, std::size_t count) {
    budget_->MarkAudio();
    return !aborted_ && ring_->Write(frames, count);
}

std::unique_ptr<FfmpegStream> StreamSession::MakeStream(int timeoutMs) {
    FfmpegStream::Options options;
    options.userAgent = config_.userAgent;
    options.timeoutMs = timeoutMs;
    options.aborted = [this] { return aborted_.load(); };
    options.budget = budget_;
    if (config_.recorder)
        options.packets = [recorder = config_.recorder](const AVPacket* p, const AVStream* s,
                                                        const AVCodecContext* c) {
            recorder->Packet(p, s, c);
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
    if (!stream->Open(config_.url, error))
        return false;
    const int64_t start = ring_->WrittenFrames();
    // At least the first decoded frames: the output starts on them, and the ring itself holds
    // back longer once the stream proves irregular.
    const std::size_t target =
        std::clamp<std::size_t>(MsToFrames(config_.prebufferMs), 1, ring_->CapacityFrames());
    const auto pcm = [this](const int16_t* f, std::size_t n) { return WritePcm(f, n); };
    const auto title = [this](const QByteArray& t) { AddTitle(t); };
    FfmpegStream::Result result = FfmpegStream::Result::Ok;
    while (result == FfmpegStream::Result::Ok && !aborted_ &&
           ring_->WrittenFrames() - start < static_cast<int64_t>(target))
        result = stream->DecodeNext(pcm, title);
    if (ring_->WrittenFrames() == start) {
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
        if (!Reconnect(stream)) {
            if (!aborted_)
                post_(id_, Event::Failed, {}, QStringLiteral("reconnect failed"));
            return;
        }
    }
}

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
        if (OpenAndPrebuffer(stream,
                             static_cast<int>(std::min<int64_t>(config_.timeoutMs, remaining)),
                             &error)) {
            LogValue(kLog, QStringLiteral("#Stream reconnected: "), config_.url);
            post_(id_, Event::Resumed, stream->Info(), {});
            return true;
        }
        stream.reset();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (!SleepAbortable(static_cast<int>(std::clamp<int64_t>(left, 0, delayMs))))
            return false;
        delayMs = std::min(delayMs * 2, 4000);
    }
    return false;
}
