#include "ui/widgets/TLedScope.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr qreal cGapX = 3.0;
constexpr qreal cGapY = 1.0;
constexpr qreal cRadius = 1.0;
constexpr qreal cTrayRadius = 8.0;
constexpr qreal cMarginX = 8.0;
constexpr qreal cMarginY = 5.0;
constexpr qreal cGlowX = 1.5; // how far a lit LED's glow reaches beside it

// Green at the bottom through gold to a warm red at the top, like a studio meter; unlit
// segments keep a faint trace of their colour so the grid stays readable on the dark skin.
QColor SegmentColour(int segment, int steps, bool lit) {
    // Runs from 0 at the bottom to 1 at the top. With 20 steps, segments 0 to 11 are green, 12 to
    // 16 gold and 17 to 19 red; a single segment is green.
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

void DrawSegment(QPainter& p, const QRectF& seg, const QColor& colour, bool lit) {
    if (lit) {
        QColor glow = colour;
        glow.setAlpha(80);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(seg.adjusted(-cGlowX, -0.8, cGlowX, 0.8), cRadius + cGlowX,
                          cRadius + cGlowX);
    }
    p.setPen(QPen(colour.darker(lit ? 130 : 100), 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawRoundedRect(seg, cRadius, cRadius);
}
} // namespace

TLedScope::TLedScope(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the two pictures, so Qt need not paint what lies behind.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setCursor(Qt::PointingHandCursor);
}

void TLedScope::ClearChannels() {
    FChannels.clear();
    Invalidate();
}

void TLedScope::AddChannel(int steps, bool showPeak) {
    // At least one step, because SegmentHeight divides by the count.
    FChannels.push_back({std::max(1, steps), 0, 0, showPeak});
    Invalidate();
}

void TLedScope::SetBackdrop(const QColor& colour) {
    if (FBackdrop == colour)
        return;
    FBackdrop = colour;
    Invalidate();
}

void TLedScope::Invalidate() {
    FDark = QPixmap();
    FTray.Invalidate();
    FLit = QPixmap();
    update();
}

void TLedScope::SetValue(int index, int value) {
    if (index < 0 || index >= ChannelCount())
        return;
    auto& channel = FChannels[static_cast<size_t>(index)];
    // The copy must be taken before the change, as ChangedRegion compares old and new state.
    const TChannel before = channel;
    channel.Value = std::clamp(value, 0, channel.Steps);
    update(ChangedRegion(index, before));
}

void TLedScope::SetPeakValue(int index, int value) {
    if (index < 0 || index >= ChannelCount())
        return;
    auto& channel = FChannels[static_cast<size_t>(index)];
    const TChannel before = channel;
    channel.PeakValue = std::clamp(value, 0, channel.Steps);
    update(ChangedRegion(index, before));
}

void TLedScope::SetValues(const std::vector<int>& values) {
    // Surplus values are ignored, and channels beyond the end of the list keep their level.
    const size_t n = std::min(values.size(), FChannels.size());
    QRegion changed;
    for (size_t i = 0; i < n; ++i) {
        const TChannel before = FChannels[i];
        FChannels[i].Value = std::clamp(values[i], 0, FChannels[i].Steps);
        changed += ChangedRegion(static_cast<int>(i), before);
    }
    if (!changed.isEmpty())
        update(changed);
}

QRectF TLedScope::LedArea() const {
    return QRectF(rect()).adjusted(cMarginX, cMarginY, -cMarginX, -cMarginY);
}

qreal TLedScope::ColumnWidth() const {
    // Counting at least one column avoids a division by zero when there are no channels.
    const int n = std::max(1, ChannelCount());
    return (LedArea().width() - cGapX * (n - 1)) / n;
}

qreal TLedScope::SegmentHeight(const TChannel& channel) const {
    return (LedArea().height() - cGapY * (channel.Steps - 1)) / channel.Steps;
}

QRect TLedScope::ColumnRect(int index) const {
    const int n = ChannelCount();
    if (index < 0 || index >= n)
        return {};
    // Neighbours round the same shared edge, so strips meet without a hole or an overlap, and the
    // outer two reach the widget's edges to cover the margins. At width 360 with two channels the
    // column is 170.5 wide and the pitch 173.5, giving strips 0 to 180 and 180 to 360.
    const qreal pitch = ColumnWidth() + cGapX;
    const qreal left = LedArea().left() - cGapX / 2;
    const int x0 = index == 0 ? 0 : static_cast<int>(std::lround(left + index * pitch));
    const int x1 =
        index == n - 1 ? width() : static_cast<int>(std::lround(left + (index + 1) * pitch));
    return {x0, 0, x1 - x0, height()};
}

int TLedScope::LitTop(const TChannel& channel, int level) const {
    // Level 0 puts the cut at the bottom edge, leaving the column all dark; a full level puts it
    // at 0, so the margins change picture too.
    if (level <= 0)
        return height();
    if (level >= channel.Steps)
        return 0;
    // At height 50 with 20 steps, the LED area ends at 45 and a segment is 1.05 high. Level 10
    // gives 45 - 10.5 - 9 = 25.5, and half a gap higher the cut is at 25.
    const qreal top = LedArea().bottom() - level * SegmentHeight(channel) - (level - 1) * cGapY;
    return static_cast<int>(std::lround(top - cGapY / 2));
}

// A peak marker stands alone only above the level; inside the lit part it is already lit.
QRect TLedScope::PeakRect(int index, const TChannel& ch) const {
    if (!ch.ShowPeak || ch.PeakValue <= ch.Value)
        return {};
    const QRect column = ColumnRect(index);
    const int top = LitTop(ch, ch.PeakValue);
    // The marker is one segment high, from its own cut down to the cut of the level below it.
    const int bottom = LitTop(ch, ch.PeakValue - 1);
    return {column.left(), top, column.width(), bottom - top};
}

QRegion TLedScope::ChangedRegion(int index, const TChannel& before) const {
    // The index is not checked here; the callers pass only existing channels.
    const TChannel& now = FChannels[static_cast<size_t>(index)];
    QRegion region;
    if (now.Value != before.Value) {
        // Only the rows between the two cuts differ. In the 50 pixel example, going from level 10
        // to 12 moves the cut from 25 to 21, so four rows are repainted.
        const int a = LitTop(now, now.Value);
        const int b = LitTop(before, before.Value);
        const QRect column = ColumnRect(index);
        region += QRect(column.left(), std::min(a, b), column.width(), std::abs(a - b));
    }
    // A level change counts too, since a rising level can swallow the marker and a falling one can
    // bring it back. Both the old and new places need painting.
    if (now.ShowPeak && (now.PeakValue != before.PeakValue || now.Value != before.Value)) {
        region += PeakRect(index, now);
        region += PeakRect(index, before);
    }
    return region;
}

void TLedScope::EnsurePictures() {
    // The ratio is compared as well as the size, because it can change when the window moves to
    // another screen.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (!FDark.isNull() && FDark.size() == pixels && qFuzzyCompare(FDark.devicePixelRatio(), dpr))
        return;
    FDark = DrawPicture(false);
    // The lit picture has no size check of its own, so it must go whenever the dark one is
    // redrawn.
    FLit = QPixmap();
}

const QPixmap& TLedScope::LitPicture() const {
    if (FLit.isNull())
        FLit = DrawPicture(true);
    return FLit;
}

// The whole display with every LED in one state, on its backdrop.
QPixmap TLedScope::DrawPicture(bool lit) const {
    const qreal dpr = devicePixelRatioF();
    QPixmap picture((QSizeF(size()) * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(FBackdrop);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawTray(p);
    const QRectF area = LedArea();
    const qreal colW = ColumnWidth();
    // Columns differ only in where they stand, so each kind of column is drawn once and copied
    // to its places at whole device pixels: a resize, which redraws both pictures on every
    // step, costs one column's LEDs instead of all of them.
    std::map<int, QPixmap> columns; // by steps
    for (int i = 0; i < ChannelCount(); ++i) {
        const TChannel& ch = FChannels[static_cast<size_t>(i)];
        auto column = columns.find(ch.Steps);
        if (column == columns.end())
            column = columns.emplace(ch.Steps, DrawColumn(ch, lit)).first;
        const int x = static_cast<int>(std::lround((area.left() + i * (colW + cGapX)) * dpr));
        p.drawPixmap(QPointF((x - ColumnPad(dpr)) / dpr, 0), column->second);
    }
    return picture;
}

namespace {
// The tray's ends: its corners with their outline and antialiasing; between them every
// column of the tray is the same.
constexpr int cTrayEnd = static_cast<int>(cTrayRadius) + 4;

// A dark glass tray behind the columns.
void DrawTrayIn(QPainter& p, const QRectF& area) {
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    p.setBrush(QColor(0x08, 0x0A, 0x10, 200));
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), cTrayRadius, cTrayRadius);
}
} // namespace

// The antialiased outline of the whole tray costs more than all the LEDs on each step of a
// resize, so it is laid out from a piece drawn on the backdrop; being opaque, the copies are
// exact.
void TLedScope::DrawTray(QPainter& p) const {
    const qreal dpr = devicePixelRatioF();
    if (!TStretchedPiece::Fits(width(), cTrayEnd, dpr)) {
        DrawTrayIn(p, rect());
        return;
    }
    FTray.Paint(p, rect(), cTrayEnd, dpr, DrawTrayIn, FBackdrop);
}

int TLedScope::ColumnPad(qreal dpr) {
    return static_cast<int>(std::ceil(cGlowX * dpr));
}

// One column of LEDs in one state on a clear ground, its LEDs starting ColumnPad device pixels
// from the left so that their glow fits.
QPixmap TLedScope::DrawColumn(const TChannel& channel, bool lit) const {
    const qreal dpr = devicePixelRatioF();
    const int pad = ColumnPad(dpr);
    const qreal colW = ColumnWidth();
    QPixmap column(static_cast<int>(std::ceil(colW * dpr)) + 2 * pad + 1,
                   static_cast<int>(std::ceil(height() * dpr)));
    column.setDevicePixelRatio(dpr);
    column.fill(Qt::transparent);
    QPainter p(&column);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area = LedArea();
    const qreal segH = SegmentHeight(channel);
    const qreal left = pad / dpr;
    for (int s = 0; s < channel.Steps; ++s) {
        const qreal y = area.bottom() - (s + 1) * segH - s * cGapY;
        DrawSegment(p, QRectF(left, y, colW, segH), SegmentColour(s, channel.Steps, lit), lit);
    }
    return column;
}

void TLedScope::PaintColumn(QPainter& p, int index, const QRect& dirty) const {
    const TChannel& ch = FChannels[static_cast<size_t>(index)];
    const QRect column = ColumnRect(index);
    const int litTop = LitTop(ch, ch.Value);
    const qreal dpr = FDark.devicePixelRatio();
    // The target is in widget coordinates but the source in picture pixels: at ratio 1.5, point
    // (10, 20) is read from (15, 30). LitPicture is called only for a part that is not empty,
    // which puts off drawing it.
    auto copy = [&](bool lit, const QRect& part) {
        const QRect target = part.intersected(dirty);
        if (!target.isEmpty())
            p.drawPixmap(target, lit ? LitPicture() : FDark,
                         QRectF(target.topLeft() * dpr, QSizeF(target.size()) * dpr).toRect());
    };
    copy(false, QRect(column.left(), 0, column.width(), litTop));
    copy(true, QRect(column.left(), litTop, column.width(), height() - litTop));
    // Comes last because the marker lies in the stretch just covered with dark LEDs.
    copy(true, PeakRect(index, ch));
}

void TLedScope::paintEvent(QPaintEvent* event) {
    // Must run before any copy, since PaintColumn relies on pictures of the current size.
    EnsurePictures();
    QPainter p(this);
    const QRect dirty = event->rect();
    // Without channels there are no strips to cover the widget, so the empty tray is copied
    // directly.
    if (ChannelCount() == 0) {
        p.drawPixmap(dirty, FDark,
                     QRectF(QPointF(dirty.topLeft()) * FDark.devicePixelRatio(),
                            QSizeF(dirty.size()) * FDark.devicePixelRatio()));
        return;
    }
    for (int i = 0; i < ChannelCount(); ++i)
        if (ColumnRect(i).intersects(dirty))
            PaintColumn(p, i, dirty);
}

void TLedScope::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
    QWidget::mouseReleaseEvent(event);
}
