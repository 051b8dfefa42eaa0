/*
 * Opens a station and decodes until the first samples come out, then reports whether that
 * happened. One budget is shared between the stream, which spends it, and this code, which marks
 * the first audio on it and asks it for the reason afterwards. Nothing is played or kept.
 */
#include "core/player/StationProbe.h"

#include "core/player/FfmpegStream.h"

#include <memory>

namespace {

StreamLimits ProbeLimits(const TProbeOptions& options) {
    StreamLimits limits;
    limits.openDeadlineMs = options.timeoutMs;
    limits.maxBytesBeforeAudio = options.maxBytes;
    limits.maxRequests = 10;
    return limits;
}

} // namespace

TProbeResult ProbeStation(const QString& url, const TProbeOptions& options) {
    auto budget = std::make_shared<OpenBudget>(ProbeLimits(options));
    FfmpegStream::Options streamOptions;
    streamOptions.userAgent = options.userAgent;
    streamOptions.timeoutMs = options.timeoutMs;
    streamOptions.budget = budget;
    const std::atomic<bool>* cancelled = options.cancelled;
    streamOptions.aborted = [cancelled] { return cancelled && cancelled->load(); };
    FfmpegStream stream(std::move(streamOptions));

    TProbeResult result;
    QString error;
    if (!stream.Open(url, &error)) {
        // A limit that ran out explains the failure better than the stream's own error, so its
        // reason comes first.
        result.reason = budget->Exhausted() ? budget->Reason() : error;
        return result;
    }
    // The budget's deadline runs until the first decoded audio, so a stream that sends a header
    // and then nothing ends here too.
    bool heard = false;
    // Empty blocks do not count as audio. Returning false once samples have arrived asks the
    // decoder for no more.
    auto pcm = [&heard, &budget](const int16_t*, std::size_t count) {
        heard = heard || count > 0;
        if (heard)
            budget->MarkAudio();
        return !heard;
    };
    auto titles = [](const QByteArray&) {};
    FfmpegStream::Result step = FfmpegStream::Result::Ok;
    while (!heard && step == FfmpegStream::Result::Ok)
        step = stream.DecodeNext(pcm, titles);
    result.answered = heard;
    if (!heard)
        result.reason = budget->Exhausted() ? budget->Reason() : QStringLiteral("no audio");
    return result;
}
