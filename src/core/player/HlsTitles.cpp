/*
 * Finds song titles in bytes the caller already holds, either ID3v2 tags or the text of an HLS
 * media list, and keeps no state between calls. Tag parsing meets in Id3Title, which walks the
 * frames and joins artist and title; TimedId3Title first brings a packet into the form of a whole
 * tag and then hands it over. Id3TagSize reads only the header, so a caller can learn a tag's
 * length before having all of it. List titles take a separate path, line by line, into a hash
 * keyed by segment address.
 */
#include "core/player/HlsTitles.h"

#include <QList>
#include <QStringDecoder>
#include <QUrl>

namespace {

// The tag header, its optional footer and each frame header all have this length.
constexpr int kHeaderBytes = 10;

// Seven bits count in each byte: 00 00 02 01 gives 2 * 128 + 1 = 257. Four bytes must exist from
// `at`; the callers check that first.
uint32_t Syncsafe(const QByteArray& bytes, qsizetype at) {
    uint32_t value = 0;
    for (qsizetype i = 0; i < 4; ++i)
        value = (value << 7) | (static_cast<uint8_t>(bytes[at + i]) & 0x7F);
    return value;
}

uint32_t Plain32(const QByteArray& bytes, qsizetype at) {
    uint32_t value = 0;
    for (qsizetype i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The text of a text frame: its encoding byte, then the text, perhaps with a terminator.
QByteArray FrameText(const QByteArray& body) {
    if (body.isEmpty())
        return {};
    const auto encoding = static_cast<uint8_t>(body[0]);
    const QByteArray raw = body.mid(1);
    QString text;
    if (encoding == 0) {
        text = QString::fromLatin1(raw);
    } else if (encoding == 3) {
        text = QString::fromUtf8(raw);
    } else {
        // Encoding 1 takes its byte order from the mark, FF FE or FE FF, which is skipped before
        // decoding; with no mark the text is read as big endian.
        const bool bom = raw.size() >= 2;
        const bool little = bom && uint8_t(raw[0]) == 0xFF && uint8_t(raw[1]) == 0xFE;
        const bool big = bom && uint8_t(raw[0]) == 0xFE && uint8_t(raw[1]) == 0xFF;
        QStringDecoder decoder(encoding == 2 || big ? QStringDecoder::Utf16BE
                               : little             ? QStringDecoder::Utf16LE
                                                    : QStringDecoder::Utf16BE);
        text = decoder(little || big ? raw.mid(2) : raw);
    }
    // A list of values is separated by NULs (ID3v2.4); the first one is the title.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return (nul < 0 ? text : text.left(nul)).trimmed().toUtf8();
}

// ID3v2.4 frame sizes are syncsafe, ID3v2.3 ones plain: 00 00 01 01 means 129 in the former and
// 257 in the latter.
qsizetype FrameSize(const QByteArray& tag, qsizetype at, int version) {
    return version == 4 ? Syncsafe(tag, at) : Plain32(tag, at);
}

// Whether the frames of a tag without an extended header read as `version`: every size field
// well formed and every frame inside the tag, up to the padding or the end.
bool FramesReadAs(const QByteArray& tag, int version) {
    const qsizetype end = std::min<qsizetype>(tag.size(), kHeaderBytes + Syncsafe(tag, 6));
    qsizetype at = kHeaderBytes;
    while (at + kHeaderBytes <= end && tag[at] != '\0') {
        // A set high bit cannot occur in a syncsafe size, so a plain size of 200 (00 00 00 C8)
        // rules out version 4.
        for (qsizetype i = at + 4; version == 4 && i < at + 8; ++i) {
            if (static_cast<uint8_t>(tag[i]) & 0x80)
                return false;
        }
        const qsizetype size = FrameSize(tag, at + 4, version);
        if (size <= 0 || size > end - at - kHeaderBytes)
            return false;
        at += kHeaderBytes + size;
    }
    return at <= end;
}

// The five bytes after "ID3" and the version: flags (the low four bits always clear) and the
// syncsafe size, which the rest of the packet must hold.
bool LooksLikeCutTag(const QByteArray& packet) {
    if (packet.size() < 5 || (static_cast<uint8_t>(packet[0]) & 0x0F) != 0)
        return false;
    for (qsizetype i = 1; i < 5; ++i) {
        if (static_cast<uint8_t>(packet[i]) & 0x80)
            return false;
    }
    return 5 + qsizetype(Syncsafe(packet, 1)) <= packet.size();
}

} // namespace

int64_t Id3TagSize(const QByteArray& head) {
    // A short head gives -1 only while it can still become a tag: "ID" waits for more, "Ogg" is
    // already 0.
    if (head.size() < kHeaderBytes)
        return head.isEmpty() || QByteArray("ID3").startsWith(head.left(3)) ? -1 : 0;
    if (!head.startsWith("ID3"))
        return 0;
    const bool footer = (static_cast<uint8_t>(head[5]) & 0x10) != 0;
    // The size field leaves out header and footer: a field of 257 gives 267, or 277 with a footer.
    return kHeaderBytes + int64_t(Syncsafe(head, 6)) + (footer ? kHeaderBytes : 0);
}

std::optional<QByteArray> Id3Title(const QByteArray& tag) {
    if (tag.size() < kHeaderBytes || !tag.startsWith("ID3"))
        return std::nullopt;
    const int version = static_cast<uint8_t>(tag[3]);
    if (version != 3 && version != 4)
        return std::nullopt;
    // The smaller bound wins, so a tag that is cut short is read as far as its bytes go, and bytes
    // after a complete tag are not taken for frames.
    const qsizetype end = std::min<qsizetype>(tag.size(), kHeaderBytes + Syncsafe(tag, 6));
    qsizetype at = kHeaderBytes;
    if (static_cast<uint8_t>(tag[5]) & 0x40) { // an extended header comes first
        if (at + 4 > end)
            return std::nullopt;
        // Version 4 counts the size field's own four bytes, version 3 does not: a version 3 size
        // of 6 skips 10 bytes.
        at += version == 4 ? Syncsafe(tag, at) : Plain32(tag, at) + 4;
    }
    QByteArray artist;
    QByteArray title;
    while (at + kHeaderBytes <= end && tag[at] != '\0') {
        const QByteArray id = tag.mid(at, 4);
        const qsizetype size = FrameSize(tag, at + 4, version);
        const qsizetype body = at + kHeaderBytes;
        // A bad size ends the walk, but what earlier frames gave is kept.
        if (size <= 0 || size > end - body)
            break;
        if (id == "TPE1")
            artist = FrameText(tag.mid(body, size));
        else if (id == "TIT2")
            title = FrameText(tag.mid(body, size));
        at = body + size;
    }
    if (artist.isEmpty() && title.isEmpty())
        return std::nullopt;
    if (artist.isEmpty() || title.isEmpty())
        return artist.isEmpty() ? title : artist;
    return artist + " - " + title;
}

std::optional<QByteArray> TimedId3Title(const QByteArray& packet) {
    constexpr qsizetype kAccessUnitHeader = 5;
    if (packet.startsWith("ID3"))
        return Id3Title(packet);
    if (packet.mid(kAccessUnitHeader, 3) == "ID3")
        return Id3Title(packet.mid(kAccessUnitHeader));
    if (!LooksLikeCutTag(packet))
        return std::nullopt;
    // Behind an extended header the frames are not checked: ID3v2.4 is what HLS names.
    const bool extended = (static_cast<uint8_t>(packet[0]) & 0x40) != 0;
    // Version 4 goes first, and the first version that fits decides, even when its tag holds no
    // title.
    for (const char version : {'\4', '\3'}) {
        // Puts back five bytes ("ID3", version, revision 0), so the packet's flags and size land
        // at offsets 5 and 6, where Id3Title reads them.
        const QByteArray tag = QByteArray("ID3") + version + '\0' + packet;
        if (extended || FramesReadAs(tag, version))
            return Id3Title(tag);
    }
    return std::nullopt;
}

QHash<QString, QByteArray> ExtinfTitles(const QByteArray& list, const QString& listUrl) {
    QHash<QString, QByteArray> titles;
    const QUrl base(listUrl);
    QByteArray pending;
    for (QByteArray line : list.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith("#EXTINF:")) {
            // Only the first comma separates, so "#EXTINF:6,A - B, C" keeps "A - B, C".
            const qsizetype comma = line.indexOf(',');
            pending = comma < 0 ? QByteArray() : line.mid(comma + 1).trimmed();
        } else if (!line.startsWith('#')) {
            if (!pending.isEmpty())
                titles.insert(base.resolved(QUrl(QString::fromUtf8(line))).toString(), pending);
            // A title serves one segment only; other "#" lines in between leave it pending.
            pending.clear();
        }
    }
    return titles;
}
