#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A picture drawn from an SVG resource once and kept as a PNG file in a cache folder, so later
// starts copy pixels instead of parsing the SVG and shaping its text. The file name carries a
// hash of the SVG, the size and the scale: a changed picture or screen draws a new file.
// Without a usable folder, or when the file cannot be read back, the SVG is drawn as before.
QPixmap CachedSvgPicture(const QString& svgResource, const QSize& size, qreal scale,
                         const QString& cacheFolder);

// The file CachedSvgPicture keeps that picture in; empty when the SVG cannot be read.
QString CachedSvgPicturePath(const QString& svgResource, const QSize& size, qreal scale,
                             const QString& cacheFolder);
