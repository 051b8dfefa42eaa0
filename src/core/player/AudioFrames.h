#pragma once

#include <QByteArray>
#include <cstdint>

// Frame headers of the two raw audio streams most stations send (MPEG audio and ADTS AAC), so
// that a stream can start on its first whole frame instead of after a fixed amount of bytes.
namespace AudioFrames {

enum class Kind { MpegAudio, Adts };

// Length in bytes of the frame whose header starts at `at` (at least 4 or 7 bytes must be
// there), 0 when no valid header starts there.
int FrameLength(Kind kind, const unsigned char* at, int available);

// Offset of the first frame that is complete and followed by the header of the next one (the
// demuxer's own check that a sync word is not chance), -1 when `bytes` holds none yet.
int FirstConfirmedFrame(Kind kind, const QByteArray& bytes);

// Follows the frames of a stream as its bytes pass by, to tell when a read has completed at
// least one frame. Loses step at a damaged header and finds it again at the next confirmed one.
class Tracker {
public:
    explicit Tracker(Kind kind) : kind_(kind) {}
    void Feed(const unsigned char* data, int size);
    // Stream offset up to which every frame seen is complete; -1 before the first one.
    int64_t CompleteUpTo() const { return completeUpTo_; }

private:
    void Resync();

    Kind kind_;
    QByteArray window_;       // bytes from windowStart_ not yet placed in a frame
    int64_t windowStart_ = 0; // stream offset of window_[0]
    int64_t nextHeader_ = -1; // stream offset of the next frame's header while in step
    int64_t completeUpTo_ = -1;
};

} // namespace AudioFrames
