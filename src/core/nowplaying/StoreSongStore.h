/*
 * Binds the now-playing store interface to a user database that it borrows, and remembers the
 * fault of the latest add.
 */
#pragma once

#include "core/nowplaying/SongStore.h"

class TDMUser;

namespace nowplaying {

// The song history and favourites of now-playing, kept in User.sdb.
class StoreSongStore : public ISongStore {
public:
    explicit StoreSongStore(TDMUser& db) : FDb(db) {}
    bool AddSongHistory(const SongHistoryRow& row) override;
    int CountFavSongs(const QString& songTitle) override;
    qint64 AddFavSong(const FavSongRow& row) override;
    bool RenameStationSongs(const QString& stationUuid, const QString& stationName) override;
    Store::WriteFault LastWriteFault() const override { return FLastFault; }

private:
    // Not owned: the database must outlive this object.
    TDMUser& FDb;
    // Passed to the store by both adding calls; counting and renaming leave it untouched.
    Store::WriteFault FLastFault = Store::WriteFault::None;
};

} // namespace nowplaying
