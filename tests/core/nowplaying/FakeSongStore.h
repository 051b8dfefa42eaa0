/*
 * Keeps the written rows in plain lists that a test reads back directly. While the failure switch
 * is on, the lists stay untouched and callers get false or -1.
 */
#pragma once

#include "core/nowplaying/SongStore.h"

#include <QList>

// In-memory song store: the rows now-playing wrote, and a switch to make writes fail.
class FakeSongStore : public nowplaying::ISongStore {
public:
    bool AddSongHistory(const nowplaying::SongHistoryRow& row) override {
        if (Fail)
            return false;
        History.append(row);
        return true;
    }
    int CountFavSongs(const QString& title) override {
        if (Fail)
            return -1;
        int n = 0;
        for (const auto& f : Favs)
            n += f.SongTitle == title;
        return n;
    }
    qint64 AddFavSong(const nowplaying::FavSongRow& row) override {
        if (Fail)
            return -1;
        Favs.append(row);
        // The list size after the append serves as row id, so the first favourite gets 1.
        return Favs.size();
    }

    bool Fail = false;
    QList<nowplaying::SongHistoryRow> History;
    QList<nowplaying::FavSongRow> Favs;
};
