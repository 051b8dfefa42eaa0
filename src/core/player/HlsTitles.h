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
// The titles that "#EXTINF" lines give the segments following them, by the segment's address
// resolved against `listUrl`. Lines without a title are left out.
QHash<QString, QByteArray> ExtinfTitles(const QByteArray& list, const QString& listUrl);
