#include "ui/widgets/TRoundPanel.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
// The straight stretch kept in the picture between its two sides, copied again and again
// along a wider panel.
constexpr int cMiddleWidth = 64;
// How far the glow's widest outline and its antialiasing reach past the corner's curve.
constexpr int cGlowReach = 8;
} // namespace

TRoundPanel::TRoundPanel(QWidget* parent) : QWidget(parent) {}

void TRoundPanel::SetFillColor(const QColor& colour) {
    FFill = colour;
    Invalidate();
}

void TRoundPanel::SetGlowColor(const QColor& colour) {
    FGlow = colour;
    Invalidate();
}

void TRoundPanel::SetCornerRadius(qreal radius) {
    FRadius = radius;
    Invalidate();
}

void TRoundPanel::Invalidate() {
    FPicture = QPixmap();
    update();
}

void TRoundPanel::DrawPanel(QPainter& p, const QRectF& area) const {
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = area.adjusted(0.5, 0.5, -0.5, -0.5);
    // The glow: a few widening translucent outlines fading out.
    for (int i = 3; i >= 1; --i) {
        QColor g = FGlow;
        g.setAlpha(18 * (4 - i));
        p.setPen(QPen(g, i * 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer.adjusted(i, i, -i, -i), FRadius, FRadius);
    }
    const QRectF body = outer.adjusted(3, 3, -3, -3);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, FFill.lighter(118));
    fill.setColorAt(1, FFill);
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, FRadius - 3, FRadius - 3);
}

// Everything that is not straight lies within this distance of the left or right edge.
int TRoundPanel::SideWidth() const {
    return static_cast<int>(std::ceil(std::max<qreal>(FRadius, 0))) + cGlowReach;
}

const QPixmap& TRoundPanel::Picture(int pictureWidth, qreal dpr) {
    const QSize pixels(qRound(pictureWidth * dpr), qRound(height() * dpr));
    if (FPicture.size() == pixels && qFuzzyCompare(FPicture.devicePixelRatio(), dpr))
        return FPicture;
    FPicture = QPixmap(pixels);
    FPicture.setDevicePixelRatio(dpr);
    FPicture.fill(Qt::transparent);
    QPainter p(&FPicture);
    DrawPanel(p, QRectF(0, 0, pictureWidth, height()));
    return FPicture;
}

// Above the corners every column of the panel is the same (its fill shades from top to bottom
// only), so a resize need not draw the curves and the glow again: the picture's sides go to
// the panel's sides and its middle is repeated in between. It is drawn again only when the
// height, the colours or the screen's scale change.
void TRoundPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const int side = SideWidth();
    const int pictureWidth = 2 * side + cMiddleWidth;
    if (width() < pictureWidth || !qFuzzyCompare(dpr, std::round(dpr))) {
        DrawPanel(p, rect());
        return;
    }
    const QPixmap& picture = Picture(pictureWidth, dpr);
    const int h = height();
    const auto copy = [&](int x, int sourceX, int w) {
        p.drawPixmap(QRectF(x, 0, w, h), picture, QRectF(sourceX * dpr, 0, w * dpr, h * dpr));
    };
    copy(0, 0, side);
    const int middleEnd = width() - side;
    for (int x = side; x < middleEnd; x += cMiddleWidth)
        copy(x, side, std::min(cMiddleWidth, middleEnd - x));
    copy(middleEnd, pictureWidth - side, side);
}
