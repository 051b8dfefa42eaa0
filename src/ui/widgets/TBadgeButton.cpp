/*
 * Paints a counter pill over an ordinary tool button; both setters store their value and schedule
 * the repaint that shows it.
 */
#include "ui/widgets/TBadgeButton.h"

#include <QPainter>

TBadgeButton::TBadgeButton(QWidget* parent) : QToolButton(parent) {}

void TBadgeButton::SetBadgeText(const QString& text) {
    FBadgeText = text;
    update();
}

void TBadgeButton::SetBadgeVisible(bool visible) {
    FBadgeVisible = visible;
    update();
}

int TBadgeButton::BadgeNumber() const {
    bool ok = false;
    const int n = FBadgeText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TBadgeButton::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the badge lies on top of the icon.
    QToolButton::paintEvent(event);
    if (!FBadgeVisible || FBadgeText.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f = font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    const int textW = p.fontMetrics().horizontalAdvance(FBadgeText);
    const qreal h = 16;
    // Never narrower than high: text 6 pixels wide gives a 16 pixel circle, text 20 wide a 28
    // pixel pill.
    const qreal w = qMax(h, textW + 8.0);
    const QRectF badge(width() - w - 1, 1, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x5A, 0x5F));
    p.drawRoundedRect(badge, h / 2, h / 2);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, FBadgeText);
}
