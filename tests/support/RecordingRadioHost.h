#pragma once

#include "ui/frames/radio/RadioSeams.h"

#include <QString>

// The window around a radio screen as a screen test watches it: whether the computer is kept
// awake, how often the layout and the pacing were asked for, and the window's state the test
// sets. The screen owns its host, so a test keeps a pointer to it beside the frame.
class TRecordingRadioHost : public IRadioHost {
public:
    void SetWakeLock() override { WakeLock = true; }
    void RemoveWakeLock() override { WakeLock = false; }
    void CheckFrames() override { ++FrameChecks; }
    void CheckAd() override { ++AdChecks; }
    void FeatureClicked() override { ++FeatureClicks; }
    bool IsMainWindowMinimized() const override { return Minimized; }
    QString SelectedCategoryName() const override { return Category; }
    int FavouriteCount() const override { return Favourites; }

    bool WakeLock = false;
    bool Minimized = false;
    int FrameChecks = 0;
    int AdChecks = 0;
    int FeatureClicks = 0;
    QString Category;
    int Favourites = 0;
};
