#include "core/player/FfmpegStream.h"

#include "core/log/VyrDebug.h"
#include "core/player/AudioFrames.h"
#include "core/player/CountedIo.h"
#include "core/player/HlsTitles.h"
#include "core/player/LocalPlaylist.h"
#include "core/player/PlaylistParser.h"
#include "core/player/StereoResampler.h"
#include "core/player/StreamAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace {
constexpr LogSender kLog{"TStreamPlayer"};
constexpr int kHeadBytes = 4096;
// Enough to tell a playlist, an HLS list or a container from the first bytes, when the head
// does not already hold whole frames of a raw stream of the announced type.
constexpr int kMinHeadBytes = 2048;
constexpr int kMaxPlaylistDepth = 3;
// What FFmpeg may look at to find the audio: bounded so that a stream of noise costs little.
constexpr int64_t kProbeBytes = 1024 * 1024;
constexpr int64_t kAnalyzeMicroseconds = 5 * 1000 * 1000;
constexpr int kCustomIoBuffer = 8192;
constexpr int kMaxBadPackets = 200;
// Titles found this close together in the input are one, the last; a station that sends a new
// title with every byte must not grow the list faster than the demuxer takes titles from it.
constexpr int64_t kTitleCoalesceBytes = 4096;
constexpr std::size_t kMaxPendingTitles = 16;
// An ID3 tag may carry a cover picture; the title frames come before it or not at all.
constexpr qsizetype kMaxId3Bytes = 64 * 1024;

QString AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Reads a text option of an FFmpeg object or its children. av_opt_get allocates the value, so it
// is copied and freed here; a missing option gives an empty result.
QByteArray OptionBytes(void* object, const char* name) {
    uint8_t* value = nullptr;
    if (!object || av_opt_get(object, name, AV_OPT_SEARCH_CHILDREN, &value) < 0 || !value)
        return {};
    QByteArray bytes(reinterpret_cast<const char*>(value));
    av_free(value);
    return bytes;
}

bool IsHlsAddress(const QString& url) {
    // Looks at the path alone: "/live.m3u8?id=1" counts, "/live?file=a.m3u8" does not.
    return QUrl(url).path().toLower().endsWith(u".m3u8");
}

void QuietFfmpegOnce() {
    // The log level belongs to the whole process, so it is set once, by the first stream.
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(qEnvironmentVariableIsSet("VYRENTA_FFMPEG_LOG") ? AV_LOG_INFO
                                                                         : AV_LOG_FATAL);
    });
}

const AVInputFormat* FormatForMime(const QString& contentType) {
    // Drops parameters: "audio/mpeg; charset=utf-8" is compared as "audio/mpeg".
    const QString mime = contentType.section(u';', 0, 0).trimmed().toLower();
    if (mime == u"audio/mpeg" || mime == u"audio/mp3")
        return av_find_input_format("mp3");
    if (mime == u"audio/aac" || mime == u"audio/aacp" || mime == u"audio/x-aac")
        return av_find_input_format("aac");
    if (mime == u"application/ogg" || mime == u"audio/ogg" || mime == u"audio/opus" ||
        mime == u"audio/vorbis")
        return av_find_input_format("ogg");
    if (mime == u"audio/flac" || mime == u"audio/x-flac")
        return av_find_input_format("flac");
    return nullptr;
}

// The raw stream whose frames the Content-Type announces, when it is one of them.
std::optional<AudioFrames::Kind> FramesForMime(const QString& contentType) {
    const AVInputFormat* format = FormatForMime(contentType);
    if (format == av_find_input_format("mp3"))
        return AudioFrames::Kind::MpegAudio;
    if (format == av_find_input_format("aac"))
        return AudioFrames::Kind::Adts;
    return std::nullopt;
}

// Whole frames of the announced raw stream, confirmed by the header that follows them: no
// more bytes are needed to choose the demuxer. A tag in front (ID3) or a byte order mark
// (a UTF-16 playlist) still takes the full head.
bool HeadHoldsFrames(std::optional<AudioFrames::Kind> kind, const QByteArray& head) {
    if (!kind || head.startsWith("ID3") || head.startsWith("\xFF\xFE") ||
        head.startsWith("\xFE\xFF"))
        return false;
    return AudioFrames::FirstConfirmedFrame(*kind, head) >= 0;
}

// Picks the container from the first bytes, helped by the Content-Type. A live stream often
// starts mid-frame, where FFmpeg's own probing stays unsure and would wait for far more data.
const AVInputFormat* ChooseFormat(const QString& contentType, const QByteArray& head) {
    QByteArray padded = head;
    // FFmpeg's probes may read past the end of the data, so zero bytes follow it; buf_size below
    // leaves them out.
    padded.append(QByteArray(AVPROBE_PADDING_SIZE, '\0'));
    const QByteArray mime = contentType.toUtf8();
    AVProbeData probe{};
    probe.filename = "";
    probe.buf = reinterpret_cast<unsigned char*>(padded.data());
    probe.buf_size = static_cast<int>(head.size());
    probe.mime_type = mime.constData();
    int score = 0;
    const AVInputFormat* probed = av_probe_input_format3(&probe, 1, &score);
    // A confident probe outranks the Content-Type, which servers often get wrong. With a weak
    // probe the type is taken if it agrees or if nothing was probed; otherwise the weak guess
    // stands. A null result leaves the probing to avformat_open_input.
    if (probed && score > AVPROBE_SCORE_RETRY)
        return probed;
    const AVInputFormat* byMime = FormatForMime(contentType);
    if (byMime && (!probed || probed == byMime))
        return byMime;
    return probed;
}

// Joins the tags in the form ICY titles have, "Artist - Title". If one of them is missing or empty
// the other stands alone; with neither the result is empty.
QByteArray CommentTitle(const AVDictionary* metadata) {
    const AVDictionaryEntry* artist = av_dict_get(metadata, "artist", nullptr, 0);
    const AVDictionaryEntry* title = av_dict_get(metadata, "title", nullptr, 0);
    QByteArray text;
    if (artist && *artist->value)
        text = artist->value;
    if (title && *title->value)
        text = text.isEmpty() ? QByteArray(title->value) : text + " - " + title->value;
    return text;
}
} // namespace

// FFmpeg's ca_file option names a single file, so the system's certificates and the extra ones are
// written together into one. This happens once per process; the result stays empty when no extra
// file is set or a step fails, and NetOptions then leaves the option out.
QString FfmpegCaFile() {
    static std::once_flag once;
    static QString combined;
    std::call_once(once, [] {
        const QString extra = qEnvironmentVariable("VYRENTA_CA_FILE");
        if (extra.isEmpty())
            return;
        QByteArray pem;
        for (const char* bundle :
             {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt"}) {
            QFile system(QString::fromLatin1(bundle));
            // The first bundle that opens is used; the paths differ between Linux distributions.
            if (system.open(QIODevice::ReadOnly)) {
                pem = system.readAll();
                break;
            }
        }
        QFile extraFile(extra);
        if (!extraFile.open(QIODevice::ReadOnly)) {
            Log(kLog, QStringLiteral("!VYRENTA_CA_FILE not readable: ") + extra);
            return;
        }
        // The line break keeps the first extra certificate off the bundle's last line in case that
        // has no line end.
        pem += '\n' + extraFile.readAll();
        // The process number keeps programs running side by side from overwriting each other's
        // file.
        const QString path = QDir::temp().filePath(
            QStringLiteral("vyrenta-ca-%1.pem").arg(QCoreApplication::applicationPid()));
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(pem) == pem.size())
            combined = path;
    });
    return combined;
}

struct FfmpegStream::Impl {
    Options options;
    AVIOInterruptCB interrupt{};

    AVIOContext* inner = nullptr;   // the HTTP connection when it is read through `custom`
    AVIOContext* custom = nullptr;  // what the demuxer reads: sniffed head, then `inner`
    AVIOContext* hlsList = nullptr; // the HLS list as read through CountedIo; ours to close
    QByteArray head;
    qsizetype headPos = 0;
    bool unreachable = false; // the latest address opened got no answer that could be read
    int64_t delivered = 0;
    QByteArray lastIcyPacket;
    // The HTTP layer's current metadata block, looked at after every read without a copy: with
    // a metadata interval of one byte a read brings one byte.
    const char* const* icyPacket = nullptr;
    std::deque<std::pair<int64_t, QByteArray>> pendingTitles;
    QByteArray lastCommentTitle;
    QHash<QString, QByteArray> segmentTitles; // #EXTINF titles of the HLS list, by address
    QByteArray lastHlsTitle;
    int id3Stream = -1; // timed ID3 of MPEG-TS segments
    bool commentTitles = false;

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    int streamIndex = -1;
    StereoResampler resampler;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    IcyInfo info;
    // The outermost playlist's name for the station; kept across its entries' openings.
    QString playlistTitle;
    int badPackets = 0;
    // An MPEG audio stream: the mp3 demuxer waits for 1,024 bytes per read, a quarter of a
    // second at 32 kb/s. While playing, a read of it ends with what has arrived once that
    // completes a frame (the parser takes whole frames), instead of waiting for the rest.
    std::optional<AudioFrames::Tracker> frames;
    bool frameReads = false;
    int64_t readStart = 0;   // where the demuxer's current read began
    bool readPaused = false; // the current read ended at a frame, before 1,024 bytes

    ~Impl() {
        Reset();
        av_packet_free(&packet);
        av_frame_free(&frame);
    }

    bool Aborted() const { return options.aborted && options.aborted(); }
    // Stopped by the listener, or the start spent its budget.
    bool Interrupted() const { return Aborted() || options.budget->Exhausted(); }
    // The constructor supplies a budget when the caller gives none, so the pointer can be followed
    // without a test.
    OpenBudget& Budget() const { return *options.budget; }

    void Reset() {
        avcodec_free_context(&codec);
        if (format && format->pb == hlsList)
            format->pb = nullptr;
        avformat_close_input(&format);
        CloseCountedIo(&hlsList);
        if (custom) {
            av_freep(&custom->buffer);
            avio_context_free(&custom);
        }
        avio_closep(&inner);
        frames.reset();
        frameReads = false;
        readPaused = false;
        resampler.Reset();
        head.clear();
        headPos = 0;
        delivered = 0;
        lastIcyPacket.clear();
        icyPacket = nullptr;
        pendingTitles.clear();
        segmentTitles.clear();
        lastHlsTitle.clear();
        id3Stream = -1;
        streamIndex = -1;
        info = {};
    }

    // The caller must free the returned dictionary. `icy` asks the server for titles inside the
    // audio, which is wanted for direct streams and not for HLS lists and segments.
    AVDictionary* NetOptions(bool icy) const {
        AVDictionary* dict = nullptr;
        // Every connection FFmpeg opens for this stream, nested ones and HLS segments included.
        av_dict_set(&dict, "protocol_whitelist", kStreamProtocols, 0);
        av_dict_set(&dict, "user_agent", options.userAgent.toUtf8().constData(), 0);
        av_dict_set(&dict, "icy", icy ? "1" : "0", 0);
        // FFmpeg counts in microseconds: 5000 ms become 5,000,000. Widening before the
        // multiplication keeps long timeouts from overflowing an int.
        av_dict_set_int(&dict, "rw_timeout", int64_t(options.timeoutMs) * 1000, 0);
        av_dict_set(&dict, "tls_verify", "1", 0);
        const QString ca = FfmpegCaFile();
        if (!ca.isEmpty())
            av_dict_set(&dict, "ca_file", QFile::encodeName(ca).constData(), 0);
        return dict;
    }

    static int ReadPacket(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<Impl*>(opaque);
        if (self->headPos < self->head.size()) {
            const int n =
                static_cast<int>(std::min<qsizetype>(size, self->head.size() - self->headPos));
            std::memcpy(buffer, self->head.constData() + self->headPos,
                        static_cast<std::size_t>(n));
            self->headPos += n;
            self->delivered += n;
            self->TrackFrames(buffer, n);
            return n;
        }
        if (self->Interrupted())
            return AVERROR_EXIT;
        if (self->PauseAtFrame()) {
            self->readPaused = true;
            return AVERROR_EOF;
        }
        const int n = avio_read_partial(self->inner, buffer, size);
        if (n <= 0)
            return n == 0 ? AVERROR_EOF : n;
        self->TrackFrames(buffer, n);
        // A metadata block always precedes the data of the read that passed it.
        self->PollIcy(self->delivered);
        self->delivered += n;
        return self->Budget().SpendBytes(n) ? n : AVERROR_EXIT;
    }

    void TrackFrames(const unsigned char* bytes, int n) {
        if (frames)
            frames->Feed(bytes, n);
    }

    // Everything delivered has been taken (the demuxer only asks when its buffer is empty), a
    // frame was completed during this read, and waiting for more would mean waiting on the
    // network: the read ends here.
    bool PauseAtFrame() const {
        return frameReads && frames->CompleteUpTo() > readStart && inner &&
               inner->buf_ptr >= inner->buf_end;
    }

    void FindIcyPacket() {
        void* holder = nullptr;
        const AVOption* option =
            av_opt_find2(inner, "icy_metadata_packet", nullptr, 0, AV_OPT_SEARCH_CHILDREN, &holder);
        if (!option || option->type != AV_OPT_TYPE_STRING || !holder)
            return;
        icyPacket = static_cast<const char* const*>(
            av_opt_ptr(*static_cast<const AVClass* const*>(holder), holder, option->name));
    }

    void PollIcy(int64_t streamOffset) {
        const char* packetBytes = icyPacket ? *icyPacket : nullptr;
        if (!packetBytes || !*packetBytes || lastIcyPacket == packetBytes)
            return;
        lastIcyPacket = packetBytes;
        if (const auto title = ExtractStreamTitle(lastIcyPacket))
            AddPendingTitle(streamOffset, *title);
    }

    void AddPendingTitle(int64_t streamOffset, const QByteArray& title) {
        if (!pendingTitles.empty() &&
            (streamOffset - pendingTitles.back().first < kTitleCoalesceBytes ||
             pendingTitles.size() >= kMaxPendingTitles)) {
            pendingTitles.back().second = title;
            return;
        }
        pendingTitles.emplace_back(streamOffset, title);
    }

    // Reads until the head tells what the stream is: whole frames of the announced raw audio
    // (a 32 kb/s station sends its first frame within a tenth of a second), else the first
    // kMinHeadBytes. `framed` says which of the two ended it; a framed head starts on a frame.
    QByteArray ReadHead(const QString& mime, bool* framed) {
        const std::optional<AudioFrames::Kind> kind = FramesForMime(mime);
        QByteArray bytes(kHeadBytes, Qt::Uninitialized);
        int have = 0;
        *framed = false;
        while (have < kMinHeadBytes && !Interrupted()) {
            const int n = avio_read_partial(
                inner, reinterpret_cast<unsigned char*>(bytes.data()) + have, kHeadBytes - have);
            if (n <= 0 || !Budget().SpendBytes(n))
                break;
            have += n;
            if (HeadHoldsFrames(kind, QByteArray::fromRawData(bytes.constData(), have))) {
                *framed = true;
                break;
            }
        }
        bytes.truncate(have);
        // A station joined mid-frame: the demuxer starts on the first whole frame, so that a
        // sync word by chance in the torn piece cannot lead it astray.
        if (*framed)
            bytes.remove(0, AudioFrames::FirstConfirmedFrame(*kind, bytes));
        return bytes;
    }

    // To its end, announced or not: a server that sends no length closes the connection after
    // the last byte, which FFmpeg reports as an I/O error ("Stream ends prematurely").
    bool ReadRest(QByteArray* body, QString* error) {
        std::vector<unsigned char> chunk(16384);
        // `body` starts with the head, which therefore counts towards the limit. The limit is
        // tested between blocks, so the body can exceed it by up to one block before it is
        // refused.
        while (body->size() <= Budget().Limits().maxPlaylistBytes) {
            const int n = avio_read(inner, chunk.data(), static_cast<int>(chunk.size()));
            // The same I/O error after an interruption is not an end: the list would be cut short,
            // so that case falls through to the failure below.
            if (n <= 0 && !Interrupted() && (n == 0 || n == AVERROR_EOF || n == AVERROR(EIO)))
                return true;
            if (n <= 0 || !Budget().SpendBytes(n)) {
                *error = QStringLiteral("playlist unreadable");
                return false;
            }
            body->append(reinterpret_cast<const char*>(chunk.data()), n);
        }
        Budget().Refuse(OpenBudget::kTextPlaylistTooLong);
        return false;
    }

    // Opens the plain connection of `url`, counted as a request of this start.
    bool OpenConnection(const QString& url, QString* error) {
        if (!Budget().SpendRequest())
            return false;
        AVDictionary* dict = NetOptions(true);
        const int rc =
            avio_open2(&inner, url.toUtf8().constData(), AVIO_FLAG_READ, &interrupt, &dict);
        av_dict_free(&dict);
        if (rc < 0) {
            unreachable = true;
            *error = AvError(rc);
            return false;
        }
        if (IsDowngrade(url, ConnectionLocation(inner))) {
            Budget().Refuse(kTextDowngradeRefused);
            return false;
        }
        return true;
    }

    bool OpenAddress(const QString& address, int depth, QString* error) {
        Reset();
        const TStreamAddress checked = CheckStreamAddress(address);
        if (!checked.Ok()) {
            *error = checked.Error;
            return false;
        }
        if (checked.LocalPlaylist && depth > 0) {
            *error = QStringLiteral("a playlist entry cannot be a local file");
            return false;
        }
        if (checked.LocalPlaylist)
            return OpenLocalPlaylist(checked.Address, error);
        const QString& url = checked.Address;
        if (IsHlsAddress(url))
            return OpenHlsNoted(url, error);
        if (!OpenConnection(url, error))
            return false;
        const QString mime = QString::fromUtf8(OptionBytes(inner, "mime_type"));
        bool framed = false;
        head = ReadHead(mime, &framed);
        if (head.isEmpty()) {
            *error = QStringLiteral("no data");
            return false;
        }
        const StreamKind kind = DetectStreamKind(mime, head, url);
        if (kind == StreamKind::Hls) {
            Reset();
            return OpenHlsNoted(url, error);
        }
        if (IsPlaylistKind(kind))
            return OpenPlaylist(url, kind, depth, error);
        info = ParseIcyHeaders(OptionBytes(inner, "icy_metadata_headers"));
        info.address = url;
        info.contentType = mime;
        FindIcyPacket();
        PollIcy(0);
        return OpenFormat(url, framed ? FormatForMime(mime) : ChooseFormat(mime, head), error);
    }

    bool OpenHlsNoted(const QString& url, QString* error) {
        if (!OpenHls(url, error))
            return false;
        info.address = url;
        info.contentType = QStringLiteral("application/vnd.apple.mpegurl");
        return true;
    }

    // A playlist file the listener named: read here, never through FFmpeg's file protocol.
    bool OpenLocalPlaylist(const QString& url, QString* error) {
        const TLocalPlaylist list = ReadLocalPlaylist(url, Budget().Limits().maxPlaylistBytes);
        if (!list.Ok()) {
            *error = list.Error;
            return false;
        }
        if (playlistTitle.isEmpty())
            playlistTitle = list.Title;
        return OpenEntries(url, list.Entries, 0, error);
    }

    bool OpenPlaylist(const QString& url, StreamKind kind, int depth, QString* error) {
        if (depth >= kMaxPlaylistDepth) {
            *error = QStringLiteral("playlists nested too deep");
            return false;
        }
        QByteArray body = head;
        if (!ReadRest(&body, error))
            return false;
        QString base = QString::fromUtf8(OptionBytes(inner, "location"));
        if (base.isEmpty())
            base = url;
        const QStringList entries = ParsePlaylist(kind, body, base);
        if (playlistTitle.isEmpty())
            playlistTitle = PlaylistTitle(kind, body);
        Reset();
        return OpenEntries(url, entries, depth, error);
    }

    bool OpenEntries(const QString& url, const QStringList& entries, int depth, QString* error) {
        LogValue(kLog, QStringLiteral("#Playlist with %1 entries: ").arg(entries.size()), url);
        for (const QString& entry : entries) {
            if (Interrupted() || !Budget().SpendEntry())
                break;
            unreachable = false;
            if (OpenAddress(entry, depth + 1, error))
                return true;
            if (unreachable && !Interrupted())
                Budget().EntryWasDead();
            LogValue(kLog, QStringLiteral("!Playlist entry failed: "), entry + u' ' + *error);
        }
        if (error->isEmpty() || entries.isEmpty())
            *error = QStringLiteral("no playable entry in the playlist");
        return false;
    }

    // The container chosen from the sniffed head, read through the ICY-aware custom I/O.
    bool OpenFormat(const QString& url, const AVInputFormat* known, QString* error) {
        format = NewFormat();
        auto* buffer = static_cast<unsigned char*>(av_malloc(kCustomIoBuffer));
        custom = avio_alloc_context(buffer, kCustomIoBuffer, 0, this, &Impl::ReadPacket, nullptr,
                                    nullptr);
        custom->seekable = 0;
        format->pb = custom;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Probing stops as soon as the format is certain; keep the first look small.
        format->probesize = 64 * 1024;
        const bool mpegAudio = known && known == av_find_input_format("mp3");
        if (mpegAudio)
            frames.emplace(AudioFrames::Kind::MpegAudio);
        AVDictionary* dict = nullptr;
        av_dict_set(&dict, "protocol_whitelist", kStreamProtocols, 0);
        if (!OpenInput(url, known, &dict, error))
            return false;
        frameReads = mpegAudio;
        return true;
    }

    // The bounds given here hold for HLS; OpenFormat lowers the probe size further. The interrupt
    // callback is what lets a blocking FFmpeg call end when the listener stops.
    AVFormatContext* NewFormat() {
        AVFormatContext* context = avformat_alloc_context();
        context->interrupt_callback = interrupt;
        context->probesize = kProbeBytes;
        context->max_analyze_duration = kAnalyzeMicroseconds;
        return context;
    }

    // HLS: FFmpeg fetches the list and the segments itself, but every fetch goes through a
    // counted reader, each list (at every reload) is capped, and the requests are charged.
    bool OpenHls(const QString& url, QString* error) {
        format = NewFormat();
        AVDictionary* net = NetOptions(false);
        const int rc = OpenCountedIo(&format->pb, url, &interrupt, &net, Budget(),
                                     Budget().Limits().maxHlsListBytes);
        av_dict_free(&net);
        if (rc < 0) {
            unreachable = true;
            *error = AvError(rc);
            return false;
        }
        hlsList = format->pb; // FFmpeg leaves a custom reader to its owner, even on failure
        WatchHlsResource(hlsList, url, true);
        format->opaque = this;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        format->io_open = &Impl::OpenNested;
        format->io_close2 = &Impl::CloseNested;
        AVDictionary* dict = nullptr;
        av_dict_set(&dict, "protocol_whitelist", kStreamProtocols, 0);
        // Keep-alive reuse needs FFmpeg's own readers; every fetch is a new counted request.
        av_dict_set(&dict, "http_persistent", "0", 0);
        av_dict_set(&dict, "max_reload", "10", 0);
        return OpenInput(url, av_find_input_format("hls"), &dict, error);
    }

    // Tells lists from segments by the path. Lists get a size cap of their own, whereas segments
    // are limited by the budget alone.
    static bool IsListAddress(const char* url) {
        const QString path = QUrl(QString::fromUtf8(url)).path().toLower();
        return path.endsWith(u".m3u8") || path.endsWith(u".m3u");
    }

    static int OpenNested(AVFormatContext* s, AVIOContext** pb, const char* url, int,
                          AVDictionary** options) {
        auto* self = static_cast<Impl*>(s->opaque);
        AVDictionary* net = self->NetOptions(false);
        if (options)
            av_dict_copy(&net, *options, 0);
        av_dict_set(&net, "protocol_whitelist", kStreamProtocols, 0);
        const int64_t cap = IsListAddress(url) ? self->Budget().Limits().maxHlsListBytes : 0;
        const QString address = QString::fromUtf8(url);
        const int rc =
            OpenCountedIo(pb, address, &s->interrupt_callback, &net, self->Budget(), cap);
        av_dict_free(&net);
        if (rc >= 0)
            self->WatchHlsResource(*pb, address, cap > 0);
        return rc;
    }

    void AddHlsTitle(const QByteArray& title) {
        if (title.isEmpty() || title == lastHlsTitle)
            return;
        lastHlsTitle = title;
        AddPendingTitle(-1, title); // heard with the next audio: the segment's first
    }

    // A list tells the titles of the segments it names; a packed audio segment may open with an
    // ID3 tag (FFmpeg takes only the first tag of a stream, so later songs would stay unnamed).
    void WatchHlsResource(AVIOContext* io, const QString& address, bool list) {
        if (list) {
            auto text = std::make_shared<QByteArray>();
            WatchCountedIo(io, [this, text, address](const QByteArray& piece) {
                text->append(piece);
                const auto titles = ExtinfTitles(*text, address);
                for (auto it = titles.cbegin(); it != titles.cend(); ++it)
                    segmentTitles.insert(it.key(), it.value());
            });
            return;
        }
        AddHlsTitle(segmentTitles.value(QUrl(address).toString()));
        auto head = std::make_shared<QByteArray>();
        WatchCountedIo(io, [this, head, io](const QByteArray& piece) {
            head->append(piece);
            const int64_t size = Id3TagSize(*head);
            if (size < 0 || (size > 0 && head->size() < size && head->size() < kMaxId3Bytes))
                return;
            if (size > 0)
                AddHlsTitle(Id3Title(*head).value_or(QByteArray()));
            WatchCountedIo(io, nullptr);
        });
    }

    // The counterpart of OpenNested: FFmpeg's default close would not release the counted layer
    // and the connection behind it.
    static int CloseNested(AVFormatContext*, AVIOContext* pb) {
        CloseCountedIo(&pb);
        return 0;
    }

    bool OpenInput(const QString& url, const AVInputFormat* known, AVDictionary** dict,
                   QString* error) {
        int rc = avformat_open_input(&format, url.toUtf8().constData(), known, dict);
        av_dict_free(dict);
        if (rc < 0) {
            *error = AvError(rc);
            return false;
        }
        const bool hls = std::strstr(format->iformat->name, "hls") != nullptr;
        // A known audio codec is enough: the decoder learns rate and channels from the frames.
        // Waiting for the demuxer to fill them in costs seconds when a stream starts mid-frame.
        streamIndex = -1;
        for (unsigned i = 0; i < format->nb_streams && streamIndex < 0 && !hls; ++i) {
            const AVCodecParameters* par = format->streams[i]->codecpar;
            if (par->codec_type == AVMEDIA_TYPE_AUDIO && par->codec_id != AV_CODEC_ID_NONE)
                streamIndex = static_cast<int>(i);
        }
        if (streamIndex < 0) {
            if ((rc = avformat_find_stream_info(format, nullptr)) < 0) {
                *error = AvError(rc);
                return false;
            }
            streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        }
        if (streamIndex < 0) {
            *error = QStringLiteral("no audio in the stream");
            return false;
        }
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            if (hls && id3Stream < 0 &&
                format->streams[i]->codecpar->codec_id == AV_CODEC_ID_TIMED_ID3)
                id3Stream = static_cast<int>(i);
            else if (static_cast<int>(i) != streamIndex)
                format->streams[i]->discard = AVDISCARD_ALL;
        }
        return OpenDecoder(error);
    }

    bool OpenDecoder(QString* error) {
        const AVStream* stream = format->streams[streamIndex];
        const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!decoder) {
            *error = QStringLiteral("unsupported audio format");
            return false;
        }
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, stream->codecpar);
        // Gives the decoder the unit in which the packets' timestamps are counted.
        codec->pkt_timebase = stream->time_base;
        const int rc = avcodec_open2(codec, decoder, nullptr);
        if (rc < 0) {
            *error = AvError(rc);
            return false;
        }
        // These codecs carry titles as comments inside the stream; for the others
        // CheckCommentTitle returns at once and titles come from ICY metadata.
        const AVCodecID id = decoder->id;
        commentTitles =
            id == AV_CODEC_ID_VORBIS || id == AV_CODEC_ID_OPUS || id == AV_CODEC_ID_FLAC;
        // Forced because tags read with the header need not have raised the update flag.
        CheckCommentTitle(true);
        return true;
    }

    void CheckCommentTitle(bool force) {
        if (!commentTitles)
            return;
        AVStream* stream = format->streams[streamIndex];
        const bool updated = (stream->event_flags & AVSTREAM_EVENT_FLAG_METADATA_UPDATED) ||
                             (format->event_flags & AVFMT_EVENT_FLAG_METADATA_UPDATED);
        stream->event_flags &= ~AVSTREAM_EVENT_FLAG_METADATA_UPDATED;
        format->event_flags &= ~AVFMT_EVENT_FLAG_METADATA_UPDATED;
        if (!updated && !force)
            return;
        QByteArray title = CommentTitle(stream->metadata);
        if (title.isEmpty())
            title = CommentTitle(format->metadata);
        if (!title.isEmpty() && title != lastCommentTitle) {
            lastCommentTitle = title;
            AddPendingTitle(-1, title);
        }
    }

    // Holds a title back until the audio it belongs to arrives: one queued at 10000 waits while
    // packets start at 9500 and is reported at 10200. A packet without a position (-1) releases
    // all waiting titles, since there is nothing to compare.
    void ReportTitles(int64_t packetPos, const TitleSink& sink) {
        while (!pendingTitles.empty() && (packetPos < 0 || pendingTitles.front().first < 0 ||
                                          pendingTitles.front().first <= packetPos)) {
            sink(pendingTitles.front().second);
            pendingTitles.pop_front();
        }
    }

    Result DrainFrames(const PcmSink& pcm) {
        while (true) {
            const int rc = avcodec_receive_frame(codec, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return Result::Ok;
            if (rc < 0)
                return Result::Ok; // a damaged frame is skipped, the stream goes on
            switch (resampler.Convert(frame, pcm)) {
            case StereoResampler::Result::Ok:
                break;
            case StereoResampler::Result::Stopped:
                return Result::Aborted;
            case StereoResampler::Result::Failed:
                return Result::Error;
            }
        }
    }

    // A finite input read to its end: an HTTP body of announced length read whole, or HLS with
    // a fixed duration (a finished list). A live stream that stops has broken instead.
    bool ReachedKnownEnd() const {
        if (inner) {
            // Asked directly: avio_size() would try a seek to the end when the size is unknown.
            const int64_t size = inner->seek ? inner->seek(inner->opaque, 0, AVSEEK_SIZE) : -1;
            int64_t offset = 0;
            // An unknown length gives a size of -1 or 0 and thus no known end. With 5,000,000
            // bytes announced and an offset of 3,000,000 the connection broke; at 5,000,000 the
            // input is complete.
            return size > 0 &&
                   av_opt_get_int(inner, "offset", AV_OPT_SEARCH_CHILDREN, &offset) >= 0 &&
                   offset >= size;
        }
        // Without `inner` the stream is HLS, where a running list has no duration.
        return format->duration != AV_NOPTS_VALUE && format->duration > 0;
    }

    // The decoder holds the last frames back until it is told that no packet follows.
    Result Finish(const PcmSink& pcm) {
        // The null packet starts the flush; after it the decoder takes no further packets, so this
        // belongs at the very end.
        if (avcodec_send_packet(codec, nullptr) >= 0 && DrainFrames(pcm) == Result::Aborted)
            return Result::Aborted;
        return Result::Finished;
    }

    Result DecodeNext(const PcmSink& pcm, const TitleSink& title) {
        if (frameReads) {
            custom->eof_reached = 0; // a read that ended at a frame is no end of the stream
            readStart = avio_tell(custom);
            readPaused = false;
        }
        const int rc = av_read_frame(format, packet);
        if (rc < 0) {
            if (Aborted())
                return Result::Aborted;
            if (readPaused && !Interrupted())
                return Result::Ok; // the demuxer wanted more within the same read: go on
            if (ReachedKnownEnd())
                return Finish(pcm);
            return rc == AVERROR_EOF || (format->pb && avio_feof(format->pb)) ? Result::End
                                                                              : Result::Error;
        }
        if (packet->stream_index != streamIndex) {
            if (packet->stream_index == id3Stream)
                AddHlsTitle(TimedId3Title(QByteArray(reinterpret_cast<const char*>(packet->data),
                                                     packet->size))
                                .value_or(QByteArray()));
            av_packet_unref(packet);
            return Result::Ok;
        }
        CheckCommentTitle(false);
        ReportTitles(packet->pos, title);
        if (options.packets)
            options.packets(packet, format->streams[streamIndex], codec);
        const int sent = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            // Joining a stream mid-frame or a damaged packet: skip, but not forever.
            return ++badPackets > kMaxBadPackets ? Result::Error : Result::Ok;
        }
        badPackets = 0;
        return DrainFrames(pcm);
    }
};

// Sets up the callbacks before anything is opened. The interrupt callback points at the Impl on
// the heap, whose address does not depend on where the FfmpegStream itself lives.
FfmpegStream::FfmpegStream(Options options) : d(std::make_unique<Impl>()) {
    QuietFfmpegOnce();
    d->options = std::move(options);
    if (!d->options.budget)
        d->options.budget = std::make_shared<OpenBudget>(StreamLimits{});
    d->interrupt.opaque = d.get();
    d->interrupt.callback = [](void* opaque) -> int {
        return static_cast<Impl*>(opaque)->Interrupted() ? 1 : 0;
    };
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
FfmpegStream::~FfmpegStream() = default;

// Starts over with each call and leaves nothing open on failure. A null `error` is replaced by a
// local text, so the steps below can write to it without a test.
bool FfmpegStream::Open(const QString& url, QString* error) {
    QString ignored;
    QString* sink = error ? error : &ignored;
    sink->clear();
    const bool ok = d->OpenAddress(url, 0, sink);
    if (!ok) {
        d->Reset();
        // A refusal by the budget explains the failure better than the FFmpeg error it caused, so
        // it takes precedence. Reset does not touch the budget, so its reason is still there.
        const QString reason = d->Budget().Reason();
        if (!reason.isEmpty())
            *sink = reason;
    }
    return ok;
}

IcyInfo FfmpegStream::Info() const {
    IcyInfo info = d->info;
    if (!d->playlistTitle.isEmpty()) {
        info.present = true;
        info.name = d->playlistTitle;
    }
    return info;
}

QString FfmpegStream::CodecName() const {
    return d->codec && d->codec->codec ? QString::fromLatin1(d->codec->codec->name) : QString();
}

// Before Open, or after it failed, there is no demuxer or decoder, and the call reports an error
// instead of following null pointers.
FfmpegStream::Result FfmpegStream::DecodeNext(const PcmSink& pcm, const TitleSink& title) {
    if (!d->format || !d->codec)
        return Result::Error;
    return d->DecodeNext(pcm, title);
}
