#pragma once

#include "ui/widgets/StretchedPiece.h"

#include <QCache>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

// Paints one station row: the rounded thumbnail, the title, country and tags lines and, on
// the selected row, the drag grip. Rows are 56 units high.
class TStationDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cRowHeight = 56;

    explicit TStationDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintBox(QPainter* p, const QRect& r, bool selected) const;
    void PaintBackground(QPainter* p, const QRect& r, bool selected, bool hovered) const;
    void PaintThumb(QPainter* p, const QRect& r, const QModelIndex& index) const;
    void PaintTexts(QPainter* p, const QRect& r, const QModelIndex& index) const;
    void PaintDragGrip(QPainter* p, const QRect& r) const;
    QPixmap RoundedThumb(const QPixmap& picture, qreal dpr) const;

    QFont FTitleFont;
    QFont FSubFont;
    QFont FInfoFont;
    // Rounded thumbnails by picture and scale; a few screens' worth of rows.
    mutable QCache<QString, QPixmap> FThumbs{160};
    mutable TStretchedPiece FSelectedBox;
    mutable TStretchedPiece FHoveredBox;
};
