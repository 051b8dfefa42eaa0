#pragma once

// What the radio screen needs around it besides its session: the window's services and the
// display settings.

#include "core/nowplaying/SongShare.h"
#include "core/player/IStreamPlayer.h"

#include <QColor>
#include <QString>
#include <QWidget>

// What the radio screen needs from the window around it. Pages and messages go through the
// desktop the screen is given.
class IRadioHost {
public:
    virtual ~IRadioHost() = default;
    // A playing station keeps the computer awake; a stop lets it sleep again.
    virtual void SetWakeLock() = 0;
    virtual void RemoveWakeLock() = 0;
    // A start or stop changed which parts of the window show.
    virtual void CheckFrames() = 0;
    // The pacing rules after something the listener did.
    virtual void CheckAd() = 0;
    // A used feature (share, links, favourites) counts for the pacing.
    virtual void FeatureClicked() = 0;
    // The level meter rests while the window is minimized.
    virtual bool IsMainWindowMinimized() const = 0;
    virtual QString SelectedCategoryName() const = 0;
    // Favourite songs stored so far.
    virtual int FavouriteCount() const = 0;
};

// The radio screen with nothing around it to keep awake, pace or count: the meter still rests
// while the screen's own window is minimized.
class TStandaloneRadioHost : public IRadioHost {
public:
    explicit TStandaloneRadioHost(const QWidget* screen = nullptr) : FScreen(screen) {}
    void SetScreen(const QWidget* screen) { FScreen = screen; }

    void SetWakeLock() override {}
    void RemoveWakeLock() override {}
    void CheckFrames() override {}
    void CheckAd() override {}
    void FeatureClicked() override {}
    bool IsMainWindowMinimized() const override {
        const QWidget* top = FScreen ? FScreen->window() : nullptr;
        return top && top->isMinimized();
    }
    QString SelectedCategoryName() const override { return {}; }
    int FavouriteCount() const override { return 0; }

private:
    const QWidget* FScreen;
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
