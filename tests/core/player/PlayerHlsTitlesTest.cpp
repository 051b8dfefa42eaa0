// HLS stations name their songs in ID3 tags at the start of packed audio segments, in the timed
// ID3 stream of MPEG-TS segments or in the "#EXTINF" lines of the list: the engine reports them
// like ICY titles, when they are heard.
#include "FakeStreamHost.h"
#include "MpegTsWriter.h"
#include "PlayerProbe.h"
#include "core/player/StreamPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using fakes::FakeStreamHost;

QByteArray Syncsafe(uint32_t value) {
    QByteArray out(4, '\0');
    for (int i = 3; i >= 0; --i, value >>= 7)
        out[i] = char(value & 0x7F);
    return out;
}

// ID3v2.4 gives frame sizes syncsafe, ID3v2.3 as plain 32-bit numbers.
QByteArray Id3Frame(const char* id, const QByteArray& body, int version = 4) {
    QByteArray size = Syncsafe(uint32_t(body.size()));
    if (version == 3) {
        for (int i = 0; i < 4; ++i)
            size[i] = char((body.size() >> (8 * (3 - i))) & 0xFF);
    }
    return QByteArray(id) + size + QByteArray(2, '\0') + body;
}

// An ID3v2.4 tag as packed audio segments carry it: the segment's time, artist and title.
QByteArray Id3Tag(const QByteArray& artist, const QByteArray& title, uint64_t pts90k) {
    QByteArray stamp("com.apple.streaming.transportStreamTimestamp");
    stamp += '\0';
    for (int i = 7; i >= 0; --i)
        stamp += char((pts90k >> (8 * i)) & 0xFF);
    const QByteArray frames =
        Id3Frame("PRIV", stamp) + Id3Frame("TPE1", '\3' + artist) + Id3Frame("TIT2", '\3' + title);
    return QByteArray("ID3\4\0\0", 6) + Syncsafe(uint32_t(frames.size())) + frames;
}

// A tag as timed ID3 in MPEG-TS carries it: artist and title alone.
QByteArray Id3TitleTag(const QByteArray& artist, const QByteArray& title, int version) {
    const QByteArray frames =
        Id3Frame("TPE1", '\3' + artist, version) + Id3Frame("TIT2", '\3' + title, version);
    return QByteArray("ID3") + char(version) + QByteArray(2, '\0') +
           Syncsafe(uint32_t(frames.size())) + frames;
}

// 12 seconds of ADTS AAC, its frames cut into three segments.
std::vector<std::vector<QByteArray>> AacSegmentFrames() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.aac"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringLiteral("-nostdin -loglevel error -f lavfi -i "
                                "sine=frequency=440:sample_rate=44100:duration=12 -c:a aac "
                                "-b:a 64k -f adts")
                         .split(u' ')
                     << path);
    EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray aac = file.readAll();
    std::vector<QByteArray> frames;
    for (qsizetype at = 0; at + 7 <= aac.size();) {
        const auto b = [&](qsizetype i) { return uint8_t(aac[at + i]); };
        const qsizetype size = ((b(3) & 3) << 11) | (b(4) << 3) | (b(5) >> 5);
        frames.push_back(aac.mid(at, size));
        at += std::max<qsizetype>(size, 7);
    }
    std::vector<std::vector<QByteArray>> segments;
    const std::size_t perSegment = frames.size() / 3 + 1;
    for (std::size_t i = 0; i < frames.size(); i += perSegment)
        segments.emplace_back(frames.begin() + qsizetype(i),
                              frames.begin() + qsizetype(std::min(i + perSegment, frames.size())));
    return segments;
}

QByteArray Joined(const std::vector<QByteArray>& frames) {
    QByteArray bytes;
    for (const QByteArray& frame : frames)
        bytes += frame;
    return bytes;
}

QByteArray ListHead() {
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:5\n#EXT-X-MEDIA-SEQUENCE:0\n";
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Plays the folder's "index.m3u8" to its end on `output`. "raw:" runs as fast as the stream
// can be read, "null" at the pace of a listener.
std::vector<PlayerProbe::Title> PlayHls(FakeStreamHost& server, const std::string& prefix,
                                        const QString& folder, const QString& output) {
    server.ServeFolder(prefix, folder);
    StreamPlayer player;
    PlayerProbe probe(player);
    EXPECT_TRUE(player.Init(output));
    player.SetStreamURL(server.Url(prefix + "/index.m3u8"));
    player.PlayAsync();
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.EndedAfterPlaying(); }, 60000));
    return probe.titles;
}

// Titles with the second of the stream where their audio starts.
using ExpectedTitles = std::vector<std::pair<QByteArray, double>>;

std::vector<QByteArray> TitlesOf(const ExpectedTitles& expected) {
    std::vector<QByteArray> titles;
    for (const auto& title : expected)
        titles.push_back(title.first);
    return titles;
}

std::vector<QByteArray> RawTitles(const std::vector<PlayerProbe::Title>& heard) {
    std::vector<QByteArray> titles;
    for (const auto& title : heard)
        titles.push_back(title.raw);
    return titles;
}

// Heard at a listener's pace, no title comes sooner after the first than its audio does (the
// demuxer reads seconds ahead of what is heard); a second of slack for a busy machine.
void ExpectNoneBeforeItsAudio(const std::vector<PlayerProbe::Title>& heard,
                              const ExpectedTitles& expected) {
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 1; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(double(heard[i].atMs - heard[0].atMs) / 1000.0,
                  expected[i].second - expected[0].second - 1.0);
    }
}

double SecondsOfFrames(std::size_t aacFrames) {
    return double(aacFrames) * MpegTsWriter::kFramesPerAac / MpegTsWriter::kAudioRate;
}
struct HlsCase {
    const char* name;
    bool id3;
    bool extinf;
};

} // namespace

TEST(PlayerHlsTitles, Id3TagsOfPackedAudioAndExtinfTitlesAreReportedWhenHeard) {
    const std::vector<std::vector<QByteArray>> segments = AacSegmentFrames();
    ASSERT_EQ(segments.size(), 3u);
    const HlsCase cases[] = {
        {"ID3 tags in packed AAC", true, false},
        {"#EXTINF titles", false, true},
    };
    FakeStreamHost server;
    for (const HlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QByteArray list = ListHead();
        ExpectedTitles expected;
        std::size_t framesBefore = 0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const QByteArray n = QByteArray::number(qulonglong(i + 1));
            const QByteArray artist = QByteArray(c.id3 ? "Tag" : "List") + " Artist " + n;
            const QByteArray title = "Song " + n + " \xc3\xa9";
            expected.emplace_back(artist + " - " + title, SecondsOfFrames(framesBefore));
            framesBefore += segments[i].size();
            WriteFile(dir.filePath(QStringLiteral("s%1.aac").arg(i)),
                      (c.id3 ? Id3Tag(artist, title, i * 4 * 90000) : QByteArray()) +
                          Joined(segments[i]));
            list += "#EXTINF:4.0," + (c.extinf ? artist + " - " + title : QByteArray()) + "\n";
            list += "s" + QByteArray::number(qulonglong(i)) + ".aac\n";
        }
        WriteFile(dir.filePath(QStringLiteral("index.m3u8")), list + "#EXT-X-ENDLIST\n");
        QTemporaryDir out;
        const auto heard = PlayHls(server, c.id3 ? "/id3" : "/extinf", dir.path(),
                                   QStringLiteral("raw:") + out.filePath(QStringLiteral("o.raw")));
        EXPECT_EQ(RawTitles(heard), TitlesOf(expected));
    }
}

// MPEG-TS segments name their songs in a timed ID3 stream beside the audio; the title changes
// from one segment to the next, and the third segment repeats its tag halfway, as live
// segmenters do, which names no new song. A title longer than 127 bytes is where the frame
// sizes of ID3v2.3 and ID3v2.4 differ.
TEST(PlayerHlsTitles, TimedId3OfTsSegmentsIsReportedWhenHeard) {
    const std::vector<std::vector<QByteArray>> segments = AacSegmentFrames();
    ASSERT_EQ(segments.size(), 3u);
    const struct {
        const char* name;
        int version;
        QByteArray titleTail;
    } cases[] = {
        {"ID3v2.4", 4, ""},
        {"ID3v2.3, long titles", 3, QByteArray(" (extended version)").repeated(8)},
    };
    FakeStreamHost server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        MpegTsWriter writer;
        QByteArray list = ListHead();
        ExpectedTitles expected;
        int64_t framesBefore = 0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const QByteArray n = QByteArray::number(qulonglong(i + 1));
            const QByteArray artist = "TS Artist " + n;
            const QByteArray title = "Song " + n + " \xc3\xa9" + c.titleTail;
            expected.emplace_back(artist + " - " + title,
                                  SecondsOfFrames(std::size_t(framesBefore)));
            const QByteArray tag = Id3TitleTag(artist, title, c.version);
            std::vector<MpegTsWriter::TimedTag> tags{{0, tag}};
            if (i == 2)
                tags.push_back({segments[i].size() / 2, tag});
            WriteFile(dir.filePath(QStringLiteral("s%1.ts").arg(i)),
                      writer.Segment(segments[i], framesBefore, tags));
            framesBefore += int64_t(segments[i].size());
            list += "#EXTINF:4.0,\ns" + QByteArray::number(qulonglong(i)) + ".ts\n";
        }
        WriteFile(dir.filePath(QStringLiteral("index.m3u8")), list + "#EXT-X-ENDLIST\n");
        const std::string prefix = "/ts" + std::to_string(c.version);
        const auto heard = PlayHls(server, prefix, dir.path(), QStringLiteral("null"));
        EXPECT_EQ(RawTitles(heard), TitlesOf(expected));
        ExpectNoneBeforeItsAudio(heard, expected);
    }
}
