/*
 * Paints a song row straight from the values the model returns under its roles. paint narrows the
 * row from both ends: margin and cover set the left edge, the reserve and the wider of year and
 * time set the right, and title and station share what remains, elided where too long. The cover's
 * size and the two text lines are matched to the fixed row height.
 */
#include "ui/frames/songs/TSongItemDelegate.h"

#include "ui/frames/songs/TSongListModel.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMargin = 8;
const QRect kCoverRect(5, 4, 66, 48);
const QColor kCoverOutline(0xFF696969); // DimGray

QString Elided(const QFontMetrics& fm, const QString& text, int width) {
    return fm.elidedText(text, Qt::ElideRight, width);
}
} // namespace

TSongItemDelegate::TSongItemDelegate(TSongListKind kind, int rightReserve, QObject* parent)
    : QStyledItemDelegate(parent), FKind(kind), FRightReserve(rightReserve) {}

QSize TSongItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

void TSongItemDelegate::PaintCover(QPainter* painter, const QRect& row,
                                   const QModelIndex& index) const {
    const QImage cover = index.data(TSongListModel::CoverRole).value<QImage>();
    const QRectF target = kCoverRect.translated(row.topLeft());
    QPainterPath clip;
    clip.addRoundedRect(target, 10, 10);
    painter->save();
    painter->setClipPath(clip);
    if (!cover.isNull())
        painter->drawImage(target, cover);
    // The clip must end before the outline is drawn, or it would cut off the line's outer half. A
    // row without a picture still gets its outline.
    painter->restore();
    painter->setPen(kCoverOutline);
    painter->drawPath(clip);
}

void TSongItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    const QPalette& pal = option.palette;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(row, pal.highlight());
    int left = row.left() + kMargin;
    if (FKind == TSongListKind::Favourites) {
        PaintCover(painter, row, index);
        // QRect::right() is 5 + 66 - 1 = 70, so the text starts 78 pixels from the row's left
        // edge.
        left = row.left() + kCoverRect.right() + kMargin;
    }
    const QString year = index.data(TSongListModel::YearRole).toString();
    const QString played = index.data(TSongListModel::PlayedRole).toString();
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics fm(option.font);
    const int rightText = std::max(fm.horizontalAdvance(year), fm.horizontalAdvance(played));
    // In a history row from 0 to 399 with a reserve of 70, textRight is 321; with year and time 60
    // wide, the title gets 321 - 60 - 8 - 8 = 245.
    const int textRight = row.right() - FRightReserve - kMargin;
    const int width = textRight - rightText - kMargin - left;
    const int half = row.height() / 2;
    const QRect top(left, row.top() + 4, width, half - 4);
    const QRect bottom(left, row.top() + half, width, half - 4);
    painter->setPen(pal.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                    : QPalette::Text));
    painter->setFont(bold);
    // Measured with the bold font it is drawn in; the plain font's widths would not fit.
    painter->drawText(top, Qt::AlignLeft | Qt::AlignVCenter,
                      Elided(QFontMetrics(bold), index.data().toString(), width));
    painter->setFont(option.font);
    painter->drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter,
                      Elided(fm, index.data(TSongListModel::StationRole).toString(), width));
    const QRect rightTop(textRight - rightText, top.top(), rightText, top.height());
    painter->drawText(rightTop, Qt::AlignRight | Qt::AlignVCenter, year);
    // Moves down by 28 - 4 = 24 pixels, onto the station's line.
    painter->drawText(rightTop.translated(0, half - 4), Qt::AlignRight | Qt::AlignVCenter, played);
    painter->restore();
}
