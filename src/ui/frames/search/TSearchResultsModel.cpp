/*
 * Keeps the rows a directory search delivers and serves them, with their pictures, to the view.
 * Start replaces the running search, whose RowsListed signal leads to Append; fetchMore asks the
 * same search for its next page. FRows and FStates are parallel, indexed by row number, and have
 * to change length together. Painting drives the pictures: Picture tries the folders, then notes
 * the row in FAsked and emits ThumbnailsWanted, and SetThumbnail stores the answer in the shared
 * cache and has the waiting rows painted again.
 */
#include "ui/frames/search/TSearchResultsModel.h"

#include "core/library/TStationListModel.h"
#include "core/thumbs/StationPictureCache.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The shared cache also holds pictures under file paths; the prefix keeps the entries made from a
// bare UUID apart from those.
const QString kPictureKey = QStringLiteral("search-result:");

// The library's and the result list's pictures share one bounded memory.
TStationPictureCache& Pictures() {
    return TStationPictureCache::Shared();
}
} // namespace

TSearchResultsModel::~TSearchResultsModel() {
    // The cache is shared and outlives the model, so downloaded pictures would stay in it if they
    // were not removed here.
    DropPictures();
}

int TSearchResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

QVariant TSearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const TResultRow& r = FRows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.Title;
    case Qt::AccessibleDescriptionRole:
        return QStringList{r.Country, r.Tags}.join(QStringLiteral(", "));
    case Qt::ToolTipRole:
    case TStationListModel::URLStreamRole:
        return r.URLStream();
    case TStationListModel::UUIDRole:
        return r.UUID();
    case TStationListModel::CountryRole:
        return r.Country;
    case TStationListModel::TagsRole:
        return r.Tags;
    case TStationListModel::URLHomepageRole:
        return r.Homepage();
    case TStationListModel::ThumbRole:
        // More than a plain read: the first request for a row may load a file or ask for a
        // download, which is why FStates and FAsked are mutable.
        return Picture(index.row());
    case TStationListModel::HiddenRole:
        return r.Hidden;
    default:
        return {};
    }
}

Qt::ItemFlags TSearchResultsModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// With 50 rows the trigger is 35: fetchMore stores it, and while the count stays at 50 the answer
// is no. At 100 rows it is 85 and another page may load. The start value -1 equals no trigger,
// since the smallest count allowed, 15, gives 0.
bool TSearchResultsModel::canFetchMore(const QModelIndex& parent) const {
    const int count = int(FRows.size());
    // Fewer rows than the distance load nothing more, and one trigger row loads once.
    return !parent.isValid() && FSearch && !FSearch->Loading() && FSearch->HasMore() &&
           count >= cTriggerDistance && count - cTriggerDistance != FLastTrigger;
}

void TSearchResultsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    FLastTrigger = int(FRows.size()) - cTriggerDistance;
    FSearch->LoadMore();
}

void TSearchResultsModel::Start(TDirectoryService* service, const TSearchRequest& request,
                                const TBanList& bans, const TPictureFolders& pictures) {
    Clear();
    FFolders = pictures;
    FSearch = new TStationSearch(service, request, bans, this);
    // Both signals are connected before the search starts, so that an answer given during Start is
    // not missed.
    connect(FSearch, &TStationSearch::RowsListed, this, &TSearchResultsModel::Append);
    connect(FSearch, &TStationSearch::LoadFinished, this, &TSearchResultsModel::LoadFinished);
    FSearch->Start();
}

void TSearchResultsModel::Stop() {
    if (FSearch)
        FSearch->Cancel();
}

void TSearchResultsModel::Clear() {
    // The old search goes with its page in flight; a late page finds nobody waiting for it.
    delete FSearch.data();
    // Has to come before the rows are emptied: the cache keys are made from their UUIDs.
    DropPictures();
    beginResetModel();
    FRows = {};
    FStates = {};
    // A picture that arrives after this finds no row waiting in SetThumbnail and is dropped.
    FAsked = {};
    FLastTrigger = -1;
    endResetModel();
}

void TSearchResultsModel::Append(const QVector<TResultRow>& rows, const QList<int>& hide) {
    if (!rows.isEmpty()) {
        const int first = int(FRows.size());
        // The announced range includes its last row: 20 rows added to 50 are rows 50 to 69.
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        FRows += rows;
        // The new rows start as None. They need their states before endInsertRows, after which the
        // view may ask for their pictures.
        FStates.resize(FRows.size());
        endInsertRows();
    }
    QList<int> hidden;
    // The numbers count over the whole list, so this runs after the insert and may name a row that
    // has just been added.
    for (int row : hide) {
        if (row < 0 || row >= FRows.size())
            continue;
        // Marked rather than removed, because FStates and FAsked go by row number and a removal
        // would shift the rows behind it.
        FRows[row].Hidden = true;
        hidden << row;
        Q_EMIT dataChanged(index(row), index(row), {TStationListModel::HiddenRole});
    }
    if (!hidden.isEmpty())
        Q_EMIT RowsHidden(hidden);
}

QString TSearchResultsModel::CacheKey(int row) const {
    return kPictureKey + FRows.at(row).UUID();
}

// A row without a picture of its own shows the default one: null here.
QPixmap TSearchResultsModel::Picture(int row) const {
    QPixmap pm;
    TRowState& state = FStates[row];
    switch (state.Picture) {
    case EPicture::Waiting:
        return pm;
    case EPicture::Landed:
        // Let go by the cache meanwhile: the picture folder still has it.
        pm = Pictures().Request(CacheKey(row), TStationListModel::PictureSize());
        // A picture read from a folder is cached under its path, not under CacheKey, so
        // LoadPictureFile is the way back to it. If that fails too, the row returns to the default
        // picture.
        if (pm.isNull() && !LoadPictureFile(row, &pm))
            state.Picture = EPicture::Waiting;
        return pm;
    case EPicture::None:
        break;
    }
    // Set before the outcome is known, so that repaints return at once and a row asks for its
    // download once. LoadPictureFile turns it into Landed when it finds a file.
    state.Picture = EPicture::Waiting;
    const QString favicon = FRows.at(row).Favicon();
    const QString uuid = FRows.at(row).UUID();
    if (favicon.isEmpty() || uuid.isEmpty() || LoadPictureFile(row, &pm))
        return pm;
    // Noted before the signal, so that an answer given at once finds the row. Several rows of one
    // station share the entry.
    FAsked[uuid].append(row);
    Q_EMIT const_cast<TSearchResultsModel*>(this)->ThumbnailsWanted(
        {uuid + QLatin1Char(':') + favicon});
    return pm;
}

// The station's picture from the library's cache, else from the search cache.
bool TSearchResultsModel::LoadPictureFile(int row, QPixmap* picture) const {
    const QString file = FRows.at(row).UUID() + QStringLiteral(".jpg");
    for (const QString& folder : {FFolders.Library, FFolders.Search}) {
        // Without a UUID the file name would be a bare ".jpg", the same for each such station.
        if (folder.isEmpty() || FRows.at(row).UUID().isEmpty())
            continue;
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // Decoded at the drawn size, kept under the file's name (an unreadable file is logged
        // and deleted there, so the next load asks for the picture again).
        const QPixmap shown = Pictures().Request(path, TStationListModel::PictureSize());
        if (shown.isNull())
            continue;
        *picture = shown;
        FStates[row].Picture = EPicture::Landed;
        return true;
    }
    return false;
}

void TSearchResultsModel::SetThumbnail(const QString& uuid, const QImage& picture) {
    // Taken out even when the picture is null: after a failed download the rows stay Waiting and
    // show the default picture.
    const QList<int> rows = FAsked.take(uuid);
    if (picture.isNull() || rows.isEmpty())
        return;
    Pictures().Put(kPictureKey + uuid, picture, TStationListModel::PictureSize());
    for (int row : rows) {
        FStates[row].Picture = EPicture::Landed;
        Q_EMIT dataChanged(index(row), index(row), {TStationListModel::ThumbRole});
    }
}

void TSearchResultsModel::DropPictures() {
    for (int row = 0; row < FStates.size(); ++row)
        if (FStates.at(row).Picture == EPicture::Landed)
            Pictures().Remove(CacheKey(row));
}
