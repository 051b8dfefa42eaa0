/*
 * Converts decoded frames to interleaved 16-bit stereo at the output's rate and keeps one
 * converter for as long as layout, rate and sample format stay the same. Convert asks Ensure for a
 * matching converter, resamples into a reused buffer, releases the frame and then hands the
 * samples to the sink. Reset goes back to having no converter, so the next frame builds one.
 */
#include "core/player/StereoResampler.h"

#include "core/player/AudioOutput.h"

#include <algorithm>

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

StereoResampler::~StereoResampler() {
    Reset();
}

void StereoResampler::Reset() {
    swr_free(&swr_);
    av_channel_layout_uninit(&layout_);
    rate_ = 0;
    format_ = -1;
}

bool StereoResampler::Ensure(const AVFrame& frame) {
    AVChannelLayout in{};
    // Some demuxers leave the layout open; the channel count alone then decides.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.nb_channels == 0)
        av_channel_layout_default(&in, std::max(frame.ch_layout.nb_channels, 1));
    else
        av_channel_layout_copy(&in, &frame.ch_layout);
    if (swr_ && rate_ == frame.sample_rate && format_ == frame.format &&
        av_channel_layout_compare(&layout_, &in) == 0) {
        av_channel_layout_uninit(&in);
        return true;
    }
    Reset();
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_S16, AudioOutput::kSampleRate, &in,
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0,
                            nullptr) < 0 ||
        swr_init(swr_) < 0) {
        swr_free(&swr_);
        av_channel_layout_uninit(&in);
        return false;
    }
    // The plain copy hands over whatever the layout owns, so `in` is not uninitialised on this
    // path; Reset does that later through layout_.
    layout_ = in;
    rate_ = frame.sample_rate;
    format_ = frame.format;
    return true;
}

StereoResampler::Result StereoResampler::Convert(AVFrame* frame, const PcmSink& pcm) {
    if (!Ensure(*frame)) {
        av_frame_unref(frame);
        return Result::Failed;
    }
    const int capacity = swr_get_out_samples(swr_, frame->nb_samples);
    // The capacity counts frames of two values each: room for 1000 frames takes 2000 values.
    converted_.resize(static_cast<std::size_t>(std::max(capacity, 0)) * 2);
    auto* out = reinterpret_cast<uint8_t*>(converted_.data());
    const int frames = swr_convert(
        swr_, &out, capacity, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    // The samples are in converted_ by now, so the frame can go before the sink runs.
    av_frame_unref(frame);
    if (frames > 0 && !pcm(converted_.data(), static_cast<std::size_t>(frames)))
        return Result::Stopped;
    return Result::Ok;
}
