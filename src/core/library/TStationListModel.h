#pragma once

#include <QAbstractListModel>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class QImage;
class TStationPictureCache;

// One row of the station list as the listener sees it. Names are kept as stored: the delegate
// paints them itself, so an "&" needs no doubling here.
struct TStationItem {
    qint64 Id = 0;       // ID_STATION
    QString UUID;        // hint
    QString Title;       // station name, cleaned for display
    QString Country;     // trimmed
    QString Tags;        // title-cased
    QString URLStream;   // detail text
    QString URLHomepage; // text
    QString Picture;     // the picture's web address, empty when it has none
    // The picture's file in a disk cache, also its key in the picture cache; it may not exist
    // yet. Empty: a picture that arrives is kept in memory only.
    QString ThumbFile;
    bool Hidden = false; // moved to another category; shown again by the next load
};

// The station list's rows. Thousands of rows cost one vector and no widgets; pictures live in a
// bounded TStationPictureCache, never in the rows. With a source the rows come page by page as
// the view scrolls towards the end (canFetchMore/fetchMore).
class TStationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum ERole {
        IdRole = Qt::UserRole + 1,
        UUIDRole,
        CountryRole,
        TagsRole,
        URLStreamRole,
        URLHomepageRole,
        ThumbRole,
        HiddenRole,
    };

    // The rows from `offset` on (counting the rows the source still holds), at most `count`.
    using TSource = std::function<QVector<TStationItem>(int offset, int count)>;
    static constexpr int cPageRows = 200;
    // A row's picture as drawn, in logical pixels.
    static constexpr int cPictureWidth = 66;
    static constexpr int cPictureHeight = 48;

    explicit TStationListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetRows(QVector<TStationItem> rows);
    // The first page from `source`; further pages follow as they are needed.
    void SetSource(TSource source);
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Every row the source still holds (a change that needs the whole list).
    void FetchAll();
    void Clear() { SetRows({}); }
    // Appends at the end (a further page of a result list).
    void AppendRows(const QVector<TStationItem>& rows);
    const TStationItem& Item(int row) const { return FRows.at(row); }
    const QVector<TStationItem>& Rows() const { return FRows; }
    // Exchanges two neighbouring rows (a move up or down).
    void Exchange(int row, int other);
    void RemoveAt(int row);
    void SetHidden(int row, bool hidden);
    // Hands a downloaded picture to the cache for every row of that station; false when none
    // shows it.
    bool SetThumb(const QString& uuid, const QImage& picture);
    void SetPictureCache(TStationPictureCache* cache) { FPictures = cache; }
    // The size a row's picture is drawn at, in device pixels.
    static QSize PictureSize();

Q_SIGNALS:
    // Rows that arrived from the source after the first page.
    void RowsFetched(int first, int last);

private:
    QVariant Thumb(const TStationItem& row) const;
    QString PictureKey(const TStationItem& row) const;
    void Fetch(int count);

    QVector<TStationItem> FRows;
    TSource FSource;
    bool FMore = false;
    int FHiddenCount = 0; // hidden rows are gone from the source's count
    TStationPictureCache* FPictures;
};
