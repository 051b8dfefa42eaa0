#pragma once

#include <cstdint>
#include <functional>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

struct AVFrame;
struct SwrContext;

// Turns decoded frames of any layout, sample format and rate into the output's interleaved
// 16-bit stereo at its rate. The converter is set up again only when the frames' kind changes,
// so a stream that switches rate or channels mid-way plays on.
class StereoResampler {
public:
    // Interleaved stereo frames; false stops the caller's decoding.
    using PcmSink = std::function<bool(const int16_t* frames, std::size_t count)>;
    enum class Result { Ok, Stopped, Failed };

    StereoResampler() = default;
    ~StereoResampler();
    StereoResampler(const StereoResampler&) = delete;
    StereoResampler& operator=(const StereoResampler&) = delete;

    // Hands the frame's samples to `pcm` and unrefs the frame. Failed when no converter can be
    // set up for it; Stopped when the sink said stop.
    Result Convert(AVFrame* frame, const PcmSink& pcm);
    void Reset();

private:
    bool Ensure(const AVFrame& frame);

    SwrContext* swr_ = nullptr;
    AVChannelLayout layout_{};
    int rate_ = 0;
    int format_ = -1;
    std::vector<int16_t> converted_;
};
