#pragma once

#include "core/player/PlayStats.h"
#include "ui/frames/radio/RadioSeams.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class TRadioNowPlayingView;
class TRadioPlayerControl;
class TRadioPlayerPanel;
class TRadioSpectrum;

// The radio screen: a facade over the category bar and station list (LayoutStations), the
// player panel (LayoutControl) and the level meter (LayoutSpectrum). It holds no SQL, HTTP or
// title parsing: it calls the core and renders what the core reports.
class TFrameRadio : public QWidget {
    Q_OBJECT
public:
    struct TServices {
        TStreamPlayerFactory PlayerFactory;
        INowPlaying* NowPlaying = nullptr; // required, outlives the frame
        PlayStats* Stats = nullptr;        // required, outlives the frame
        TRadioHost Host;
        TRadioPanelCfg Cfg;
        // Plays the station selected in the visible list; false when nothing could be played.
        std::function<bool()> PlaySelectedStation;
    };

    explicit TFrameRadio(TServices services, QWidget* parent = nullptr);
    ~TFrameRadio() override;

    void Init();
    void StartPlay(const QString& aStation, const QString& aURL, const QString& aUUID,
                   const QString& aHP, const QString& aTags);
    void StartPlay(const TStationRec& station, const QString& aURL);
    void StopPlay();
    void BtnPlayClick();
    void LockStationLists();
    void UnlockStationLists();
    bool StationListsLocked() const { return FListsLocked; }
    // A list that must not take clicks while a stream opens (station list, search results).
    void AddStationList(QWidget* list);

    bool IsPlaying() const;
    const TStationRec& CurrentStation() const { return FServices.Stats->CurrentStation(); }
    QWidget* LayoutStations() const { return FLayoutStations; }
    TRadioPlayerPanel* Panel() const { return FPanel; }
    TRadioSpectrum* Spectrum() const { return FSpectrum; }
    TRadioPlayerControl* PlayerControl() const { return FPlayer; }
    TRadioNowPlayingView* NowPlayingView() const { return FNowPlaying; }
    TRadioPanelCfg& Cfg() { return FServices.Cfg; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsMainWindowMinimized() const;

    TServices FServices;
    QWidget* FLayoutStations = nullptr;
    TRadioPlayerPanel* FPanel = nullptr;
    TRadioSpectrum* FSpectrum = nullptr;
    TRadioNowPlayingView* FNowPlaying = nullptr;
    TRadioPlayerControl* FPlayer = nullptr;
    QList<QPointer<QWidget>> FStationLists;
    bool FListsLocked = false;
};
