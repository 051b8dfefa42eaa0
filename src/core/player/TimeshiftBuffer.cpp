#include "core/player/TimeshiftBuffer.h"

#include <QDir>
#include <QFile>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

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
    segments_.clear();
    if (!limits_.spillFolder.isEmpty())
        QDir(limits_.spillFolder).removeRecursively();
}

void TimeshiftBuffer::NewConnection() {
    std::lock_guard lock(mutex_);
    newConnection_ = true;
}

void TimeshiftBuffer::Append(const AVPacket* packet, const AVStream* stream, int64_t frame) {
    if (!packet || packet->size <= 0)
        return;
    std::lock_guard lock(mutex_);
    if (newConnection_ || !codec_) {
        codec_ = std::make_shared<const TimeshiftCodec>(stream);
        newConnection_ = false;
    }
    Entry entry;
    entry.packet.pts = packet->pts;
    entry.packet.dts = packet->dts;
    entry.packet.duration = packet->duration;
    entry.packet.flags = packet->flags;
    entry.packet.frame = frame;
    entry.packet.codec = codec_;
    entry.size = packet->size;
    const QByteArray data(reinterpret_cast<const char*>(packet->data), packet->size);
    const bool inMemory = stats_.memoryBytes + data.size() <= limits_.memoryBytes;
    if (inMemory) {
        entry.packet.data = data;
        stats_.memoryBytes += data.size();
    } else if (!SpillLocked(entry, data)) {
        // No file to go to: the oldest go to make room, the newest audio is never lost.
        while (!entries_.empty() && stats_.memoryBytes + data.size() > limits_.memoryBytes)
            DropFrontLocked();
        entry.packet.data = data;
        stats_.memoryBytes += data.size();
    }
    stats_.packetBytes += data.size();
    entries_.push_back(std::move(entry));
    EvictLocked();
    stats_.peakMemoryBytes = std::max(stats_.peakMemoryBytes, stats_.memoryBytes);
    stats_.peakFileBytes = std::max(stats_.peakFileBytes, stats_.fileBytes);
}

bool TimeshiftBuffer::SpillLocked(Entry& entry, const QByteArray& data) {
    if (limits_.spillFolder.isEmpty())
        return false;
    if (currentSegment_ < 0 || currentSegmentSize_ >= qint64(limits_.segmentBytes)) {
        if (!QDir().mkpath(limits_.spillFolder))
            return false;
        const int id = nextSegment_++;
        auto file = std::make_unique<QFile>(
            QDir(limits_.spillFolder).filePath(QStringLiteral("segment-%1.bin").arg(id)));
        // Unbuffered: what the statistics count is what the disk holds.
        if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
            return false;
        if (currentSegment_ >= 0 && segments_[currentSegment_].kept == 0)
            CloseSegmentLocked(currentSegment_);
        segments_[id].file = std::move(file);
        currentSegment_ = id;
        currentSegmentSize_ = 0;
    }
    QFile& file = *segments_[currentSegment_].file;
    if (!file.seek(currentSegmentSize_) || file.write(data) != data.size())
        return false; // a full disk: the packet stays in memory instead
    entry.segment = currentSegment_;
    entry.offset = currentSegmentSize_;
    currentSegmentSize_ += data.size();
    stats_.fileBytes += data.size();
    ++segments_[currentSegment_].kept;
    segments_[currentSegment_].bytes += data.size();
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
    Entry& front = entries_.front();
    stats_.packetBytes -= front.size;
    if (front.segment < 0) {
        stats_.memoryBytes -= front.size;
    } else if (--segments_[front.segment].kept == 0 && front.segment != currentSegment_) {
        CloseSegmentLocked(front.segment);
    }
    entries_.pop_front();
    ++begin_;
    // The title in effect at the new front stays: it is what the oldest audio is heard with.
    auto keep = titles_.upper_bound(begin_);
    if (keep != titles_.begin())
        titles_.erase(titles_.begin(), std::prev(keep));
}

void TimeshiftBuffer::EvictLocked() {
    while (entries_.size() > 1 &&
           entries_.back().packet.frame - entries_.front().packet.frame > limits_.windowFrames)
        DropFrontLocked();
}

void TimeshiftBuffer::AddTitle(int64_t index, const QByteArray& title) {
    std::lock_guard lock(mutex_);
    titles_[index] = title;
}

bool TimeshiftBuffer::Get(int64_t index, TimeshiftPacket* out) const {
    std::lock_guard lock(mutex_);
    if (index < begin_ || index >= begin_ + int64_t(entries_.size()))
        return false;
    const Entry& entry = entries_[static_cast<std::size_t>(index - begin_)];
    *out = entry.packet;
    if (entry.segment < 0)
        return true;
    const auto it = segments_.find(entry.segment);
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
    const auto it = std::lower_bound(
        entries_.begin(), entries_.end(), frame,
        [](const Entry& entry, int64_t value) { return entry.packet.frame < value; });
    return begin_ + (it - entries_.begin());
}

int64_t TimeshiftBuffer::BeginFrame() const {
    std::lock_guard lock(mutex_);
    return entries_.empty() ? 0 : entries_.front().packet.frame;
}

int64_t TimeshiftBuffer::NewestFrame() const {
    std::lock_guard lock(mutex_);
    return entries_.empty() ? 0 : entries_.back().packet.frame;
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
