/*
 * Feeds a flat list of songs to Qt views: data() turns a stored item into whatever a role asks
 * for, and each change to the list is bracketed by Qt's begin and end calls so that attached views
 * stay in step.
 */
#include "ui/frames/songs/TSongListModel.h"

#include "core/util/StationNames.h"
#include "ui/widgets/TCoverView.h"

#include <QLocale>

int TSongListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a song row, and those have no children.
    return parent.isValid() ? 0 : int(FItems.size());
}

QVariant TSongListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FItems.size())
        return {};
    const TSongItem& item = FItems.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return VyrUtil::UndoDoubleAmp(item.Title); // stored in display form, shown with one "&"
    case Qt::ToolTipRole:                          // the row elides both lines when they are long
        return VyrUtil::UndoDoubleAmp(item.Title) + u'\n' + VyrUtil::PlainStationName(item.Station);
    case StationRole:
        return VyrUtil::PlainStationName(item.Station);
    case YearRole:
        return item.Year;
    case PlayedRole:
        // A song with no valid play time gives an empty string, not a formatted invalid date.
        return item.Played.isValid()
                   ? QLocale().toString(item.Played.toLocalTime(), QLocale::ShortFormat)
                   : QString();
    case CoverRole:
        return item.Cover.isNull() ? TCoverView::DefaultCover() : item.Cover;
    case IdRole:
        return item.Id;
    default:
        return {};
    }
}

void TSongListModel::SetItems(QList<TSongItem> items) {
    beginResetModel();
    FItems = std::move(items);
    endResetModel();
}

int TSongListModel::RowOf(qint64 id) const {
    // A linear scan; if an id occurs twice, the first row wins.
    for (int row = 0; row < FItems.size(); ++row)
        if (FItems.at(row).Id == id)
            return row;
    return -1;
}

void TSongListModel::RemoveRow(int row) {
    if (row < 0 || row >= FItems.size())
        return;
    // Qt wants this call before the list changes; first and last are inclusive, so row, row means
    // one row.
    beginRemoveRows({}, row, row);
    FItems.removeAt(row);
    endRemoveRows();
}
