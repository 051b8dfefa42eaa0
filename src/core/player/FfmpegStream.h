#pragma once

#include "core/player/IcyMetadata.h"
#include "core/player/OpenBudget.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

struct AVCodecContext;
struct AVPacket;
struct AVStream;

// One connection to a stream, from the address to resampled PCM: resolves playlists, opens the
// stream with FFmpeg (HTTP, HTTPS, HLS, ICY), decodes and converts to 44,100 Hz stereo 16-bit.
// Used by one thread at a time; `aborted` is polled by every blocking FFmpeg call so that an
// opening or a read ends at once when it turns true.
class FfmpegStream {
public:
    struct Options {
        QString userAgent;
        int timeoutMs = 10000;
        std::function<bool()> aborted;
        // What this opening may spend; shared with the session that reads the counters.
        // Without one the stream keeps a budget of the default limits for itself.
        std::shared_ptr<OpenBudget> budget;
        // Every packet of the decoded audio stream, before it is decoded, with the decoder that
        // knows what the demuxer may not have read yet (the recorder).
        std::function<void(const AVPacket*, const AVStream*, const AVCodecContext*)> packets;
    };
    // Title found in the stream: ICY StreamTitle bytes or "Artist - Title" of stream comments.
    using TitleSink = std::function<void(const QByteArray& title)>;
    // Interleaved stereo frames; false stops decoding (the consumer is gone).
    using PcmSink = std::function<bool(const int16_t* frames, std::size_t count)>;
    // End: the input stopped (a live stream broke); Finished: a finite input (announced
    // length, fixed duration) was read to its end and every frame was delivered.
    enum class Result { Ok, End, Finished, Error, Aborted };

    explicit FfmpegStream(Options options);
    ~FfmpegStream();
    FfmpegStream(const FfmpegStream&) = delete;
    FfmpegStream& operator=(const FfmpegStream&) = delete;

    // Only addresses that CheckStreamAddress accepts are opened; others fail with its reason.
    // When the budget ran out the error is the budget's reason.
    bool Open(const QString& url, QString* error);
    // The stream's ICY fields; the name is the playlist's title for the station when the
    // address was a playlist that gave one, else the stream's icy-name.
    IcyInfo Info() const;
    QString CodecName() const;
    // Reads and decodes one packet. Titles are reported just before the audio they belong to.
    Result DecodeNext(const PcmSink& pcm, const TitleSink& title);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Extra certificate authorities for HTTPS: the PEM file named by VYRENTA_CA_FILE joined with
// the system bundle into one file for FFmpeg. Empty when the variable is not set.
QString FfmpegCaFile();
