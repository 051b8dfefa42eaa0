#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class TDMUser;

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

// What the history and favourites screens need around them.
struct TSongScreenServices {
    std::function<TDMUser*()> UserDb;        // nullptr until the database is open
    std::function<QString()> CoverCachePath; // favourite covers are <ID_FAVSONG>.png there
    std::function<void(const QString& title)> LaunchSpotify;
    std::function<void(const QString& title)> LaunchYoutube;
    std::function<void(const QString& title)> LaunchDiscogs;
    std::function<void(const TSongItem& song)> Share;
    std::function<void(const TSongChange& change)> StoreChanged;
    std::function<void(const QString& text)> ShowMessage; // a change the store refused
    // The radio screen re-arranges; the window then shows its back button when a screen lies
    // over the radio screen. Called once the list is on screen and by the close button.
    std::function<void()> CheckFrames;
};
