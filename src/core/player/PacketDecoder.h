#pragma once

#include "core/player/StereoResampler.h"
#include "core/player/TimeshiftBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// Decodes kept packets to 44,100 Hz stereo 16-bit, as the live decoder does; a packet of
// another connection's codec opens a fresh decoder for it.
class PacketDecoder {
public:
    // Interleaved stereo frames; false stops decoding.
    using PcmSink = StereoResampler::PcmSink;

    PacketDecoder();
    ~PacketDecoder();
    PacketDecoder(const PacketDecoder&) = delete;
    PacketDecoder& operator=(const PacketDecoder&) = delete;

    // False when the sink stopped or the codec cannot be opened; a damaged packet is skipped.
    bool Decode(const TimeshiftPacket& packet, const PcmSink& pcm);

private:
    bool Prepare(const std::shared_ptr<const TimeshiftCodec>& codec);
    void Release();

    std::shared_ptr<const TimeshiftCodec> codecFor_;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    StereoResampler resampler_;
};
