/*
 * Follows MPEG audio and ADTS frames through a stream that arrives in pieces of any size. Feed
 * appends each piece to window_; while no header position is known, Resync searches for a frame
 * confirmed by its successor, and from there each header's length leads to the next. nextHeader_
 * and completeUpTo_ are positions in the stream, not in window_, so whatever is cut from the front
 * of window_ must be added to windowStart_.
 */
#include "core/player/AudioFrames.h"

#include <array>

namespace AudioFrames {
namespace {
// A frame and the next header always fit in here; what lies before a sync word is dropped.
constexpr int kMaxSearchBytes = 16384;

// kbit/s by [MPEG-1?][layer 1..3][index]; index 0 (free format) and 15 are not playable here.
constexpr std::array<std::array<std::array<int, 16>, 3>, 2> kBitrates = {{
    {{// MPEG-2 and 2.5
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}},
    {{// MPEG-1
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}}},
}};
constexpr std::array<int, 3> kMpegRates = {44100, 48000, 32000};
constexpr std::array<int, 13> kAdtsRates = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                            22050, 16000, 12000, 11025, 8000,  7350};

// Returns the whole frame's length in bytes, header included, or 0 when the four bytes are no
// usable header. FF FB 90 00 is MPEG-1 layer 3 with 128 kbit/s at 44100 Hz: 144 * 128000 / 44100
// gives 417.
int MpegFrameLength(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return 0;
    const int version = (h[1] >> 3) & 3; // 0 = 2.5, 1 reserved, 2 = 2, 3 = 1
    // The layer bits count backwards: 3 is layer 1, 1 is layer 3, and 0 gives the reserved 4.
    const int layer = 4 - ((h[1] >> 1) & 3);
    const int rateIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer == 4 || rateIndex == 3)
        return 0;
    const bool mpeg1 = version == 3;
    const int kbps = kBitrates[mpeg1 ? 1 : 0][layer - 1][h[2] >> 4];
    if (kbps == 0)
        return 0;
    // MPEG-2 halves the MPEG-1 rate and 2.5 quarters it: 44100, 22050, 11025.
    const int rate = kMpegRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int padding = (h[2] >> 1) & 1;
    // Layer 1 counts in slots of four bytes, so the division and the padding come before the
    // multiplication.
    if (layer == 1)
        return (12 * kbps * 1000 / rate + padding) * 4;
    const int factor = (layer == 3 && !mpeg1) ? 72 : 144;
    return factor * kbps * 1000 / rate + padding;
}

int AdtsFrameLength(const unsigned char* h) {
    // The mask leaves out the MPEG version bit and the checksum bit; the two layer bits must be 0.
    if (h[0] != 0xFF || (h[1] & 0xF6) != 0xF0)
        return 0;
    if (((h[2] >> 2) & 0xF) >= static_cast<int>(kAdtsRates.size()))
        return 0;
    // The length has 13 bits spread over three bytes: low bits 0, then 0x2E and 0x60 give 46 * 8 +
    // 3 = 371.
    const int length = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
    const int header = (h[1] & 1) ? 7 : 9;
    // A length that covers no more than the header is refused, which also guarantees that Feed
    // moves forward.
    return length > header ? length : 0;
}

int HeaderBytes(Kind kind) {
    return kind == Kind::MpegAudio ? 4 : 7;
}

// Two frames of one stream agree on version, layer and sample rate (MPEG) or on profile and
// sample rate (ADTS).
bool SameStream(Kind kind, const unsigned char* a, const unsigned char* b) {
    // The masks ignore the checksum bit, the bit rate and the padding, which may differ from frame
    // to frame.
    if (kind == Kind::MpegAudio)
        return (a[1] & 0xFE) == (b[1] & 0xFE) && (a[2] & 0x0C) == (b[2] & 0x0C);
    return (a[1] & 0xFE) == (b[1] & 0xFE) && (a[2] & 0xFC) == (b[2] & 0xFC);
}
} // namespace

int FrameLength(Kind kind, const unsigned char* at, int available) {
    if (available < HeaderBytes(kind))
        return 0;
    return kind == Kind::MpegAudio ? MpegFrameLength(at) : AdtsFrameLength(at);
}

int FirstConfirmedFrame(Kind kind, const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = static_cast<int>(bytes.size());
    const int header = HeaderBytes(kind);
    for (int i = 0; i + header <= size; ++i) {
        const int length = FrameLength(kind, data + i, size - i);
        // A candidate whose successor's header has not arrived is passed over: a 417-byte frame at
        // 0 needs 421 bytes to be confirmed.
        if (length == 0 || i + length + header > size)
            continue;
        const int next = FrameLength(kind, data + i + length, size - i - length);
        if (next > 0 && SameStream(kind, data + i, data + i + length))
            return i;
    }
    return -1;
}

void Tracker::Resync() {
    const int at = FirstConfirmedFrame(kind_, window_);
    if (at >= 0) {
        nextHeader_ = windowStart_ + at;
        return;
    }
    // Only the newest bytes are kept for the next search: of 20000 bytes the first 3616 go, and
    // windowStart_ grows by as much.
    const qsizetype drop = window_.size() - kMaxSearchBytes;
    if (drop > 0) {
        window_.remove(0, drop);
        windowStart_ += drop;
    }
}

void Tracker::Feed(const unsigned char* data, int size) {
    window_.append(reinterpret_cast<const char*>(data), size);
    while (true) {
        if (nextHeader_ < 0) {
            Resync();
            if (nextHeader_ < 0)
                return;
        }
        const qsizetype offset = nextHeader_ - windowStart_;
        // Fetched anew in each round, since removing bytes can move or change the buffer.
        const auto* at = reinterpret_cast<const unsigned char*>(window_.constData()) + offset;
        const int available = static_cast<int>(window_.size() - offset);
        // The header is still incomplete: everything before it is dropped and its first bytes wait
        // for the next piece.
        if (available < HeaderBytes(kind_)) {
            window_.remove(0, offset);
            windowStart_ = nextHeader_;
            return;
        }
        const int length = FrameLength(kind_, at, available);
        if (length == 0) { // out of step: look for the next confirmed frame after this one
            window_.remove(0, offset + 1);
            windowStart_ = nextHeader_ + 1;
            nextHeader_ = -1;
            continue;
        }
        if (length > available) {
            window_.remove(0, offset);
            windowStart_ = nextHeader_;
            return;
        }
        // The frame is here in full, so it counts as complete even before the next header is seen.
        nextHeader_ += length;
        completeUpTo_ = nextHeader_;
    }
}

} // namespace AudioFrames
