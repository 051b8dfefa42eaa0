// Feeds arbitrary bytes to the frame search and to the frame tracker in pieces whose sizes the
// input's first byte picks, and checks that a confirmed frame is one (a valid header whose frame
// is followed by another valid header) and that the tracker never claims bytes it was not fed.
#include "core/player/AudioFrames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(AudioFrames::Kind kind, const QByteArray& bytes, int piece) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = static_cast<int>(bytes.size());
    const int at = AudioFrames::FirstConfirmedFrame(kind, bytes);
    if (at >= 0) {
        const int length = AudioFrames::FrameLength(kind, data + at, size - at);
        if (length <= 0 || at + length >= size ||
            AudioFrames::FrameLength(kind, data + at + length, size - at - length) <= 0)
            std::abort();
    }
    AudioFrames::Tracker tracker(kind);
    int64_t complete = -1;
    for (int fed = 0; fed < size;) {
        const int n = std::min(piece, size - fed);
        tracker.Feed(data + fed, n);
        fed += n;
        if (tracker.CompleteUpTo() < complete || tracker.CompleteUpTo() > fed)
            std::abort();
        complete = tracker.CompleteUpTo();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    Check(AudioFrames::Kind::MpegAudio, bytes, piece);
    Check(AudioFrames::Kind::Adts, bytes, piece);
    return 0;
}
