#pragma once

#include "core/store/WriteFault.h"

#include <QDateTime>
#include <QString>

namespace nowplaying {

// A row of RADIO_HISTORY. Titles are in display form ("&" doubled).
struct SongHistoryRow {
    QString SongTitle;
    QString SongYear;
    QDateTime DatePlay;
    QString StationUUID;
    QString StationName;
};

// A row of FAV_SONGS.
struct FavSongRow {
    QString SongTitle;
    QDateTime DatePlay;
    QString StationName;
    QString StationUUID;
    QString CategoryName; // empty: no category tab selected
    QString Year;
};

// What now-playing needs from the user database. The store module implements it with its
// own statements (bound parameters); tests use an in-memory fake.
class ISongStore {
public:
    virtual ~ISongStore() = default;
    // False when the row could not be written.
    virtual bool AddSongHistory(const SongHistoryRow& row) = 0;
    // Number of favourites with exactly this title, -1 when the query failed.
    virtual int CountFavSongs(const QString& songTitle) = 0;
    // The new row's ID_FAVSONG, or -1 when it could not be written.
    virtual qint64 AddFavSong(const FavSongRow& row) = 0;
    // The station of `stationUuid` got a name: its history rows and favourites carry it. False
    // when nothing could be written.
    virtual bool RenameStationSongs(const QString& stationUuid, const QString& stationName) {
        Q_UNUSED(stationUuid);
        Q_UNUSED(stationName);
        return false;
    }
    // Why the latest AddSongHistory or AddFavSong wrote nothing when the file refused it (a full
    // disk, a file that cannot be written); None after a success or another failure. The
    // now-playing core asks it right after the write, under the same lock.
    virtual Store::WriteFault LastWriteFault() const { return Store::WriteFault::None; }
};

} // namespace nowplaying
