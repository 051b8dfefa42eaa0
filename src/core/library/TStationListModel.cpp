/*
 * Serves station rows to the view, either as a fixed list or page by page from a source, and looks
 * their pictures up in a cache by key. SetSource reads the first page at once; Fetch then appends
 * further pages until a short one clears FMore. Hidden rows stay in FRows although the source no
 * longer holds them, so FHiddenCount corrects the offset of each further page. Changes are
 * announced through Qt's begin and end calls or dataChanged, which keep the view's indexes valid.
 */
#include "core/library/TStationListModel.h"

#include "core/thumbs/StationPictureCache.h"

#include <QGuiApplication>
#include <QPixmap>
#include <cmath>
#include <utility>

TStationListModel::TStationListModel(QObject* parent)
    : QAbstractListModel(parent), FPictures(&TStationPictureCache::Shared()) {}

int TStationListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a station row, and rows of a flat list have no children.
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
        return Thumb(r);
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
    // FMore has to go together with the source, as Fetch calls FSource without checking it.
    FSource = nullptr;
    FMore = false;
    FHiddenCount = 0;
    endResetModel();
}

void TStationListModel::SetSource(TSource source) {
    beginResetModel();
    FSource = std::move(source);
    FHiddenCount = 0;
    FRows = FSource ? FSource(0, cPageRows) : QVector<TStationItem>();
    // A full page only suggests that more follows: with exactly 200 stations the next Fetch gets
    // nothing and clears FMore.
    FMore = FSource && FRows.size() >= cPageRows;
    endResetModel();
}

bool TStationListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && FMore;
}

void TStationListModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        Fetch(cPageRows);
}

void TStationListModel::FetchAll() {
    // Reads 1600 rows at a time: with 200 of 2000 read, the first round brings 1600, the second
    // 200, and that short page ends the loop.
    while (FMore)
        Fetch(cPageRows * 8);
}

void TStationListModel::Fetch(int count) {
    // With 200 rows of which 3 are hidden, the source has 197 of them left, so the next unread one
    // is at offset 197, not 200.
    const QVector<TStationItem> rows = FSource(int(FRows.size()) - FHiddenCount, count);
    // Set before the early return, so an empty page ends the fetching too.
    FMore = rows.size() >= count;
    if (rows.isEmpty())
        return;
    const int first = int(FRows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    FRows += rows;
    endInsertRows();
    Q_EMIT RowsFetched(first, int(FRows.size()) - 1);
}

void TStationListModel::Exchange(int row, int other) {
    if (row == other || row < 0 || other < 0 || row >= FRows.size() || other >= FRows.size())
        return;
    const int upper = qMin(row, other);
    // Moving the upper row below the lower one exchanges two neighbours; for rows further
    // apart the two are swapped in place.
    if (qAbs(row - other) == 1) {
        // Qt counts the destination before the move: putting row 4 below row 5 means destination
        // 6. With upper + 1 the row would stay in place, which Qt refuses.
        beginMoveRows({}, upper, upper, {}, upper + 2);
        FRows.swapItemsAt(row, other);
        endMoveRows();
        return;
    }
    // Unlike the move above, a selection stays at its row number here and does not follow the
    // station.
    FRows.swapItemsAt(row, other);
    Q_EMIT dataChanged(index(qMin(row, other)), index(qMax(row, other)));
}

void TStationListModel::RemoveAt(int row) {
    if (row < 0 || row >= FRows.size())
        return;
    beginRemoveRows({}, row, row);
    // Read before the row is gone. Removing a hidden row lowers both the size and this count, so
    // the next offset stays the same.
    FHiddenCount -= FRows.at(row).Hidden ? 1 : 0;
    FRows.removeAt(row);
    endRemoveRows();
}

void TStationListModel::SetHidden(int row, bool hidden) {
    if (row < 0 || row >= FRows.size())
        return;
    // Counted only when the flag really changes; hiding a row twice would otherwise shift the next
    // page by one.
    if (FRows.at(row).Hidden != hidden)
        FHiddenCount += hidden ? 1 : -1;
    FRows[row].Hidden = hidden;
    Q_EMIT dataChanged(index(row), index(row), {HiddenRole});
}

bool TStationListModel::SetThumb(const QString& uuid, const QImage& picture) {
    bool any = false;
    for (int i = 0; i < FRows.size(); ++i) {
        if (FRows[i].UUID != uuid)
            continue;
        // Stored once, at the first match, while every row with this UUID is repainted.
        if (!any)
            FPictures->Put(PictureKey(FRows[i]), picture, PictureSize());
        Q_EMIT dataChanged(index(i), index(i), {ThumbRole});
        any = true;
    }
    return any;
}

QSize TStationListModel::PictureSize() {
    // Rounded up to whole pixels: a ratio of 1.25 gives 83 by 60. Without a GUI application the
    // ratio is 1.
    const qreal ratio = qGuiApp ? qMax<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
    return {int(std::ceil(cPictureWidth * ratio)), int(std::ceil(cPictureHeight * ratio))};
}

QString TStationListModel::PictureKey(const TStationItem& row) const {
    // SetThumb stores and Thumb requests under this same key. The prefix keeps pictures without a
    // file apart from file paths.
    return row.ThumbFile.isEmpty() ? QStringLiteral("station:") + row.UUID : row.ThumbFile;
}

// Null when the row has no picture yet: the delegate then draws the default one. The kept
// picture itself, at the drawn size in device pixels (rows draw it by its pixels): marking
// its scale would copy it on every paint and give each copy a new identity, and the
// delegate keeps its rounded thumbnails by that identity.
QVariant TStationListModel::Thumb(const TStationItem& row) const {
    return FPictures->Request(PictureKey(row), PictureSize());
}

// Meant for lists without a source: appended rows would count in the offset Fetch computes.
void TStationListModel::AppendRows(const QVector<TStationItem>& rows) {
    if (rows.isEmpty())
        return;
    const int first = int(FRows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    FRows += rows;
    endInsertRows();
}
