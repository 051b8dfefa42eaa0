#pragma once

#include "ui/FrameBase.h"

class QLabel;
class QListWidget;

// Stand-in for the radio screen until the station list and player panel land. It keeps the
// names and calls the main window relies on.
class TFrameRadio : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameRadio(QWidget* parent = nullptr);

    void Init() override;
    // Re-arranges after a layout change and shows BtnBack by the main window's OtherFrameVis.
    void CheckFrames();
    void HideStationButtons() {}
    void StationsUpdatePos() {}
    void LoadCats() {}
    void CheckAdDisplay() {}
    void SearchEditClickClear() {}
    void FrameKeyDown(int& key);
    bool PlayerCreated() const { return false; }
    void StopPlay();

    int cCurPlaySecs = 0;
    int StopPlayCount = 0;

    QWidget* LayoutTop;
    QWidget* LayoutStations;
    QWidget* LayoutAd;
    QListWidget* lbCat;

Q_SIGNALS:
    void CheckFramesRequested();
};
