/*
 * Declares a panel whose setters store a value and then call Invalidate, which drops the cached
 * piece and asks for a repaint.
 */
#pragma once

#include "ui/widgets/StretchedPiece.h"

#include <QColor>
#include <QWidget>

// A filled panel with rounded corners and a soft outer glow, the player's card look.
class TRoundPanel : public QWidget {
    Q_OBJECT
public:
    explicit TRoundPanel(QWidget* parent = nullptr);

    void SetFillColor(const QColor& colour);
    QColor FillColor() const { return FFill; }
    void SetGlowColor(const QColor& colour);
    QColor GlowColor() const { return FGlow; }
    void SetCornerRadius(qreal radius);
    qreal CornerRadius() const { return FRadius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPanel(QPainter& p, const QRectF& area) const;
    // With the default radius of 20 this gives 20 + 8 = 28.
    int EndWidth() const;
    void Invalidate();

    QColor FFill{0x1E, 0x22, 0x30};
    QColor FGlow{0x80, 0x80, 0x80};
    qreal FRadius = 20;
    // Holds pixels drawn with the colours and radius above, so changing one of them without
    // Invalidate would leave the old look on screen.
    TStretchedPiece FPiece;
};
