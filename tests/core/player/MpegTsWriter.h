#pragma once

#include <QByteArray>
#include <QHash>
#include <cstdint>
#include <vector>

// Writes HLS media segments in MPEG-TS the way broadcast segmenters do: each segment opens with
// PAT and PMT; the audio is ADTS AAC (stream_type 0x0F), one frame per PES; titles travel as
// timed ID3 (stream_type 0x15, PES stream_id 0xBD, "ID3 " metadata descriptors in the PMT).
// Continuity counters run on across segments, as they do in a live stream.
class MpegTsWriter {
public:
    static constexpr int kAudioRate = 44100;
    static constexpr int kFramesPerAac = 1024;

    // An ID3 tag sent just before the audio frame `beforeFrame` of its segment, with its PTS.
    struct TimedTag {
        std::size_t beforeFrame;
        QByteArray tag;
    };

    // One segment of `adtsFrames` and `tags`; `firstFrame` is the index of its first frame in
    // the whole stream.
    QByteArray Segment(const std::vector<QByteArray>& adtsFrames, int64_t firstFrame,
                       const std::vector<TimedTag>& tags);

private:
    static constexpr uint16_t kPmtPid = 0x1000;
    static constexpr uint16_t kAudioPid = 0x0100;
    static constexpr uint16_t kId3Pid = 0x0101;

    void Packets(QByteArray& out, uint16_t pid, const QByteArray& payload, bool pcr, uint64_t pts);
    void Section(QByteArray& out, uint16_t pid, const QByteArray& section);

    QHash<uint16_t, uint8_t> counters_;
};
