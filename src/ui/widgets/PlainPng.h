#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// PNG read and written through libpng itself. Qt's image reader and writer load every image
// plugin to ask whether one of them handles "png" before they take their built-in one: a
// picture of the first frame read here maps no plugin at all.

// The picture in bytes, or a null image when they are no PNG or not of the expected size (a
// damaged header never sizes the buffer).
QImage ReadPlainPng(const QByteArray& bytes, QSize expected);

// The picture as an 8-bit RGBA PNG; empty when it cannot be encoded.
QByteArray PlainPngBytes(const QImage& picture);
