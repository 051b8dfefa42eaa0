/*
 * A timer advances an angle and asks for a repaint, and painting draws the ring at that angle;
 * stopping the timer freezes the arc where it is.
 */
#include "ui/widgets/TBusyIndicator.h"

#include <QPainter>

TBusyIndicator::TBusyIndicator(QWidget* parent) : QWidget(parent) {
    FTimer.setInterval(30);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        // 30 steps of 12 degrees at 30 ms make a turn in about 0.9 seconds.
        FAngle = (FAngle + 12) % 360;
        update();
    });
}

void TBusyIndicator::SetAnimate(bool on) {
    if (on)
        FTimer.start();
    else
        FTimer.stop();
}

void TBusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Leaves 4 pixels on each side, enough for half of the 7 pixel glow pen.
    const qreal side = qMin(width(), height()) - 8.0;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    p.setBrush(Qt::NoBrush);
    const QColor glow(0xFF, 0xD7, 0x00, 70);
    p.setPen(QPen(glow, 7, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counterclockwise, so the minus sign turns it
    // clockwise.
    p.drawArc(ring, -FAngle * 16, 270 * 16);
    p.setPen(QPen(QColor(0xBF, 0xBF, 0xBF, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, -FAngle * 16, 270 * 16);
}
