#pragma once

#include <QColor>
#include <QPixmap>
#include <functional>

class QPainter;

// A shape whose columns are all alike except near its two ends (a rounded card, a tray, a
// row's highlight) drawn once at a short width and laid out at any wider one: the ends as
// drawn, the middle copied along. A resize then costs a few copies instead of antialiased
// curves and outlines across the whole width. The piece is drawn again only when the height,
// the ends or the screen's scale change, or after Invalidate (its colours changed).
class TStretchedPiece {
public:
    // Draws the shape filling the given area; the painter has antialiasing on.
    using DrawFn = std::function<void(QPainter&, const QRectF&)>;

    // Whether a piece with ends of `endWidth` can stand for a shape of `width` at `dpr`:
    // room for both ends and a middle, on whole device pixels.
    static bool Fits(int width, int endWidth, qreal dpr);

    // Paints the shape into `target` (which must fit); the piece starts from `ground`.
    void Paint(QPainter& p, const QRect& target, int endWidth, qreal dpr, const DrawFn& draw,
               const QColor& ground = Qt::transparent);
    void Invalidate() { FPiece = QPixmap(); }

private:
    static constexpr int cMiddleWidth = 64;
    QPixmap FPiece;
    int FEndWidth = 0;
};
