#pragma once

#include <QByteArray>
#include <QImage>

namespace nowplaying {

// Decodes a downloaded cover picture. Pictures that declare more than kMaxPixels, that
// cannot be decoded or that are not pictures give a null image; nothing is allocated for
// them. A picture wider or higher than kCoverSide is scaled to kCoverSide x kCoverSide
// (each side on its own, as the cover square shows it).
QImage DecodeCover(const QByteArray& data);

constexpr int kCoverSide = 200;
constexpr qint64 kMaxPixels = 4096LL * 4096LL;

} // namespace nowplaying
