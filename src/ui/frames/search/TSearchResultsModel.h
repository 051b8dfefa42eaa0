#pragma once

#include "core/directory/StationSearch.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QVector>

// The rows of the result list and the search that fills them. Each row holds its station's
// data only; pictures are asked for when a row is first painted and kept in the station lists'
// bounded TStationPictureCache, read again from the picture folders when it let them go. A view
// asks for the next page through canFetchMore/fetchMore: once the row 15 from the end has come
// into view, at most once for that row. Clearing the rows (a new search, leaving the list) frees
// them and their pictures.
class TSearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int cTriggerDistance = 15; // this far from the end loads the next page

    struct TPictureFolders {
        QString Library; // the library's cache, looked into first
        QString Search;  // the result list's own cache, where downloads land
    };

    using QAbstractListModel::QAbstractListModel;
    ~TSearchResultsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Empties the list and starts that search; service may be null (nothing is asked).
    void Start(TDirectoryService* service, const TSearchRequest& request, const TBanList& bans,
               const TPictureFolders& pictures);
    // Ends the load in flight; the rows stay.
    void Stop();
    // Ends the search and lets go of its rows and pictures.
    void Clear();
    bool Loading() const { return FSearch && FSearch->Loading(); }
    TStationSearch* Search() const { return FSearch; }
    const TResultRow& Item(int row) const { return FRows.at(row); }
    // A downloaded picture for the rows of that station.
    void SetThumbnail(const QString& uuid, const QImage& picture);

Q_SIGNALS:
    // Pictures for rows being painted ("UUID:address"); they come back through SetThumbnail.
    void ThumbnailsWanted(const QStringList& requests);
    // Listed rows that a better-described row of the same station replaced.
    void RowsHidden(const QList<int>& rows);
    void LoadFinished(bool failed);

private:
    // None: not painted yet; Waiting: the default picture (downloading, or nothing to show).
    enum class EPicture : quint8 { None, Waiting, Landed };
    struct TRowState {
        EPicture Picture = EPicture::None;
    };

    void Append(const QVector<TResultRow>& rows, const QList<int>& hide);
    QPixmap Picture(int row) const;
    bool LoadPictureFile(int row, QPixmap* picture) const;
    QString CacheKey(int row) const;
    void DropPictures();

    QVector<TResultRow> FRows;
    mutable QVector<TRowState> FStates;
    // Rows whose picture is being downloaded, by station UUID.
    mutable QHash<QString, QList<int>> FAsked;
    TPictureFolders FFolders;
    QPointer<TStationSearch> FSearch;
    int FLastTrigger = -1;
};
