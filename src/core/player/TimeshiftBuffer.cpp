/*
 * Keeps a sliding window of compressed packets, each described by a small entry whose bytes lie in
 * a shared memory block or a segment file. Append picks the place, pushes the entry and trims the
 * front; Get follows the entry back to its bytes. An index is begin_ plus the position in
 * entries_, so dropping the front renumbers nothing, and codecs and titles hang on the same
 * indices in sorted maps. Public methods take mutex_ themselves; helpers ending in Locked expect
 * it held, as the mutex is not recursive.
 */
#include "core/player/TimeshiftBuffer.h"

#include <QDir>
#include <QFile>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

// Copies the parameters instead of pointing at the stream's, so kept packets can be decoded after
// their connection is gone. A null stream leaves the time base at 1/1.
TimeshiftCodec::TimeshiftCodec(const AVStream* stream) : params(avcodec_parameters_alloc()) {
    if (params && stream)
        avcodec_parameters_copy(params, stream->codecpar);
    if (stream) {
        timeBaseNum = stream->time_base.num;
        timeBaseDen = stream->time_base.den;
    }
}

TimeshiftCodec::~TimeshiftCodec() {
    avcodec_parameters_free(&params);
}

TimeshiftBuffer::TimeshiftBuffer(Limits limits) : limits_(std::move(limits)) {}

TimeshiftBuffer::~TimeshiftBuffer() {
    std::lock_guard lock(mutex_);
    // Closes the segment files before their folder goes, since Windows does not delete an open
    // file. The folder is removed with everything in it, so it must belong to this buffer alone.
    segments_.clear();
    if (!limits_.spillFolder.isEmpty())
        QDir(limits_.spillFolder).removeRecursively();
}

// Only sets a flag, because the codec is known first when a packet arrives; two calls with no
// packet between them leave one codec entry.
void TimeshiftBuffer::NewConnection() {
    std::lock_guard lock(mutex_);
    newConnection_ = true;
}

namespace {
// Large enough that the blocks' own overhead vanishes, small enough that the newest block's
// unused rest stays a trifle.
constexpr std::size_t kMemoryBlockBytes = std::size_t(256) << 10;
} // namespace

void TimeshiftBuffer::Append(const AVPacket* packet, const AVStream* stream, int64_t frame) {
    if (!packet || packet->size <= 0)
        return;
    std::lock_guard lock(mutex_);
    if (newConnection_ || codecs_.empty()) {
        // The key is the index this packet will get. Dropping the front further down raises begin_
        // as it shrinks entries_, so their sum, and with it the key, stays right.
        codecs_[begin_ + int64_t(entries_.size())] = std::make_shared<const TimeshiftCodec>(stream);
        newConnection_ = false;
    }
    Entry entry;
    entry.pts = packet->pts;
    entry.dts = packet->dts;
    entry.duration = packet->duration;
    entry.flags = packet->flags;
    entry.frame = frame;
    entry.size = packet->size;
    const std::size_t size = std::size_t(packet->size);
    // Decided anew for each packet: once old packets leave memory, new ones go there again, so
    // memory and file packets can alternate in entries_.
    const bool inMemory = stats_.memoryBytes + size <= limits_.memoryBytes;
    if (inMemory) {
        KeepInMemoryLocked(entry, *packet);
    } else if (!SpillLocked(entry, *packet)) {
        // No file to go to: the oldest go to make room, the newest audio is never lost.
        while (!entries_.empty() && stats_.memoryBytes + size > limits_.memoryBytes)
            DropFrontLocked();
        KeepInMemoryLocked(entry, *packet);
    }
    stats_.packetBytes += size;
    entries_.push_back(entry);
    // Runs after the push because the window is measured back from the newest entry.
    EvictLocked();
    stats_.peakMemoryBytes = std::max(stats_.peakMemoryBytes, stats_.memoryBytes);
    stats_.peakFileBytes = std::max(stats_.peakFileBytes, stats_.fileBytes);
}

void TimeshiftBuffer::KeepInMemoryLocked(Entry& entry, const AVPacket& packet) {
    const std::size_t size = std::size_t(packet.size);
    // Never grows a block past its reserved capacity, so filling it moves no bytes. With 262,000
    // of 262,144 bytes used, a 400-byte packet opens a new block; one larger than a whole block
    // gets a block of its own size.
    if (blocks_.empty() || blocks_.back().bytes.size() + size > blocks_.back().bytes.capacity()) {
        blocks_.emplace_back();
        blocks_.back().bytes.reserve(std::max(kMemoryBlockBytes, size));
    }
    MemoryBlock& block = blocks_.back();
    entry.store = firstBlock_ + int(blocks_.size()) - 1;
    entry.offset = int64_t(block.bytes.size());
    entry.inFile = false;
    const auto* data = reinterpret_cast<const char*>(packet.data);
    block.bytes.insert(block.bytes.end(), data, data + size);
    ++block.kept;
    stats_.memoryBytes += size;
}

TimeshiftBuffer::MemoryBlock* TimeshiftBuffer::BlockLocked(int id) {
    const int at = id - firstBlock_;
    return at >= 0 && at < int(blocks_.size()) ? &blocks_[std::size_t(at)] : nullptr;
}

const std::shared_ptr<const TimeshiftCodec>& TimeshiftBuffer::CodecAtLocked(int64_t index) const {
    static const std::shared_ptr<const TimeshiftCodec> none;
    auto it = codecs_.upper_bound(index);
    return it == codecs_.begin() ? none : std::prev(it)->second;
}

bool TimeshiftBuffer::SpillLocked(Entry& entry, const AVPacket& packet) {
    const qint64 size = packet.size;
    if (limits_.spillFolder.isEmpty())
        return false;
    // The size is checked before writing, so a segment can pass segmentBytes by part of one
    // packet.
    if (currentSegment_ < 0 || currentSegmentSize_ >= qint64(limits_.segmentBytes)) {
        if (!QDir().mkpath(limits_.spillFolder))
            return false;
        const int id = nextSegment_++;
        auto file = std::make_unique<QFile>(
            QDir(limits_.spillFolder).filePath(QStringLiteral("segment-%1.bin").arg(id)));
        // Unbuffered: what the statistics count is what the disk holds.
        if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
        // DropFrontLocked spares the segment being written even when it is empty, so it is deleted
        // here, when writing moves on.
        if (currentSegment_ >= 0 && segments_[currentSegment_].kept == 0)
            CloseSegmentLocked(currentSegment_);
        segments_[id].file = std::move(file);
        currentSegment_ = id;
        currentSegmentSize_ = 0;
    }
    QFile& file = *segments_[currentSegment_].file;
    // Seeks each time because Get moves the position of the same file. After a failed write
    // currentSegmentSize_ is unchanged, so the next packet overwrites the partial bytes.
    if (!file.seek(currentSegmentSize_) ||
        file.write(reinterpret_cast<const char*>(packet.data), size) != size)
        return false; // a full disk: the packet stays in memory instead
    entry.inFile = true;
    entry.store = currentSegment_;
    entry.offset = currentSegmentSize_;
    currentSegmentSize_ += size;
    stats_.fileBytes += std::size_t(size);
    ++segments_[currentSegment_].kept;
    segments_[currentSegment_].bytes += std::size_t(size);
    return true;
}

void TimeshiftBuffer::CloseSegmentLocked(int id) {
    const auto it = segments_.find(id);
    if (it == segments_.end())
        return;
    stats_.fileBytes -= std::min(stats_.fileBytes, it->second.bytes);
    it->second.file->remove();
    segments_.erase(it);
    if (id == currentSegment_)
        currentSegment_ = -1;
}

void TimeshiftBuffer::DropFrontLocked() {
    const Entry& front = entries_.front();
    stats_.packetBytes -= std::size_t(front.size);
    if (!front.inFile) {
        // Counts kept bytes only; the block itself stays allocated until all its packets are
        // dropped.
        stats_.memoryBytes -= std::size_t(front.size);
        if (MemoryBlock* block = BlockLocked(front.store); block && --block->kept == 0) {
            // Blocks empty in the order they filled; the newest stays for what comes next.
            while (blocks_.size() > 1 && blocks_.front().kept == 0) {
                blocks_.pop_front();
                // Keeps stored ids valid: with blocks 5, 6 and 7, dropping 5 makes firstBlock_ 6,
                // and id 7 is found at position 1.
                ++firstBlock_;
            }
        }
    } else if (--segments_[front.store].kept == 0 && front.store != currentSegment_) {
        CloseSegmentLocked(front.store);
    }
    // The reference front ends here, so everything read from it comes before.
    entries_.pop_front();
    ++begin_;
    auto codec = codecs_.upper_bound(begin_);
    // Keeps the codec in effect at the new front: with keys 0 and 100, key 0 stays while begin_ is
    // 99 and goes when it reaches 100.
    if (codec != codecs_.begin())
        codecs_.erase(codecs_.begin(), std::prev(codec));
    // The title in effect at the new front stays: it is what the oldest audio is heard with.
    auto keep = titles_.upper_bound(begin_);
    if (keep != titles_.begin())
        titles_.erase(titles_.begin(), std::prev(keep));
}

void TimeshiftBuffer::EvictLocked() {
    // The newest packet stays whatever the window, so back() is valid on each pass.
    while (entries_.size() > 1 &&
           entries_.back().frame - entries_.front().frame > limits_.windowFrames)
        DropFrontLocked();
}

void TimeshiftBuffer::AddTitle(int64_t index, const QByteArray& title) {
    std::lock_guard lock(mutex_);
    // A second title at the same index replaces the first.
    titles_[index] = title;
}

bool TimeshiftBuffer::Get(int64_t index, TimeshiftPacket* out) const {
    std::lock_guard lock(mutex_);
    if (index < begin_ || index >= begin_ + int64_t(entries_.size()))
        return false;
    const Entry& entry = entries_[static_cast<std::size_t>(index - begin_)];
    out->pts = entry.pts;
    out->dts = entry.dts;
    out->duration = entry.duration;
    out->flags = entry.flags;
    out->frame = entry.frame;
    // Shares ownership, so the codec outlives its map entry while the reader holds the packet.
    out->codec = CodecAtLocked(index);
    if (!entry.inFile) {
        const int at = entry.store - firstBlock_;
        if (at < 0 || at >= int(blocks_.size()))
            return false;
        // Copies the bytes, as the block may be dropped once the lock is released.
        out->data = QByteArray(blocks_[std::size_t(at)].bytes.data() + entry.offset, entry.size);
        return true;
    }
    const auto it = segments_.find(entry.store);
    if (it == segments_.end() || !it->second.file->seek(entry.offset))
        return false;
    out->data = it->second.file->read(entry.size);
    return out->data.size() == entry.size;
}

int64_t TimeshiftBuffer::BeginIndex() const {
    std::lock_guard lock(mutex_);
    return begin_;
}

int64_t TimeshiftBuffer::EndIndex() const {
    std::lock_guard lock(mutex_);
    return begin_ + int64_t(entries_.size());
}

int64_t TimeshiftBuffer::IndexAtFrame(int64_t frame) const {
    std::lock_guard lock(mutex_);
    // The binary search needs frames that never decrease. With begin_ 10 and frames 0, 1152 and
    // 2304, asking for 1000 gives index 11.
    const auto it =
        std::lower_bound(entries_.begin(), entries_.end(), frame,
                         [](const Entry& entry, int64_t value) { return entry.frame < value; });
    return begin_ + (it - entries_.begin());
}

int64_t TimeshiftBuffer::BeginFrame() const {
    std::lock_guard lock(mutex_);
    return entries_.empty() ? 0 : entries_.front().frame;
}

int64_t TimeshiftBuffer::NewestFrame() const {
    std::lock_guard lock(mutex_);
    return entries_.empty() ? 0 : entries_.back().frame;
}

std::optional<QByteArray> TimeshiftBuffer::TitleAt(int64_t index) const {
    std::lock_guard lock(mutex_);
    auto it = titles_.upper_bound(index);
    if (it == titles_.begin())
        return std::nullopt;
    return std::prev(it)->second;
}

std::vector<std::pair<int64_t, QByteArray>> TimeshiftBuffer::TitlesAfter(int64_t from,
                                                                         int64_t to) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<int64_t, QByteArray>> found;
    for (auto it = titles_.upper_bound(from); it != titles_.end() && it->first <= to; ++it)
        found.emplace_back(it->first, it->second);
    return found;
}

TimeshiftBuffer::Stats TimeshiftBuffer::Statistics() const {
    std::lock_guard lock(mutex_);
    return stats_;
}
