/*
 * Carries now-playing's store calls over to the history and favourites functions of the store
 * module, all on the one database FDb. Rows are copied field by field into the store's own types,
 * and the two adding calls also record why a write was refused.
 */
#include "core/nowplaying/StoreSongStore.h"

#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"

namespace nowplaying {

bool StoreSongStore::AddSongHistory(const SongHistoryRow& row) {
    return Store::History::Append(FDb, row.SongTitle, row.SongYear, row.StationUUID,
                                  row.StationName, &FLastFault);
}

int StoreSongStore::CountFavSongs(const QString& songTitle) {
    return int(Store::Favourites::CountTitle(FDb, songTitle));
}

qint64 StoreSongStore::AddFavSong(const FavSongRow& row) {
    Store::FavSongRow stored;
    stored.datePlay = row.DatePlay;
    stored.songTitle = row.SongTitle;
    stored.stationName = row.StationName;
    stored.stationUuid = row.StationUUID;
    stored.categoryName = row.CategoryName;
    stored.year = row.Year;
    // An insert without a new key becomes -1, the interface's sign for failure.
    return Store::Favourites::Insert(FDb, stored, &FLastFault).value_or(-1);
}

bool StoreSongStore::RenameStationSongs(const QString& stationUuid, const QString& stationName) {
    return Store::History::RenameStation(FDb, stationUuid, stationName);
}

} // namespace nowplaying
