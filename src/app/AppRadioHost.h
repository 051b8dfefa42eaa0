#pragma once

#include "core/library/TLibraryController.h"
#include "ui/frames/radio/RadioSeams.h"

#include <memory>

class TAdPacing;
class TFrameRadio;
class TVyrentaApp;

// What the station library asks of the application: the window's other screens, the account,
// the picture folder and the setting that shows pictures.
class TAppLibraryHost final : public ILibraryHost {
public:
    explicit TAppLibraryHost(const TVyrentaApp& app) : FApp(app) {}

    bool OtherFrameVisible() const override;
    bool LoggedIn() const override;
    QString ImgCachePath() const override;
    bool ShowStationThumbs() const override;

private:
    const TVyrentaApp& FApp;
};

// The window around the radio screen as the application has it: the wake lock and the layout
// go to the main window once it exists, the pacing counters to app.ini, the favourites and
// category names come from User.sdb.
class TAppRadioHost final : public TStandaloneRadioHost {
public:
    explicit TAppRadioHost(TVyrentaApp& app);
    ~TAppRadioHost() override;
    // The screen this host serves; it owns the host, so it outlives it.
    void Serve(TFrameRadio& screen);

    void SetWakeLock() override;
    void RemoveWakeLock() override;
    void CheckFrames() override;
    void CheckAd() override;
    void FeatureClicked() override;
    QString SelectedCategoryName() const override;
    int FavouriteCount() const override;

private:
    TVyrentaApp& FApp;
    TFrameRadio* FScreen = nullptr;
    std::unique_ptr<TAdPacing> FPacing;
};
