/*
 * Paints a rounded panel in layers: three translucent glow outlines first, then a gradient body
 * over them. Each setter stores its value and calls update(), so the new look appears at the next
 * paint event.
 */
#include "ui/widgets/TRoundPanel.h"

#include <QLinearGradient>
#include <QPainter>

TRoundPanel::TRoundPanel(QWidget* parent) : QWidget(parent) {}

void TRoundPanel::SetFillColor(const QColor& colour) {
    FFill = colour;
    update();
}

void TRoundPanel::SetGlowColor(const QColor& colour) {
    FGlow = colour;
    update();
}

void TRoundPanel::SetCornerRadius(qreal radius) {
    FRadius = radius;
    update();
}

void TRoundPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The glow: a few widening translucent outlines fading out.
    for (int i = 3; i >= 1; --i) {
        QColor g = FGlow;
        // At i = 3, 2, 1 the alpha is 18, 36, 54 and the pen width 4.5, 3, 1.5.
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
    // The body is inset by 3, so its radius shrinks by 3 too.
    p.drawRoundedRect(body, FRadius - 3, FRadius - 3);
}
