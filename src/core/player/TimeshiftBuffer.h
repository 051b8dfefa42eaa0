#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct AVCodecParameters;
struct AVPacket;
struct AVStream;
class QFile;

// How one connection's packets are decoded; a reconnect may bring another codec.
struct TimeshiftCodec {
    explicit TimeshiftCodec(const AVStream* stream);
    ~TimeshiftCodec();
    TimeshiftCodec(const TimeshiftCodec&) = delete;
    TimeshiftCodec& operator=(const TimeshiftCodec&) = delete;
    AVCodecParameters* params = nullptr;
    int timeBaseNum = 1;
    int timeBaseDen = 1;
};

// One kept packet as the stream sent it, and the stream frame (44,100 Hz) where its audio starts.
struct TimeshiftPacket {
    QByteArray data;
    int64_t pts = 0;
    int64_t dts = 0;
    int64_t duration = 0;
    int flags = 0;
    int64_t frame = 0;
    std::shared_ptr<const TimeshiftCodec> codec;
};

// The stream's own compressed packets of the last minutes, so that a paused station can be heard
// later from any kept packet without re-encoding anything. Packets have absolute indices that
// never repeat; the oldest go once the window is full. Memory holds up to `memoryBytes`; beyond
// that packets go to segment files in `spillFolder` (none given: the oldest go instead), and a
// segment file is deleted as soon as none of its packets is kept, so the files stay within one
// segment of what is kept. One writer (the network) and one reader (the delayed play) at once.
class TimeshiftBuffer {
public:
    struct Limits {
        int64_t windowFrames = int64_t(30) * 60 * 44100;
        std::size_t memoryBytes = std::size_t(64) << 20;
        std::size_t segmentBytes = std::size_t(8) << 20;
        QString spillFolder;
    };
    struct Stats {
        std::size_t packetBytes = 0; // of the packets kept
        std::size_t memoryBytes = 0; // what memory holds of them
        std::size_t fileBytes = 0;   // what the segment files on disk hold
        std::size_t peakMemoryBytes = 0;
        std::size_t peakFileBytes = 0;
    };

    explicit TimeshiftBuffer(Limits limits);
    ~TimeshiftBuffer();
    TimeshiftBuffer(const TimeshiftBuffer&) = delete;
    TimeshiftBuffer& operator=(const TimeshiftBuffer&) = delete;

    // The packets that follow come from a new connection (a start or a reconnect).
    void NewConnection();
    // Keeps `packet` of `stream`; `frame` is the stream frame where its audio starts.
    void Append(const AVPacket* packet, const AVStream* stream, int64_t frame);
    // A title whose audio starts with the packet at `index` (usually EndIndex()).
    void AddTitle(int64_t index, const QByteArray& title);

    // False when `index` is no longer (or not yet) kept, or its file cannot be read.
    bool Get(int64_t index, TimeshiftPacket* out) const;
    int64_t BeginIndex() const;
    int64_t EndIndex() const;
    // The first kept packet whose audio starts at or after `frame` (EndIndex() when none).
    int64_t IndexAtFrame(int64_t frame) const;
    // The stream frame where the kept audio starts; where the newest packet starts.
    int64_t BeginFrame() const;
    int64_t NewestFrame() const;
    // The title heard at the packet `index`: the latest at or before it.
    std::optional<QByteArray> TitleAt(int64_t index) const;
    // Titles of packets in (from, to], in order.
    std::vector<std::pair<int64_t, QByteArray>> TitlesAfter(int64_t from, int64_t to) const;
    Stats Statistics() const;

private:
    // What a kept packet needs besides its bytes, kept small: a 30-minute window holds about
    // 70,000 packets, and a heap block of its own for each would add a third to their bytes.
    struct Entry {
        int64_t pts = 0;
        int64_t dts = 0;
        int64_t duration = 0;
        int64_t frame = 0;
        int64_t offset = 0; // in its memory block or segment file
        int size = 0;
        int flags = 0;
        int store = 0; // the memory block's or the segment file's id
        bool inFile = false;
    };
    // Packet bytes in memory, back to back; a block goes once none of its packets is kept.
    struct MemoryBlock {
        std::vector<char> bytes;
        int kept = 0;
    };
    struct Segment {
        std::unique_ptr<QFile> file;
        int kept = 0;
        std::size_t bytes = 0;
    };
    void EvictLocked();
    void DropFrontLocked();
    void KeepInMemoryLocked(Entry& entry, const AVPacket& packet);
    bool SpillLocked(Entry& entry, const AVPacket& packet);
    void CloseSegmentLocked(int id);
    MemoryBlock* BlockLocked(int id);
    const std::shared_ptr<const TimeshiftCodec>& CodecAtLocked(int64_t index) const;

    const Limits limits_;
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    int64_t begin_ = 0; // index of entries_.front()
    std::map<int64_t, QByteArray> titles_;
    // Each connection's codec, by the index of its first packet.
    std::map<int64_t, std::shared_ptr<const TimeshiftCodec>> codecs_;
    bool newConnection_ = true;
    std::deque<MemoryBlock> blocks_;
    int firstBlock_ = 0; // the id of blocks_.front()
    std::map<int, Segment> segments_;
    int currentSegment_ = -1;
    int nextSegment_ = 0;
    qint64 currentSegmentSize_ = 0;
    Stats stats_;
};
