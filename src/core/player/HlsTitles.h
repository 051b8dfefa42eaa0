#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

// Song titles of HLS stations, which carry no ICY metadata: ID3 tags (at the start of packed
// audio segments, or as the timed ID3 packets of MPEG-TS segments) and "#EXTINF:<duration>,<title>"
// lines of the media list.

// Bytes of the ID3v2 tag at the start of `head` (header, frames and footer); 0 when `head` does
// not start with one, -1 while fewer than 10 bytes are known.
int64_t Id3TagSize(const QByteArray& head);
// "Artist - Title" (UTF-8) from the TPE1 and TIT2 frames of an ID3v2.3/2.4 tag; either alone
// when the other is missing. No value for a tag without either.
std::optional<QByteArray> Id3Title(const QByteArray& tag);
// "Artist - Title" from the payload of one timed ID3 packet of an MPEG-TS segment, as the
// demuxer hands it over: the whole tag; the tag behind a metadata access unit header (5 bytes);
// or the tag without its first five bytes ("ID3", version), which older FFmpeg releases (the
// 5.1 the player is built with among them) cut off every such packet, taking them for that
// header. The version is then told by the frames.
std::optional<QByteArray> TimedId3Title(const QByteArray& packet);
// The titles that "#EXTINF" lines give the segments following them, by the segment's address
// resolved against `listUrl`. Lines without a title are left out.
QHash<QString, QByteArray> ExtinfTitles(const QByteArray& list, const QString& listUrl);
