/*
 * Decodes stored packets through a codec context that is opened on demand and reused while packets
 * carry the same codec object. Decode copies a packet into FFmpeg's own buffer, sends it, and
 * passes each frame that comes out through the resampler to the sink. Release drops codec and
 * resampler together, so no state carries over between codecs.
 */
#include "core/player/PacketDecoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
}

PacketDecoder::PacketDecoder() : frame_(av_frame_alloc()), packet_(av_packet_alloc()) {}

PacketDecoder::~PacketDecoder() {
    Release();
    av_frame_free(&frame_);
    av_packet_free(&packet_);
}

void PacketDecoder::Release() {
    avcodec_free_context(&codec_);
    resampler_.Reset();
    codecFor_.reset();
}

bool PacketDecoder::Prepare(const std::shared_ptr<const TimeshiftCodec>& codec) {
    // The pointers are compared, not the parameters. Holding the shared_ptr keeps the old object
    // alive, so a new codec cannot turn up at the same address and be mistaken for it.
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

bool PacketDecoder::Decode(const TimeshiftPacket& packet, const PcmSink& pcm) {
    if (!Prepare(packet.codec))
        return false;
    // av_new_packet adds the zeroed padding that FFmpeg's decoders may read past the end of the
    // data.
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
    // One packet may yield no frame or several, so the decoder is drained until it has no more to
    // give.
    while (avcodec_receive_frame(codec_, frame_) >= 0) {
        if (resampler_.Convert(frame_, pcm) != StereoResampler::Result::Ok)
            return false;
    }
    return true;
}
