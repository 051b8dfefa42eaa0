#include "core/player/PacketDecoder.h"

#include "core/player/AudioOutput.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

PacketDecoder::PacketDecoder() : frame_(av_frame_alloc()), packet_(av_packet_alloc()) {}

PacketDecoder::~PacketDecoder() {
    Release();
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

void PacketDecoder::Release() {
    avcodec_free_context(&codec_);
    swr_free(&swr_);
    swrRate_ = 0;
    swrFormat_ = -1;
    swrChannels_ = 0;
    codecFor_.reset();
}

bool PacketDecoder::Prepare(const std::shared_ptr<const TimeshiftCodec>& codec) {
    if (codec_ && codec == codecFor_)
        return true;
    Release();
    if (!codec || !codec->params)
        return false;
    const AVCodec* decoder = avcodec_find_decoder(codec->params->codec_id);
    if (!decoder)
        return false;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, codec->params) < 0)
        return false;
    codec_->pkt_timebase = AVRational{codec->timeBaseNum, codec->timeBaseDen};
    if (avcodec_open2(codec_, decoder, nullptr) < 0) {
        avcodec_free_context(&codec_);
        return false;
    }
    codecFor_ = codec;
    return true;
}

bool PacketDecoder::EnsureResampler() {
    const int channels = std::max(frame_->ch_layout.nb_channels, 1);
    if (swr_ && swrRate_ == frame_->sample_rate && swrFormat_ == frame_->format &&
        swrChannels_ == channels)
        return true;
    swr_free(&swr_);
    AVChannelLayout in{};
    if (frame_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame_->ch_layout.nb_channels == 0)
        av_channel_layout_default(&in, channels);
    else
        av_channel_layout_copy(&in, &frame_->ch_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const bool ok = swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_S16, AudioOutput::kSampleRate,
                                        &in, static_cast<AVSampleFormat>(frame_->format),
                                        frame_->sample_rate, 0, nullptr) >= 0 &&
                    swr_init(swr_) >= 0;
    av_channel_layout_uninit(&in);
    if (!ok) {
        swr_free(&swr_);
        return false;
    }
    swrRate_ = frame_->sample_rate;
    swrFormat_ = frame_->format;
    swrChannels_ = channels;
    return true;
}

bool PacketDecoder::Decode(const TimeshiftPacket& packet, const PcmSink& pcm) {
    if (!Prepare(packet.codec))
        return false;
    if (av_new_packet(packet_, static_cast<int>(packet.data.size())) < 0)
        return false;
    std::memcpy(packet_->data, packet.data.constData(), packet.data.size());
    packet_->pts = packet.pts;
    packet_->dts = packet.dts;
    packet_->duration = packet.duration;
    packet_->flags = packet.flags;
    const int sent = avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return true; // a damaged packet, as the live decoder skips it
    while (avcodec_receive_frame(codec_, frame_) >= 0) {
        if (!EnsureResampler()) {
            av_frame_unref(frame_);
            return false;
        }
        const int capacity = swr_get_out_samples(swr_, frame_->nb_samples);
        converted_.resize(static_cast<std::size_t>(std::max(capacity, 0)) * 2);
        auto* out = reinterpret_cast<uint8_t*>(converted_.data());
        const int frames =
            swr_convert(swr_, &out, capacity, const_cast<const uint8_t**>(frame_->extended_data),
                        frame_->nb_samples);
        av_frame_unref(frame_);
        if (frames > 0 && !pcm(converted_.data(), static_cast<std::size_t>(frames)))
            return false;
    }
    return true;
}
