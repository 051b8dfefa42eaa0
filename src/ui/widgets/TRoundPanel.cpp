#include "ui/widgets/TRoundPanel.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace {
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
    FPiece.Invalidate();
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
int TRoundPanel::EndWidth() const {
    return static_cast<int>(std::ceil(std::max<qreal>(FRadius, 0))) + cGlowReach;
}

// Above the corners every column of the panel is the same (its fill shades from top to bottom
// only): a resize copies the panel's piece instead of drawing the curves and the glow again.
void TRoundPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    if (!TStretchedPiece::Fits(width(), EndWidth(), dpr)) {
        DrawPanel(p, rect());
        return;
    }
    FPiece.Paint(p, rect(), EndWidth(), dpr,
                 [this](QPainter& piece, const QRectF& area) { DrawPanel(piece, area); });
}
