// HLS stations name their songs in ID3 tags at the start of packed audio segments or in the
// "#EXTINF" lines of the list: the engine reports them like ICY titles, when they are heard.
#include "FakeStreamHost.h"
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

QByteArray Id3Frame(const char* id, const QByteArray& body) {
    return QByteArray(id) + Syncsafe(uint32_t(body.size())) + QByteArray(2, '\0') + body;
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

// 12 seconds of ADTS AAC cut into three segments at frame boundaries.
std::vector<QByteArray> AacSegments() {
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
    std::vector<qsizetype> frames;
    for (qsizetype at = 0; at + 7 <= aac.size();) {
        frames.push_back(at);
        const auto b = [&](qsizetype i) { return uint8_t(aac[at + i]); };
        at += ((b(3) & 3) << 11) | (b(4) << 3) | (b(5) >> 5);
    }
    std::vector<QByteArray> segments;
    const std::size_t perSegment = frames.size() / 3 + 1;
    for (std::size_t i = 0; i < frames.size(); i += perSegment) {
        const qsizetype end = i + perSegment < frames.size() ? frames[i + perSegment] : aac.size();
        segments.push_back(aac.mid(frames[i], end - frames[i]));
    }
    return segments;
}

struct HlsCase {
    const char* name;
    bool id3;
    bool extinf;
};

} // namespace

TEST(PlayerHlsTitles, Id3TagsOfPackedAudioAndExtinfTitlesAreReportedWhenHeard) {
    const std::vector<QByteArray> segments = AacSegments();
    ASSERT_EQ(segments.size(), 3u);
    const HlsCase cases[] = {
        {"ID3 tags in packed AAC", true, false},
        {"#EXTINF titles", false, true},
    };
    FakeStreamHost server;
    for (const HlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QByteArray list = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:5\n"
                          "#EXT-X-MEDIA-SEQUENCE:0\n";
        std::vector<QByteArray> expected;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const QByteArray n = QByteArray::number(qulonglong(i + 1));
            const QByteArray artist = QByteArray(c.id3 ? "Tag" : "List") + " Artist " + n;
            const QByteArray title = "Song " + n + " \xc3\xa9";
            expected.push_back(artist + " - " + title);
            QFile segment(dir.filePath(QStringLiteral("s%1.aac").arg(i)));
            ASSERT_TRUE(segment.open(QIODevice::WriteOnly));
            segment.write((c.id3 ? Id3Tag(artist, title, i * 4 * 90000) : QByteArray()) +
                          segments[i]);
            list += "#EXTINF:4.0," + (c.extinf ? artist + " - " + title : QByteArray()) + "\n";
            list += "s" + QByteArray::number(qulonglong(i)) + ".aac\n";
        }
        list += "#EXT-X-ENDLIST\n";
        QFile index(dir.filePath(QStringLiteral("index.m3u8")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(list);
        index.close();
        const std::string prefix = c.id3 ? "/id3" : "/extinf";
        server.ServeFolder(prefix, dir.path());

        QTemporaryDir out;
        StreamPlayer player;
        PlayerProbe probe(player);
        ASSERT_TRUE(player.Init(QStringLiteral("raw:") + out.filePath(QStringLiteral("o.raw"))));
        player.SetStreamURL(server.Url(prefix + "/index.m3u8"));
        player.PlayAsync();
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.EndedAfterPlaying(); }, 60000));
        EXPECT_EQ(probe.TitleBytes(), expected);
    }
}
