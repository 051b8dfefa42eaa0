#pragma once

#include <QAbstractListModel>
#include <QPixmap>
#include <QString>
#include <QVector>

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
    QPixmap Thumb;       // 66 x 48 picture, already scaled; null = the default picture
    QString ThumbFile;   // cached picture, decoded when the row is first painted
    bool Hidden = false; // moved to another category; shown again by the next load
};

// The station list's rows. Thousands of rows cost one vector and no widgets.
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

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetRows(QVector<TStationItem> rows);
    void Clear() { SetRows({}); }
    // Appends at the end (a further page of a result list).
    void AppendRows(const QVector<TStationItem>& rows);
    const TStationItem& Item(int row) const { return FRows.at(row); }
    const QVector<TStationItem>& Rows() const { return FRows; }
    // Exchanges two neighbouring rows (a move up or down).
    void Exchange(int row, int other);
    void RemoveAt(int row);
    void SetHidden(int row, bool hidden);
    // Puts a downloaded picture into every row of that station; false when none shows it.
    bool SetThumb(const QString& uuid, const QPixmap& thumb);

private:
    const QPixmap& Thumb(int row) const;

    // Cached pictures are decoded on first paint, so a long list loads without decoding
    // pictures nobody scrolls to.
    mutable QVector<TStationItem> FRows;
};
