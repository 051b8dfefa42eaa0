#pragma once

// What the radio screen needs around it besides its session: the window's services and the
// display settings.

#include "core/nowplaying/SongShare.h"
#include "core/player/IStreamPlayer.h"

#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>

// What the radio screen needs from the window around it.
struct TRadioHost {
    std::function<void(const QUrl&)> OpenURL;
    std::function<void()> SetWakeLock;
    std::function<void()> RemoveWakeLock;
    std::function<void()> CheckFrames;
    std::function<void()> CheckAd;
    std::function<void()> FeatureClicked; // cAdFeatureClick += 1
    std::function<bool()> IsMainWindowMinimized;
    std::function<QString()> SelectedCategoryName;
    std::function<int()> FavouriteCount; // favourite songs stored so far
    std::function<void(const QString&)> ShowMessage;
};

// Display settings of the player area.
struct TRadioPanelCfg {
    QColor ColPlayer = QColor(0xFF1E2230);
    bool ShowSpectrum = true;
    QString SpotifySearchBase = QStringLiteral("https://open.spotify.com/search/");
    QString YoutubeBase = QStringLiteral("https://www.youtube.com/");
    QString DiscogsSite = QStringLiteral("https://www.discogs.com");
    nowplaying::ShareSettings Share;
    QString UserUUID; // names this installation to the share service
};
