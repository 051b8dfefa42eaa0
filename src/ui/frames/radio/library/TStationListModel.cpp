/*
 * Keeps the station rows in one vector and serves them to a view by role. The methods that change
 * rows announce it, either with a begin/end pair around the change or with dataChanged after it,
 * so an attached view stays in step. Pictures are the exception: asking for ThumbRole decodes a
 * row's cached file on the spot and stores the result in the row, without a signal, because the
 * asking view gets the picture as its answer.
 */
#include "ui/frames/radio/library/TStationListModel.h"

#include "core/log/VyrDebug.h"
#include "ui/frames/radio/library/LibraryArt.h"

#include <QFile>
#include <QImageReader>
#include <utility>

namespace {
const LogSender kSender{"TFrameRadio"};
}

int TStationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

QVariant TStationListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const TStationItem& r = FRows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return r.Title;
    case Qt::ToolTipRole:
        return r.URLStream;
    case IdRole:
        return r.Id;
    case UUIDRole:
        return r.UUID;
    case CountryRole:
        return r.Country;
    case TagsRole:
        return r.Tags;
    case URLStreamRole:
        return r.URLStream;
    case URLHomepageRole:
        return r.URLHomepage;
    case ThumbRole:
        return Thumb(index.row());
    case HiddenRole:
        return r.Hidden;
    default:
        return {};
    }
}

Qt::ItemFlags TStationListModel::flags(const QModelIndex& index) const {
    // Selectable, never dragged by the view itself: the list's own moves are explicit.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TStationListModel::SetRows(QVector<TStationItem> rows) {
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

void TStationListModel::Exchange(int row, int other) {
    if (row == other || row < 0 || other < 0 || row >= FRows.size() || other >= FRows.size())
        return;
    const int upper = qMin(row, other);
    // Moving the upper row below the lower one exchanges two neighbours; for rows further
    // apart the two are swapped in place.
    if (qAbs(row - other) == 1) {
        // Qt counts the target row before the move, so it is one past the lower neighbour.
        // Exchanging rows 3 and 4 moves row 3 in front of row 5; a target of 4 would mean no move
        // and be refused.
        beginMoveRows({}, upper, upper, {}, upper + 2);
        FRows.swapItemsAt(row, other);
        endMoveRows();
        return;
    }
    FRows.swapItemsAt(row, other);
    // The range also covers the unchanged rows in between, which costs a repaint but needs one
    // signal.
    Q_EMIT dataChanged(index(qMin(row, other)), index(qMax(row, other)));
}

void TStationListModel::RemoveAt(int row) {
    if (row < 0 || row >= FRows.size())
        return;
    beginRemoveRows({}, row, row);
    FRows.removeAt(row);
    endRemoveRows();
}

void TStationListModel::SetHidden(int row, bool hidden) {
    if (row < 0 || row >= FRows.size())
        return;
    FRows[row].Hidden = hidden;
    Q_EMIT dataChanged(index(row), index(row), {HiddenRole});
}

bool TStationListModel::SetThumb(const QString& uuid, const QPixmap& thumb) {
    bool any = false;
    for (int i = 0; i < FRows.size(); ++i) {
        // The search goes on after a match, since several rows can carry the same UUID.
        if (FRows[i].UUID != uuid)
            continue;
        FRows[i].Thumb = thumb;
        Q_EMIT dataChanged(index(i), index(i), {ThumbRole});
        any = true;
    }
    return any;
}

// A picture that cannot be read is deleted, so the next load asks for it again.
const QPixmap& TStationListModel::Thumb(int row) const {
    TStationItem& r = FRows[row];
    if (r.Thumb.isNull() && !r.ThumbFile.isEmpty()) {
        // The file name is taken out before decoding, so an unreadable picture is tried once and
        // not again on each paint.
        const QString file = std::exchange(r.ThumbFile, QString());
        QImageReader reader(file);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            LogValue(kSender, QStringLiteral("Bitmap loading failed "), file);
            QFile::remove(file);
        } else {
            r.Thumb = LibraryArt::ThumbFrom(picture);
        }
    }
    return r.Thumb;
}

void TStationListModel::AppendRows(const QVector<TStationItem>& rows) {
    // An empty page would give a last row before the first, which beginInsertRows does not accept.
    if (rows.isEmpty())
        return;
    const int first = int(FRows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    FRows += rows;
    endInsertRows();
}
