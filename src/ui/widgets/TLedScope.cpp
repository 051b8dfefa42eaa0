#include "ui/widgets/TLedScope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr qreal cGapX = 3.0;
constexpr qreal cGapY = 1.0;
constexpr qreal cRadius = 1.0;
} // namespace

TLedScope::TLedScope(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setCursor(Qt::PointingHandCursor);
}

void TLedScope::ClearChannels() {
    FChannels.clear();
    update();
}

void TLedScope::AddChannel(int steps, bool showPeak) {
    FChannels.push_back({std::max(1, steps), 0, 0, showPeak});
    update();
}

void TLedScope::SetValue(int index, int value) {
    if (index < 0 || index >= ChannelCount())
        return;
    auto& channel = FChannels[static_cast<size_t>(index)];
    const int clamped = std::clamp(value, 0, channel.Steps);
    if (channel.Value == clamped)
        return;
    channel.Value = clamped;
    update();
}

void TLedScope::SetPeakValue(int index, int value) {
    if (index < 0 || index >= ChannelCount())
        return;
    auto& channel = FChannels[static_cast<size_t>(index)];
    channel.PeakValue = std::clamp(value, 0, channel.Steps);
    update();
}

void TLedScope::SetValues(const std::vector<int>& values) {
    const size_t n = std::min(values.size(), FChannels.size());
    for (size_t i = 0; i < n; ++i)
        FChannels[i].Value = std::clamp(values[i], 0, FChannels[i].Steps);
    update();
}

// Green at the bottom through gold to a warm red at the top, like a studio meter; unlit
// segments keep a faint trace of their colour so the grid stays readable on the dark skin.
QColor TLedScope::SegmentColour(int segment, int steps, bool lit) const {
    const qreal pos = steps > 1 ? static_cast<qreal>(segment) / (steps - 1) : 0.0;
    QColor c;
    if (pos < 0.6)
        c = QColor(0x3D, 0xDC, 0x97);
    else if (pos < 0.85)
        c = QColor(0xFD, 0xD1, 0x4E);
    else
        c = QColor(0xFF, 0x5A, 0x5F);
    if (!lit)
        c.setAlpha(42);
    return c;
}

void TLedScope::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int n = ChannelCount();
    if (n == 0)
        return;
    // A dark glass tray behind the columns.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    p.setBrush(QColor(0x08, 0x0A, 0x10, 200));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    const QRectF area = QRectF(rect()).adjusted(8, 5, -8, -5);
    const qreal colW = (area.width() - cGapX * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        const TChannel& ch = FChannels[static_cast<size_t>(i)];
        const qreal segH = (area.height() - cGapY * (ch.Steps - 1)) / ch.Steps;
        const qreal x = area.left() + i * (colW + cGapX);
        for (int s = 0; s < ch.Steps; ++s) {
            const bool lit = s < ch.Value || (ch.ShowPeak && s == ch.PeakValue - 1);
            const qreal y = area.bottom() - (s + 1) * segH - s * cGapY;
            const QRectF seg(x, y, colW, segH);
            const QColor colour = SegmentColour(s, ch.Steps, lit);
            if (lit) {
                QColor glow = colour;
                glow.setAlpha(80);
                p.setPen(Qt::NoPen);
                p.setBrush(glow);
                p.drawRoundedRect(seg.adjusted(-1.5, -0.8, 1.5, 0.8), cRadius + 1.5, cRadius + 1.5);
            }
            p.setPen(QPen(colour.darker(lit ? 130 : 100), 0.5, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(colour);
            p.drawRoundedRect(seg, cRadius, cRadius);
        }
    }
}

void TLedScope::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
    QWidget::mouseReleaseEvent(event);
}
