/*
 * Passes each call on to the store functions for categories, stations, countries and languages,
 * together with the TDMUser reference it was made with. It keeps no rows and reports results as
 * the store gives them, so the TDMUser must outlive the handle. The methods are const because they
 * change the database, not the handle.
 */
#include "core/store/UserLibrary.h"

#include "core/store/StoreLibrary.h"
#include "core/store/StoreLists.h"

QList<TUserLibrary::Category> TUserLibrary::Categories() const {
    return Store::Categories::ByListPos(FDb);
}

std::optional<qint64> TUserLibrary::AddCategory(const QString& name, qint64 listPos,
                                                bool custom) const {
    return Store::Categories::Insert(FDb, name, listPos, custom);
}

bool TUserLibrary::RenameCategory(qint64 id, const QString& name) const {
    return Store::Categories::Rename(FDb, id, name);
}

bool TUserLibrary::StoreCategoryOrder(const QList<qint64>& idsInOrder) const {
    return Store::Categories::UpdatePositions(FDb, idsInOrder);
}

bool TUserLibrary::DeleteCategory(qint64 id) const {
    return Store::Categories::DeleteWithStations(FDb, id);
}

bool TUserLibrary::CategoryHolds(qint64 categoryId, const QString& stationUuid) const {
    // The store function takes the UUID first and the category second, the reverse of this
    // method's order.
    return Store::Stations::ExistsInCategory(FDb, stationUuid, categoryId);
}

std::optional<qint64> TUserLibrary::AddStation(const Station& station) const {
    return Store::Stations::Insert(FDb, station);
}

bool TUserLibrary::CountriesMissing() const {
    return Store::Countries::NeedUpdate(FDb);
}

QList<TUserLibrary::Country> TUserLibrary::Countries(bool byStations) const {
    // The flag becomes the store's own Order value, so the sorting is done there and the list is
    // returned as it comes.
    return Store::Countries::List(FDb, byStations ? Store::Countries::Order::ByStations
                                                  : Store::Countries::Order::ByName);
}

QList<TUserLibrary::Language> TUserLibrary::Languages(bool byStations) const {
    return Store::Languages::List(FDb, byStations ? Store::Languages::Order::ByStations
                                                  : Store::Languages::Order::ByName);
}
