// The kept packets on their own: memory first, then segment files that go as their packets go,
// the window, and the title heard at each packet.
#include "core/player/TimeshiftBuffer.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// With packets of equal size, the byte limits in the tests can be written as packet counts: 50 *
// kPacketBytes is room for 50 packets.
constexpr int kPacketBytes = 100;
// The number of samples per channel in one MPEG-1 Layer III frame.
constexpr int64_t kFramesPerPacket = 1152;

// Feeds the buffer numbered packets without a network or decoder. A single AVPacket is refilled
// for each append, so the buffer must keep its own copy of the bytes; a kept reference would show
// the latest packet's content everywhere.
class TimeshiftBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        format_ = avformat_alloc_context();
        stream_ = avformat_new_stream(format_, nullptr);
        stream_->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
        stream_->codecpar->codec_id = AV_CODEC_ID_MP3;
        packet_ = av_packet_alloc();
        ASSERT_EQ(av_new_packet(packet_, kPacketBytes), 0);
    }
    void TearDown() override {
        av_packet_free(&packet_);
        // Frees the stream too, which belongs to the context; stream_ must not be freed
        // separately.
        avformat_free_context(format_);
    }
    // Packet `n` is filled with the byte n % 256 and starts at frame n * kFramesPerPacket.
    void Append(TimeshiftBuffer& buffer, int n) {
        std::fill_n(packet_->data, kPacketBytes, static_cast<uint8_t>(n % 256));
        packet_->pts = n;
        buffer.Append(packet_, stream_, n * kFramesPerPacket);
    }
    // Counts 0 when the folder does not exist.
    qint64 FolderBytes() const {
        qint64 total = 0;
        for (const QFileInfo& f : QDir(Spill()).entryInfoList(QDir::Files))
            total += f.size();
        return total;
    }
    QString Spill() const { return dir_.filePath(QStringLiteral("timeshift-1")); }

    QTemporaryDir dir_;
    AVFormatContext* format_ = nullptr;
    AVStream* stream_ = nullptr;
    AVPacket* packet_ = nullptr;
};

TEST_F(TimeshiftBufferTest, BeyondMemoryPacketsGoToFilesThatGoWithThem) {
    TimeshiftBuffer::Limits limits;
    limits.windowFrames = 300 * kFramesPerPacket;
    limits.memoryBytes = 50 * kPacketBytes;
    limits.segmentBytes = 20 * kPacketBytes;
    limits.spillFolder = Spill();
    {
        // The inner block destroys the buffer before the folder is checked below, since its files
        // must go with it.
        TimeshiftBuffer buffer(limits);
        for (int n = 0; n < 1000; ++n)
            Append(buffer, n);
        // The window: the newest packet and 300 packets' audio before it.
        EXPECT_EQ(buffer.EndIndex(), 1000);
        // The newest packet is 999, and 999 - 300 = 699, so 301 packets stay.
        EXPECT_EQ(buffer.BeginIndex(), 699);
        EXPECT_EQ(buffer.BeginFrame(), 699 * kFramesPerPacket);
        // At most 50 of the 301 packets fit in memory, so at least 699 to 949 are in files: the
        // first three reads come from disk. The byte pattern shows that each index returns its own
        // packet.
        for (int n : {699, 700, 850, 999}) {
            TimeshiftPacket packet;
            ASSERT_TRUE(buffer.Get(n, &packet)) << n;
            EXPECT_EQ(packet.data, QByteArray(kPacketBytes, char(n % 256))) << n;
            EXPECT_EQ(packet.pts, n);
            ASSERT_TRUE(packet.codec);
            EXPECT_EQ(packet.codec->params->codec_id, AV_CODEC_ID_MP3);
        }
        TimeshiftPacket gone;
        // Just outside both ends: 698 has left the window and 1000 was not appended yet.
        EXPECT_FALSE(buffer.Get(698, &gone));
        EXPECT_FALSE(buffer.Get(1000, &gone));
        const TimeshiftBuffer::Stats stats = buffer.Statistics();
        EXPECT_EQ(stats.packetBytes, std::size_t(301 * kPacketBytes));
        EXPECT_LE(stats.memoryBytes, limits.memoryBytes);
        // What the files hold stays within one segment of what is kept.
        EXPECT_LE(FolderBytes(),
                  qint64(stats.packetBytes - stats.memoryBytes) + qint64(limits.segmentBytes));
        EXPECT_EQ(FolderBytes(), qint64(stats.fileBytes));
        // This frame is the last one inside packet 849, yet 850 is expected: the lookup gives the
        // first packet that starts at or after the frame.
        EXPECT_EQ(buffer.IndexAtFrame(850 * kFramesPerPacket - 1), 850);
    }
    EXPECT_FALSE(QDir(Spill()).exists()) << "the files go with the station";
}

TEST_F(TimeshiftBufferTest, WithoutAFolderTheOldestGoToStayInMemory) {
    TimeshiftBuffer::Limits limits;
    limits.memoryBytes = 50 * kPacketBytes;
    TimeshiftBuffer buffer(limits);
    for (int n = 0; n < 200; ++n)
        Append(buffer, n);
    // With nowhere to spill, the memory limit decides what stays: 200 packets less the newest 50
    // leaves 150 as the oldest.
    EXPECT_EQ(buffer.BeginIndex(), 150);
    EXPECT_EQ(buffer.Statistics().memoryBytes, limits.memoryBytes);
}

TEST_F(TimeshiftBufferTest, TitleHeardAtAPacketIsTheLatestBeforeIt) {
    TimeshiftBuffer::Limits limits;
    limits.windowFrames = 10 * kFramesPerPacket;
    TimeshiftBuffer buffer(limits);
    buffer.AddTitle(0, "First");
    for (int n = 0; n < 5; ++n)
        Append(buffer, n);
    buffer.AddTitle(5, "Second");
    for (int n = 5; n < 30; ++n)
        Append(buffer, n);
    // The packets of "First" went, the title of the oldest kept audio stays.
    EXPECT_EQ(buffer.BeginIndex(), 19);
    // The window begins at 29 - 10 = 19, but "Second" was set at index 5. Dropping titles strictly
    // with their packets would leave the oldest kept audio without one.
    EXPECT_EQ(buffer.TitleAt(buffer.BeginIndex()), QByteArray("Second"));
    // Packets up to 29 are already in, so a title may also be placed at an index that has passed.
    buffer.AddTitle(25, "Third");
    EXPECT_EQ(buffer.TitleAt(24), QByteArray("Second"));
    EXPECT_EQ(buffer.TitleAt(29), QByteArray("Third"));
    // "Second" is in force at 19 but was set before it, so only the change at 25 is listed.
    const auto after = buffer.TitlesAfter(19, 29);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].first, 25);
}

} // namespace

// A reconnect may bring another codec: every kept packet is decoded with its own connection's,
// also once the older connection's packets have gone; a packet larger than the memory's blocks
// is kept whole.
TEST_F(TimeshiftBufferTest, EachPacketKeepsItsConnectionsCodec) {
    TimeshiftBuffer::Limits limits;
    limits.windowFrames = 15 * kFramesPerPacket;
    TimeshiftBuffer buffer(limits);
    for (int n = 0; n < 10; ++n)
        Append(buffer, n);
    buffer.NewConnection();
    // The same stream object is altered in place. The packets already kept must not follow the
    // change, so the buffer needs its own copy of the first connection's parameters.
    stream_->codecpar->codec_id = AV_CODEC_ID_AAC;
    for (int n = 10; n < 20; ++n)
        Append(buffer, n);
    // AV_CODEC_ID_NONE stands for a packet that is gone as well as for one without a codec, so
    // either fails the comparison.
    const auto codecAt = [&](int64_t index) {
        TimeshiftPacket packet;
        return buffer.Get(index, &packet) && packet.codec ? packet.codec->params->codec_id
                                                          : AV_CODEC_ID_NONE;
    };
    // 19 - 15 = 4, so packets of both connections are in the window, with the change between 9 and
    // 10.
    EXPECT_EQ(buffer.BeginIndex(), 4);
    EXPECT_EQ(codecAt(4), AV_CODEC_ID_MP3);
    EXPECT_EQ(codecAt(9), AV_CODEC_ID_MP3);
    EXPECT_EQ(codecAt(10), AV_CODEC_ID_AAC);
    for (int n = 20; n < 40; ++n)
        Append(buffer, n);
    // The window now begins at 39 - 15 = 24, past the last MP3 packet.
    EXPECT_EQ(codecAt(buffer.BeginIndex()), AV_CODEC_ID_AAC);

    const QByteArray large(1 << 20, 'x');
    // av_grow_packet takes the number of bytes to add, not the new size: 1,048,576 - 100. It may
    // move the data, so packet_->data is read only afterwards.
    ASSERT_EQ(av_grow_packet(packet_, large.size() - kPacketBytes), 0);
    std::copy(large.begin(), large.end(), packet_->data);
    buffer.Append(packet_, stream_, 40 * kFramesPerPacket);
    TimeshiftPacket kept;
    ASSERT_TRUE(buffer.Get(40, &kept));
    EXPECT_EQ(kept.data, large);
    // The neighbour before the large packet must have kept its bytes.
    ASSERT_TRUE(buffer.Get(39, &kept));
    EXPECT_EQ(kept.data, QByteArray(kPacketBytes, char(39)));
}
