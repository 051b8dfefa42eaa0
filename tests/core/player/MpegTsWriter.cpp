/*
 * Builds MPEG-TS segments from ready ADTS frames and ID3 tags. Segment writes the PAT and PMT as
 * padded sections, then wraps tags and frames in PES packets; both paths end in Packets, which
 * cuts bytes into 188-byte transport packets. The continuity counters in counters_ outlive a call,
 * so one writer has to make the segments of a stream in playing order.
 */
#include "MpegTsWriter.h"

namespace {

// A transport packet has 188 bytes, 4 of them header.
constexpr int kPayloadBytes = 184;
constexpr uint64_t kPtsStart = 10 * 90000; // streams rarely start at zero

// The MPEG variant works from the top bit down, starts with all ones and has no final inversion,
// unlike the zlib CRC-32.
uint32_t Crc32Mpeg(const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= uint32_t(uint8_t(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000) ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
    }
    return crc;
}

void Put16(QByteArray& out, uint32_t value) {
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

void Put32(QByteArray& out, uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

// table_id, section_length (with the CRC), the body, the CRC.
QByteArray PsiSection(uint8_t tableId, const QByteArray& body) {
    QByteArray section;
    section += char(tableId);
    // The length counts what follows it, CRC included: the PAT body of 9 bytes gives 13, written
    // as 0xB00D.
    Put16(section, 0xB000 | uint32_t(body.size() + 4));
    section += body;
    Put32(section, Crc32Mpeg(section));
    return section;
}

// metadata_application_format and metadata_format both say "ID3 " (0xFFFF and 0xFF: "given by
// the identifier that follows").
QByteArray Id3FormatFields() {
    QByteArray fields;
    Put16(fields, 0xFFFF);
    fields += "ID3 ";
    fields += char(0xFF);
    fields += "ID3 ";
    fields += char(0x00); // metadata_service_id
    return fields;
}

QByteArray Descriptor(uint8_t tag, const QByteArray& body) {
    return char(tag) + QByteArray(1, char(body.size())) + body;
}

// The 33 bits are split 3, 15 and 15, each part closed by a marker bit of 1. 900000 becomes 21 00
// 37 77 41.
QByteArray PtsField(uint64_t pts) {
    QByteArray field;
    field += char(0x21 | ((pts >> 29) & 0x0E));
    Put16(field, uint32_t(((pts >> 14) & 0xFFFE) | 1));
    Put16(field, uint32_t(((pts << 1) & 0xFFFE) | 1));
    return field;
}

QByteArray Pes(uint8_t streamId, uint64_t pts, const QByteArray& data) {
    QByteArray pes("\0\0\1", 3);
    pes += char(streamId);
    // Counts the 3 bytes after this field, the 5 of the PTS and the data; 16 bits hold it up to
    // 65,527 data bytes.
    Put16(pes, uint32_t(3 + 5 + data.size()));
    pes += char(0x84); // data_alignment_indicator: every PES starts a frame or a tag
    pes += char(0x80); // PTS only
    pes += char(5);
    pes += PtsField(pts);
    return pes + data;
}

QByteArray PcrField(uint64_t pts) {
    QByteArray field;
    Put32(field, uint32_t(pts >> 1));
    field += char(((pts & 1) << 7) | 0x7E);
    field += char(0);
    return field;
}

} // namespace

// Cuts `payload` into packets; the last one is filled up with adaptation-field stuffing.
void MpegTsWriter::Packets(QByteArray& out, uint16_t pid, const QByteArray& payload, bool pcr,
                           uint64_t pts) {
    qsizetype at = 0;
    for (bool first = true; at < payload.size(); first = false) {
        QByteArray adaptation; // after its length byte
        bool hasAdaptation = first && pcr;
        if (hasAdaptation)
            adaptation = char(0x10) + PcrField(pts);
        // The adaptation length byte takes room too: with a PCR, 184 - 8 = 176 bytes are left.
        const qsizetype room = kPayloadBytes - (hasAdaptation ? 1 + adaptation.size() : 0);
        const qsizetype left = payload.size() - at;
        // With 100 bytes left, 84 must be filled: length byte, flags byte and 82 times 0xFF. If a
        // single byte is missing, `adaptation` stays empty and its length byte 0 fills the gap.
        if (left < room) {
            const qsizetype stuffing = room - left;
            if (!hasAdaptation && stuffing > 1)
                adaptation = char(0x00) + QByteArray(stuffing - 2, char(0xFF));
            else if (hasAdaptation)
                adaptation += QByteArray(stuffing, char(0xFF));
            hasAdaptation = true;
        }
        // A PID not seen before starts at 0; the 4-bit counter goes from 15 back to 0.
        uint8_t& counter = counters_[pid];
        out += char(0x47);
        Put16(out, (first ? 0x4000u : 0u) | pid);
        out += char((hasAdaptation ? 0x30 : 0x10) | counter);
        counter = (counter + 1) & 0x0F;
        if (hasAdaptation)
            out += char(adaptation.size()) + adaptation;
        // Computed again because stuffing may have shrunk the room; in the last packet this equals
        // `left`.
        const qsizetype take = kPayloadBytes - (hasAdaptation ? 1 + adaptation.size() : 0);
        out += payload.mid(at, take);
        at += take;
    }
}

// A table in one packet: pointer_field, the section, 0xFF up to the packet's end.
void MpegTsWriter::Section(QByteArray& out, uint16_t pid, const QByteArray& section) {
    // The leading zero lets the section start at once. A section may have 183 bytes at most to
    // stay in one packet.
    QByteArray payload = '\0' + section;
    payload += QByteArray(kPayloadBytes - payload.size(), char(0xFF));
    Packets(out, pid, payload, false, 0);
}

QByteArray MpegTsWriter::Segment(const std::vector<QByteArray>& adtsFrames, int64_t firstFrame,
                                 const std::vector<TimedTag>& tags) {
    QByteArray out;
    QByteArray pat;
    Put16(pat, 0x0001);      // transport_stream_id
    pat += char(0xC1);       // version 0, current
    pat += QByteArray(2, 0); // section 0 of 0
    Put16(pat, 0x0001);      // program_number
    Put16(pat, 0xE000 | kPmtPid);
    Section(out, 0, PsiSection(0x00, pat));

    QByteArray pointer = Id3FormatFields();
    pointer += char(0x1F);  // no locator record, carried in this stream
    Put16(pointer, 0x0001); // program_number
    const QByteArray programInfo = Descriptor(0x25, pointer);
    const QByteArray id3Info = Descriptor(0x26, Id3FormatFields() + char(0x0F));
    QByteArray pmt;
    Put16(pmt, 0x0001);
    pmt += char(0xC1);
    pmt += QByteArray(2, 0);
    Put16(pmt, 0xE000 | kAudioPid); // PCR_PID
    Put16(pmt, 0xF000 | uint32_t(programInfo.size()));
    pmt += programInfo;
    pmt += char(0x0F); // ADTS AAC
    Put16(pmt, 0xE000 | kAudioPid);
    Put16(pmt, 0xF000);
    pmt += char(0x15); // metadata in PES
    Put16(pmt, 0xE000 | kId3Pid);
    Put16(pmt, 0xF000 | uint32_t(id3Info.size()));
    pmt += id3Info;
    Section(out, kPmtPid, PsiSection(0x02, pmt));

    // Counting from the stream's start keeps rounding from adding up: frame 1 is at +2089, frame 2
    // at +4179, not 4178.
    const auto ptsOf = [](int64_t frame) {
        return kPtsStart + uint64_t(frame) * kFramesPerAac * 90000 / kAudioRate;
    };
    for (std::size_t i = 0; i < adtsFrames.size(); ++i) {
        const uint64_t pts = ptsOf(firstFrame + int64_t(i));
        // A tag shares the PTS of the frame it precedes; one whose index is past the last frame is
        // not written.
        for (const TimedTag& timed : tags) {
            if (timed.beforeFrame == i)
                Packets(out, kId3Pid, Pes(0xBD, pts, timed.tag), false, 0);
        }
        // The PMT names the audio PID as PCR_PID, so the clock goes out with the segment's first
        // audio frame.
        Packets(out, kAudioPid, Pes(0xC0, pts, adtsFrames[i]), i == 0, pts);
    }
    return out;
}
