#include "ui/frames/radio/library/TStationDelegate.h"

#include "core/library/TStationListModel.h"
#include "ui/frames/radio/library/LibraryArt.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
const QColor cOutline(0x77, 0x88, 0x99); // light slate grey
const QColor cTitle(0xF0, 0xF2, 0xF7);
const QColor cSub(0xB4, 0xBB, 0xCB);
const QColor cInfo(0x7F, 0x8A, 0xA3);
const QColor cAccent(0xF2, 0xB8, 0x29);
// Left margin of the picture, its width and a gap of 12. The 5 must match the offset used in
// PaintThumb.
constexpr int cTextLeft = 5 + LibraryArt::cThumbW + 12;
constexpr int cGripWidth = 34;

QFont FontPx(int px, bool bold) {
    QFont f = QApplication::font();
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The thumbnail's place in a row, relative to the row's top left corner.
QRectF ThumbRect() {
    return {5.5, 4.5, LibraryArt::cThumbW - 1.0, LibraryArt::cThumbH - 1.0};
}

// The thumbnail as a row shows it: the picture in its rounded frame and the frame's outline.
void DrawThumb(QPainter* p, const QRectF& thumb, const QPixmap& picture) {
    QPainterPath path;
    path.addRoundedRect(thumb, 10, 10);
    p->save();
    p->setClipPath(path);
    p->drawPixmap(thumb, picture, QRectF(0, 0, picture.width(), picture.height()));
    p->restore();
    p->setPen(QPen(cOutline, 1));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
}

// The whole-pixel corner a cached thumbnail is drawn from, and the room around the thumbnail
// its outline's outer half needs.
constexpr QPoint cThumbOrigin(4, 3);
constexpr int cThumbRoom = 3;

// True when the painter maps whole logical pixels to whole device pixels, scaling alike both
// ways and without turning or shearing, so that a picture drawn once lines up with what
// painting in place would give.
bool AlignsToPixels(const QPainter* p, const QPoint& logical) {
    const QTransform& t = p->deviceTransform();
    if (t.type() > QTransform::TxScale || !qFuzzyCompare(t.m11(), t.m22()))
        return false;
    const QPointF device = t.map(QPointF(logical));
    return qFuzzyCompare(device.x(), std::round(device.x())) &&
           qFuzzyCompare(device.y(), std::round(device.y()));
}
// The highlight's corners and their outline lie within this distance of the row's ends.
constexpr int cBoxEnd = 16;

void DrawSelectedBox(QPainter& p, const QRectF& row) {
    p.setPen(QPen(QColor(242, 184, 41, 120), 1));
    p.setBrush(QColor(242, 184, 41, 34));
    p.drawRoundedRect(row.adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
}

void DrawHoveredBox(QPainter& p, const QRectF& row) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 12));
    p.drawRoundedRect(row.adjusted(1.5, 1.5, -1.5, -1.5), 12, 12);
}
} // namespace

// The fonts are built once instead of for each painted row; a later change of the application font
// does not reach them.
TStationDelegate::TStationDelegate(QObject* parent)
    : QStyledItemDelegate(parent), FTitleFont(FontPx(14, true)), FSubFont(FontPx(12, false)),
      FInfoFont(FontPx(11, false)) {}

QSize TStationDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width() > 0 ? option.rect.width() : 300, cRowHeight};
}

void TStationDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const QRect r = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    PaintBackground(p, r, selected, hovered);
    PaintThumb(p, r, index);
    // A selected row gives up cGripWidth on the right, so its texts are shortened before they
    // reach the grip.
    PaintTexts(p, selected ? r.adjusted(0, 0, -cGripWidth, 0) : r, index);
    if (selected)
        PaintDragGrip(p, r);
    p->restore();
}

// A highlight spans the row's whole width, and a resize repaints it at every step: it is laid
// out from a piece drawn once.
void TStationDelegate::PaintBox(QPainter* p, const QRect& r, bool selected) const {
    TStretchedPiece& piece = selected ? FSelectedBox : FHoveredBox;
    const auto draw = selected ? DrawSelectedBox : DrawHoveredBox;
    const qreal dpr = p->deviceTransform().m11();
    if (!AlignsToPixels(p, r.topLeft()) || !TStretchedPiece::Fits(r.width(), cBoxEnd, dpr)) {
        draw(*p, r);
        return;
    }
    piece.Paint(*p, r, cBoxEnd, dpr, draw);
}

void TStationDelegate::PaintBackground(QPainter* p, const QRect& r, bool selected,
                                       bool hovered) const {
    if (selected || hovered)
        PaintBox(p, r, selected);
    // A hairline between rows keeps long lists readable: the row's last pixel line, filled
    // rather than stroked (the same pixels as a one-pixel line with square caps, without the
    // stroker's cost on every row of every repaint).
    if (!selected) {
        const qreal left = r.left() + cTextLeft - 0.5;
        p->fillRect(QRectF(left, r.bottom(), r.right() - 8 + 0.5 - left, 1),
                    QColor(255, 255, 255, 14));
    }
}

// Clipping a picture to a rounded path costs a coverage mask on every row of every paint,
// and a resize repaints every visible row: each picture is rounded and outlined once per
// screen scale and then copied.
QPixmap TStationDelegate::RoundedThumb(const QPixmap& picture, qreal dpr) const {
    const QString key = QStringLiteral("%1@%2").arg(picture.cacheKey()).arg(dpr);
    if (const QPixmap* cached = FThumbs.object(key))
        return *cached;
    const QSizeF logical(LibraryArt::cThumbW + cThumbRoom, LibraryArt::cThumbH + cThumbRoom);
    QPixmap rounded((logical * dpr).toSize());
    rounded.setDevicePixelRatio(dpr);
    rounded.fill(Qt::transparent);
    {
        QPainter p(&rounded);
        p.setRenderHint(QPainter::Antialiasing, true);
        DrawThumb(&p, ThumbRect().translated(-QPointF(cThumbOrigin)), picture);
    }
    FThumbs.insert(key, new QPixmap(rounded));
    return rounded;
}

void TStationDelegate::PaintThumb(QPainter* p, const QRect& r, const QModelIndex& index) const {
    QPixmap pm = index.data(TStationListModel::ThumbRole).value<QPixmap>();
    if (pm.isNull())
        pm = LibraryArt::DefaultStationPicture();
    const QPoint origin = r.topLeft() + cThumbOrigin;
    const qreal dpr = p->deviceTransform().m11();
    if (!AlignsToPixels(p, origin)) {
        DrawThumb(p, ThumbRect().translated(r.topLeft()), pm);
        return;
    }
    p->drawPixmap(origin, RoundedThumb(pm, dpr));
}

void TStationDelegate::PaintTexts(QPainter* p, const QRect& r, const QModelIndex& index) const {
    const int left = r.left() + cTextLeft;
    // The minimum of 10 keeps the width positive when the row is narrower than the picture and
    // margins.
    const int width = qMax(10, r.right() - 10 - left);
    const auto line = [&](const QFont& font, const QColor& colour, int top, int height,
                          const QString& text) {
        p->setFont(font);
        p->setPen(colour);
        const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
        p->drawText(QRect(left, r.top() + top, width, height),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    };
    // The lines cover 4 to 23, 22 to 38 and 37 to 52 of the row's 56 units, so a larger font needs
    // new offsets as well.
    line(FTitleFont, cTitle, 4, 19, index.data(Qt::DisplayRole).toString());
    line(FSubFont, cSub, 22, 16, index.data(TStationListModel::CountryRole).toString());
    line(FInfoFont, cInfo, 37, 15, index.data(TStationListModel::TagsRole).toString());
}

// Draws three strokes 5 apart around the middle. In a row from 0 to 299 across and 0 to 55 down
// they run from 274 to 290, at heights 22, 27 and 32.
void TStationDelegate::PaintDragGrip(QPainter* p, const QRect& r) const {
    const qreal x = r.right() - cGripWidth + 9;
    const qreal cy = r.center().y();
    p->setPen(QPen(cAccent, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i)
        p->drawLine(QPointF(x, cy + i * 5), QPointF(x + 16, cy + i * 5));
}
