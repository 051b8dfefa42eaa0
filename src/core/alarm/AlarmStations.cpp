/*
 * Builds the alarm's station choices by walking category id 0 first and then the stored categories
 * in their list order, leaving out stations whose stream address is empty.
 */
#include "core/alarm/AlarmStations.h"

#include "core/store/StoreLibrary.h"

QList<TAlarmStationChoice> AlarmStationChoices(TDMUser* db) {
    QList<TAlarmStationChoice> stations;
    if (!db)
        return stations;
    QList<qint64> categories{0};
    for (const Store::CategoryRow& category : Store::Categories::ByListPos(*db))
        categories.append(category.id);
    for (qint64 category : categories)
        for (const Store::StationRow& row : Store::Stations::ByCategory(*db, category))
            if (!row.urlStream.isEmpty())
                stations.append({row.name, row.uuid, row.urlStream});
    return stations;
}
