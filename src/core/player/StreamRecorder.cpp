/*
 * Copies the packets of the playing stream into files, one per song. Packet opens a file when none
 * is open, so the file takes the title known at that moment; Title, Discontinuity and Stop only
 * close or rename, and the next packet starts the next file. The flags titleKnown and songBegins
 * decide whether a new title ends a song and whether the next file counts as whole. A failed write
 * ends the recording and is told to the failure sink.
 */
#include "core/player/StreamRecorder.h"

#include "core/log/VyrDebug.h"
#include "core/util/TitleBytes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
constexpr LogSender kLog{"TStreamRecorder"};
// Counted without mark, number and suffix: 180 bytes with " (partial)" (10), " (2)" (4) and
// ".flac" (5) come to 199, under the 255 bytes that common file systems allow.
constexpr int kMaxNameBytes = 180;
const QString kPartial = QStringLiteral(" (partial)");

QString AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

struct Container {
    const char* muxer;
    const char* suffix;
};

Container ContainerFor(AVCodecID codec) {
    switch (codec) {
    case AV_CODEC_ID_MP3:
        return {"mp3", ".mp3"};
    case AV_CODEC_ID_AAC:
        return {"adts", ".aac"};
    case AV_CODEC_ID_VORBIS:
    case AV_CODEC_ID_OPUS:
        return {"ogg", ".ogg"};
    case AV_CODEC_ID_FLAC:
        return {"flac", ".flac"};
    default:
        return {"matroska", ".mka"};
    }
}

bool IsUnwanted(QChar c) {
    const auto category = c.category();
    return c.unicode() < 0x20 || c.unicode() == 0x7F || category == QChar::Other_Control ||
           category == QChar::Other_Format || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// A file name that does not exist in `folder` yet: "name.ext", then "name (2).ext", …
QString FreePath(const QDir& folder, const QString& base, const QString& suffix) {
    QString path = folder.filePath(base + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    return path;
}
} // namespace

// The order matters: replace characters, collapse spaces, strip the front, cut to length, strip
// the end. "AC/DC: Live?" with ".mp3" gives "AC-DC_ Live_.mp3"; "../x" becomes "..-x" and then
// "x".
QString RecordingFileName(const QString& title, const QString& suffix) {
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (IsUnwanted(c))
            name += u' ';
        else if (c == u'/' || c == u'\\')
            name += u'-';
        else if (QStringView(u":*?\"<>|").contains(c))
            name += u'_';
        else
            name += c;
    }
    name = name.simplified();
    while (name.startsWith(u'.') || name.startsWith(u' ') || name.startsWith(u'-'))
        name.remove(0, 1);
    // The limit is in bytes while QString counts UTF-16 units, so the size is measured again after
    // each cut. When the low half of a surrogate pair goes, the high half must go too, or the name
    // ends in a broken character.
    while (name.toUtf8().size() > kMaxNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    name = name.trimmed();
    while (name.endsWith(u'.'))
        name.chop(1);
    if (name.isEmpty())
        name = QStringLiteral("Recording");
    return name + suffix;
}

QString DefaultRecordFolder() {
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (music.isEmpty())
        music = QDir::home().filePath(QStringLiteral("Music"));
    return QDir(music).filePath(QStringLiteral("VyrentaFM"));
}

// No method here locks: the StreamRecorder methods that call them hold mutex_ already, and it is
// not recursive.
struct StreamRecorder::Impl {
    FailureSink failure;
    bool active = false;
    QDir folder;
    QString title;           // of the packets now arriving
    bool titleKnown = false; // the connection has told its title (the first one is no change)
    bool untitled = false;   // the open file was named before any title was known
    bool songBegins = false; // the next packet starts a song from its beginning

    AVFormatContext* out = nullptr;
    bool headerWritten = false;
    QString path;
    QString base;
    QString suffix;
    bool partialStart = true;
    // firstDts counts in inBase, the time base of the stream; lastDts and nextDts count in the
    // time base of the output file.
    int64_t firstDts = AV_NOPTS_VALUE;
    int64_t lastDts = AV_NOPTS_VALUE;
    int64_t nextDts = 0;
    AVRational inBase{1, 1};

    ~Impl() { CloseFile(false); }

    // Uses up songBegins: a file that starts anywhere but at a title change is marked partial from
    // the outset. On failure the half-made file is closed and removed, and *error, which must not
    // be null, holds the reason.
    bool Open(const AVStream* stream, const AVCodecContext* decoder, QString* error) {
        const Container container = ContainerFor(stream->codecpar->codec_id);
        suffix = QString::fromLatin1(container.suffix);
        partialStart = !songBegins;
        songBegins = false;
        untitled = title.isEmpty();
        base = RecordingFileName(title.isEmpty() ? QStringLiteral("Recording ") +
                                                       QDateTime::currentDateTime().toString(
                                                           QStringLiteral("yyyy-MM-dd hh-mm-ss"))
                                                 : title,
                                 {});
        path = FreePath(folder, partialStart ? base + kPartial : base, suffix);
        int rc = avformat_alloc_output_context2(&out, nullptr, container.muxer, nullptr);
        AVStream* copy = rc >= 0 ? avformat_new_stream(out, nullptr) : nullptr;
        if (copy) {
            rc = avcodec_parameters_copy(copy->codecpar, stream->codecpar);
            // The tag belongs to the container the packets came from; zero lets the new muxer
            // choose its own.
            copy->codecpar->codec_tag = 0;
            if (copy->codecpar->sample_rate <= 0)
                copy->codecpar->sample_rate = decoder->sample_rate;
            if (copy->codecpar->ch_layout.nb_channels <= 0)
                av_channel_layout_copy(&copy->codecpar->ch_layout, &decoder->ch_layout);
            copy->time_base = stream->time_base;
        }
        if (rc >= 0 && copy)
            rc = avio_open(&out->pb, QFile::encodeName(path).constData(), AVIO_FLAG_WRITE);
        if (rc >= 0 && copy)
            rc = avformat_write_header(out, nullptr);
        headerWritten = rc >= 0 && copy;
        if (!headerWritten) {
            *error = AvErrorText(rc < 0 ? rc : AVERROR(ENOMEM));
            CloseFile(false);
            QFile::remove(path);
            return false;
        }
        inBase = stream->time_base;
        firstDts = lastDts = AV_NOPTS_VALUE;
        nextDts = 0;
        LogValue(kLog, QStringLiteral("#Recording to "), path);
        return true;
    }

    // The song in progress ends; cut short when `partialEnd`.
    void CloseFile(bool partialEnd) {
        if (!out)
            return;
        if (headerWritten)
            av_write_trailer(out);
        if (out->pb)
            avio_closep(&out->pb);
        headerWritten = false;
        avformat_free_context(out);
        out = nullptr;
        // A file that began partial carries the mark already. Only a whole song cut at its end is
        // renamed: "Song.mp3" becomes "Song (partial).mp3", or "Song (partial) (2).mp3" if that
        // exists.
        if (partialEnd && !partialStart) {
            const QString marked = FreePath(folder, base + kPartial, suffix);
            if (!QFile::rename(path, marked))
                LogValue(kLog, QStringLiteral("!Recording not renamed: "), path);
        }
    }

    // Gives a file opened under a date the title that arrives later. It was joined mid-song, so
    // the new name has the mark too. If the rename fails, path and base still match the file on
    // disk.
    void NameUntitled() {
        if (!out || !untitled || title.isEmpty())
            return;
        const QString named = RecordingFileName(title, {});
        const QString target = FreePath(folder, named + kPartial, suffix);
        if (QFile::rename(path, target)) {
            path = target;
            base = named;
            untitled = false;
        }
    }

    // Needs a file opened by Open. Works on a clone, since the times are rewritten and the packet
    // belongs to the caller.
    bool Write(const AVPacket* packet, QString* error) {
        AVPacket* copy = av_packet_clone(packet);
        if (!copy) {
            *error = AvErrorText(AVERROR(ENOMEM));
            return false;
        }
        AVStream* target = out->streams[0];
        int64_t dts = copy->dts != AV_NOPTS_VALUE ? copy->dts : copy->pts;
        if (dts != AV_NOPTS_VALUE && firstDts == AV_NOPTS_VALUE)
            firstDts = dts;
        // Times count from the first timestamp in the file. With an input base of 1/1000 and an
        // output base of 1/44100, a first dts of 5000 gives 0, and 5026 gives 1147. A packet
        // without a timestamp goes where the previous one ended.
        dts = dts == AV_NOPTS_VALUE ? nextDts
                                    : av_rescale_q(dts - firstDts, inBase, target->time_base);
        // Muxers commonly refuse a dts that does not grow, so a repeated or backward one is moved
        // to one tick after the last.
        if (lastDts != AV_NOPTS_VALUE && dts <= lastDts)
            dts = lastDts + 1;
        const int64_t duration = av_rescale_q(copy->duration, inBase, target->time_base);
        copy->dts = copy->pts = dts;
        copy->duration = duration;
        copy->stream_index = 0;
        copy->pos = -1;
        lastDts = dts;
        nextDts = dts + std::max<int64_t>(duration, 1);
        const int rc = av_write_frame(out, copy);
        av_packet_free(&copy);
        // On disk as it arrives: a crash keeps the song so far, and a full disk shows at once.
        if (rc >= 0 && out->pb)
            avio_flush(out->pb);
        if (rc < 0 || (out->pb && out->pb->error < 0)) {
            *error = AvErrorText(rc < 0 ? rc : out->pb->error);
            return false;
        }
        return true;
    }

    // Clearing active keeps later packets from trying again until the next Start. After a failed
    // Open the CloseFile here finds nothing to do. The sink runs with mutex_ held, so it must not
    // call into the recorder.
    void Fail(const QString& why) {
        const QString shown = path;
        CloseFile(true);
        active = false;
        LogValue(kLog, QStringLiteral("!Recording stopped: "), shown + u' ' + why);
        if (failure)
            failure(QCoreApplication::translate("StreamRecorder",
                                                "Recording stopped: %1 could not be written (%2). "
                                                "The station keeps playing.")
                        .arg(QDir::toNativeSeparators(shown), why));
    }
};

StreamRecorder::StreamRecorder() : d(std::make_unique<Impl>()) {}

StreamRecorder::~StreamRecorder() = default;

void StreamRecorder::SetFailureSink(FailureSink sink) {
    std::lock_guard lock(mutex_);
    d->failure = std::move(sink);
}

// Tries the folder before taking the lock, so a slow disk does not hold up Packet. The probe file
// is deleted when it goes out of scope.
bool StreamRecorder::Start(const QString& folder, QString* error) {
    const QString path = folder.isEmpty() ? DefaultRecordFolder() : folder;
    QString why;
    if (!QDir().mkpath(path))
        why = QCoreApplication::translate("StreamRecorder", "the folder %1 cannot be created")
                  .arg(QDir::toNativeSeparators(path));
    else if (QTemporaryFile probe(QDir(path).filePath(QStringLiteral("probe-XXXXXX")));
             !probe.open())
        why = QCoreApplication::translate("StreamRecorder", "the folder %1 cannot be written")
                  .arg(QDir::toNativeSeparators(path));
    if (!why.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("StreamRecorder", "Recording not started: %1.")
                         .arg(why);
        return false;
    }
    std::lock_guard lock(mutex_);
    // Comes before the folder changes, because CloseFile builds the renamed path from the old one.
    d->CloseFile(true);
    d->folder = QDir(path);
    d->active = true;
    d->songBegins = false;
    return true;
}

void StreamRecorder::Stop() {
    std::lock_guard lock(mutex_);
    d->CloseFile(true);
    d->active = false;
}

bool StreamRecorder::Active() const {
    std::lock_guard lock(mutex_);
    return d->active;
}

// Titles are followed while no recording runs too, so that a later Start can name its first file.
// When a connection sends "A", "A", "B" during a recording, the first "A" names the song in
// progress, the second is ignored, and "B" closes the file and sets songBegins.
void StreamRecorder::Title(const QByteArray& raw) {
    const QString title = VyrUtil::DecodeTitleBytes(raw).trimmed();
    std::lock_guard lock(mutex_);
    const bool first = !d->titleKnown;
    d->titleKnown = true;
    if (title == d->title)
        return;
    d->title = title;
    if (first) {
        // The song already playing has just told its name: the file in progress takes it.
        d->NameUntitled();
        return;
    }
    if (!d->active)
        return;
    // The previous song is complete if it began at a title change; the next one begins now.
    d->CloseFile(false);
    d->songBegins = true;
}

void StreamRecorder::Discontinuity() {
    std::lock_guard lock(mutex_);
    d->CloseFile(true);
    d->songBegins = false;
    // The first title of the new connection is news about a song already under way, not a change.
    d->titleKnown = false;
}

void StreamRecorder::Packet(const AVPacket* packet, const AVStream* stream,
                            const AVCodecContext* decoder) {
    std::lock_guard lock(mutex_);
    if (!d->active)
        return;
    // A raw AAC stream tells its rate only through the decoder: until then the file waits.
    if (!d->out && stream->codecpar->sample_rate <= 0 && decoder->sample_rate <= 0)
        return;
    QString error;
    // The file is opened by its first packet, so a title change with no audio after it leaves no
    // empty file.
    if (!d->out && !d->Open(stream, decoder, &error)) {
        d->Fail(error);
        return;
    }
    if (!d->Write(packet, &error))
        d->Fail(error);
}
