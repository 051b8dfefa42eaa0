/*
 * Draws a shape once at a short width and then copies its ends and middle to fill wider targets.
 */
#include "ui/widgets/StretchedPiece.h"

#include <QPainter>
#include <cmath>

// With ends of 12 the least width is 2 * 12 + 64 = 88. A scale of 1.5 is turned down.
bool TStretchedPiece::Fits(int width, int endWidth, qreal dpr) {
    return width >= 2 * endWidth + cMiddleWidth && qFuzzyCompare(dpr, std::round(dpr));
}

void TStretchedPiece::Paint(QPainter& p, const QRect& target, int endWidth, qreal dpr,
                            const DrawFn& draw, const QColor& ground) {
    const int pieceWidth = 2 * endWidth + cMiddleWidth;
    const int h = target.height();
    const QSize pixels(qRound(pieceWidth * dpr), qRound(h * dpr));
    // Neither draw nor ground is compared, so a change in them needs Invalidate, whose empty
    // pixmap fails the size test.
    if (FPiece.size() != pixels || FEndWidth != endWidth ||
        !qFuzzyCompare(FPiece.devicePixelRatio(), dpr)) {
        FPiece = QPixmap(pixels);
        FPiece.setDevicePixelRatio(dpr);
        FPiece.fill(ground);
        FEndWidth = endWidth;
        QPainter piece(&FPiece);
        piece.setRenderHint(QPainter::Antialiasing, true);
        draw(piece, QRectF(0, 0, pieceWidth, h));
    }
    const auto copy = [&](int x, int sourceX, int w) {
        // The target is in logical units, the source in the pixmap's device pixels.
        p.drawPixmap(QRectF(target.left() + x, target.top(), w, h), FPiece,
                     QRectF(sourceX * dpr, 0, w * dpr, h * dpr));
    };
    copy(0, 0, endWidth);
    const int middleEnd = target.width() - endWidth;
    // At width 200 with ends of 12, the 176 between them is filled by 64, 64 and 48.
    for (int x = endWidth; x < middleEnd; x += cMiddleWidth)
        copy(x, endWidth, std::min(cMiddleWidth, middleEnd - x));
    copy(middleEnd, pieceWidth - endWidth, endWidth);
}
