#pragma once

#include "core/nowplaying/SongItem.h"

#include <QStyledItemDelegate>

// Paints a song row: the favourite's cover (favourites), the title, the station below it, the
// year and, in the history, when it was heard. No widget per row.
class TSongItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // rightReserve: pixels at the right of each row that the text leaves free (the round
    // buttons float there).
    TSongItemDelegate(TSongListKind kind, int rightReserve = 0, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kRowHeight = 56;

private:
    void PaintCover(QPainter* painter, const QRect& row, const QModelIndex& index) const;

    TSongListKind FKind;
    int FRightReserve;
};
