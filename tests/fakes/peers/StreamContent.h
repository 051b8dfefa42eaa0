#pragma once

#include <QByteArray>
#include <vector>

namespace fakes {

// A short MP3 of a sine tone, made once per test run by the ffmpeg command-line tool.
const QByteArray& TestToneMp3();

// Metadata block as a SHOUTcast/Icecast server sends it: length byte (in 16-byte units) and the
// text padded with zeros. An empty text gives the one-byte empty block.
QByteArray IcyBlock(const QByteArray& text);

// One metadata text per block; block i follows the (i+1)-th stretch of `metaint` audio bytes.
// Blocks past the end of the list repeat the last text.
QByteArray InterleaveIcy(const QByteArray& audio, int metaint,
                         const std::vector<QByteArray>& blocks);

} // namespace fakes
