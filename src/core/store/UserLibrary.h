#pragma once

#include "core/store/StoreRows.h"

#include <QList>
#include <QString>
#include <optional>

class TDMUser;

// The listener's categories and stations and the directory's lists kept in User.sdb, as the
// screens show and change them. The screens hold no query of their own: every read and write
// of the library they make goes through here. A light handle over the open database; make one
// where it is needed (any thread the database may be used on).
class TUserLibrary {
public:
    using Category = Store::CategoryRow;
    using Station = Store::StationRow;
    using Country = Store::CountryRow;
    using Language = Store::LanguageRow;

    explicit TUserLibrary(TDMUser& db) : FDb(db) {}

    // In the order of the category bar.
    QList<Category> Categories() const;
    // A new category at `listPos`; `custom` when the listener named it in the editor.
    std::optional<qint64> AddCategory(const QString& name, qint64 listPos, bool custom) const;
    bool RenameCategory(qint64 id, const QString& name) const;
    // Numbers the categories 10, 20, 30... in the given order.
    bool StoreCategoryOrder(const QList<qint64>& idsInOrder) const;
    // The category with all its stations: both go or neither.
    bool DeleteCategory(qint64 id) const;

    bool CategoryHolds(qint64 categoryId, const QString& stationUuid) const;
    std::optional<qint64> AddStation(const Station& station) const;

    // True while the directory's countries were never stored.
    bool CountriesMissing() const;
    // Sorted by station count (most first) or by name.
    QList<Country> Countries(bool byStations) const;
    QList<Language> Languages(bool byStations) const;

private:
    TDMUser& FDb;
};
