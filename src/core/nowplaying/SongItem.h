#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

// The two lists of songs the listener looks back at.
enum class TSongListKind { History, Favourites };

// One row of either list. Title and station are as stored: the title in display form ("&&").
struct TSongItem {
    qint64 Id = 0; // ID_SONGHISTORY or ID_FAVSONG
    QString Title;
    QString Station;
    QString StationUuid;
    QString Year;
    QDateTime Played;
    QImage Cover; // favourites only: the saved cover, or the default picture
};

// What a delete or a clear removed, for the badges of the radio screen.
struct TSongChange {
    TSongListKind Kind = TSongListKind::History;
    bool All = false; // the whole list; else the one row Id with Title
    qint64 Id = 0;
    QString Title;
    qint64 FavouritesLeft = -1; // favourites in the store afterwards; -1 when unknown
};
