#pragma once

#include "core/nowplaying/SongItem.h"

#include <QAbstractListModel>

// The rows of one song list; the view paints them through TSongItemDelegate.
class TSongListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { StationRole = Qt::UserRole + 1, YearRole, PlayedRole, CoverRole, IdRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void SetItems(QList<TSongItem> items);
    const TSongItem& Item(int row) const { return FItems.at(row); }
    // The row of the song with this id, or -1.
    int RowOf(qint64 id) const;
    void RemoveRow(int row);

private:
    QList<TSongItem> FItems;
};
