#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

struct AVCodecContext;
struct AVPacket;
struct AVStream;

// Records the playing stream into one file per song, without re-encoding: the stream's own
// packets go into the container that matches their codec (mp3 → .mp3, AAC → .aac as ADTS,
// Vorbis/Opus → .ogg, FLAC → .flac, anything else → .mka). A song begins at a title change;
// the first song (joined mid-way) and the last one (cut by Stop, a reconnect or another station)
// are marked " (partial)". Start and Stop come from the owner's thread, the stream events from
// the decoding thread; one lock orders them.
class StreamRecorder {
public:
    // Told once when recording stops by itself (disk full, folder gone); any thread.
    using FailureSink = std::function<void(const QString& message)>;

    StreamRecorder();
    ~StreamRecorder();
    StreamRecorder(const StreamRecorder&) = delete;
    StreamRecorder& operator=(const StreamRecorder&) = delete;

    void SetFailureSink(FailureSink sink);
    // Begins with the next packet; false (and why) when `folder` cannot be made or written.
    bool Start(const QString& folder, QString* error);
    // Ends the song in progress as partial.
    void Stop();
    bool Active() const;

    // From the decoding thread: the title of the packets that follow.
    void Title(const QByteArray& raw);
    // From the decoding thread: a new connection begins; the song in progress is cut.
    void Discontinuity();
    // From the decoding thread: one packet of the audio stream and its decoder.
    void Packet(const AVPacket* packet, const AVStream* stream, const AVCodecContext* decoder);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    mutable std::mutex mutex_;
};

// A file name for `title` with `suffix` (".mp3"): no path separators, control characters or
// leading dots, at most 180 bytes of UTF-8 before the suffix; "Recording" when nothing is left.
QString RecordingFileName(const QString& title, const QString& suffix);
// The folder recordings go to by default: <music folder>/VyrentaFM.
QString DefaultRecordFolder();
