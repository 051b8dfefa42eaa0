#pragma once

#include "core/session/TRadioSession.h"
#include "ui/Desktop.h"
#include "ui/FrameBase.h"
#include "ui/frames/radio/RadioSeams.h"
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>

class QVBoxLayout;
class TRadioNowPlayingView;
class TRadioPlaybackView;
class TRadioPlayerPanel;
class TRadioRecordingView;
class TRadioSpectrum;

// The radio screen: a facade over the search edit and category bar (LayoutTop), the station
// list (LayoutStations), the player panel (LayoutControl) and the level meter (LayoutSpectrum).
// It holds no SQL, HTTP or title parsing: what the listener does here becomes a command of the
// radio session it is given, and it renders what the session reports, whoever commanded it.
class TFrameRadio : public TFrameBase, private ILibraryPlayback {
    Q_OBJECT
public:
    struct TServices {
        TRadioSession* Session = nullptr; // required, outlives the frame
        IDesktop* Desktop = nullptr;      // required, outlives the frame: pages and messages
        // The window around the screen; empty: the screen stands alone.
        std::unique_ptr<IRadioHost> Host;
        TRadioPanelCfg Cfg;
        // What the listener's library asks; its playback defaults to this screen's session.
        // The library's play, stop and homepage requests go to this frame.
        TLibrarySources Library;
    };

    explicit TFrameRadio(TServices services, QWidget* parent = nullptr);
    ~TFrameRadio() override;

    void Init() override;
    // Init without reading the library again: for a library read from the same User.sdb just
    // before.
    void InitKeepingLibrary();
    // The listener's play and stop on this screen: commands of the session.
    void StartPlay(const TStationRec& station, const QString& aURL);
    void StopPlay();
    // Plays the selected station; while a start is connecting the button reads "Stop" and
    // takes that start back instead.
    void BtnPlayClick();
    // Takes back a start that is still connecting (Escape, the play button); false when none is.
    bool CancelStart() override;
    void LockStationLists();
    void UnlockStationLists();
    bool StationListsLocked() const { return FListsLocked; }
    // A list that must not take clicks while a stream opens (station list, search results).
    void AddStationList(QWidget* list);

    bool IsPlaying() const override;
    bool PlayerCreated() const;
    int cCurPlaySecs() const { return Stats().cCurPlaySecs(); }
    TRadioSession& Session() const { return *FServices.Session; }
    PlayStats& Stats() const { return FServices.Session->Stats(); }
    nowplaying::NowPlaying& NowPlayingCore() const { return FServices.Session->NowPlayingCore(); }

    // The library part, for the main window and the other screens.
    TRadioLibrary* Library() const { return FLibrary; }
    void LoadCats();
    void LoadStations(qint64 CatID);
    void CatUpdatePos();
    void StationsUpdatePos();
    void HideStationButtons();
    void SearchEditClickClear();
    void StartRadio();
    // Re-arranges after a layout change; the main window then shows BtnBack when it should.
    void CheckFrames();
    void CheckAdDisplay();
    // The station list's area: the screens that lie over the lists follow its place and size.
    const QWidget& StationsArea() const { return *LayoutStations; }
    void WatchStationsArea(QObject* filter) { LayoutStations->installEventFilter(filter); }
    // Selects the category shown under that name, if there is one.
    void SelectCategoryNamed(const QString& name);
    // The category before (step -1) or after (+1) the selected one, when there is one.
    void StepCategory(int step);
    // A hint takes the ad's place until CheckAdDisplay brings it back.
    void MakeRoomForHint();
    // The pacing rules after something the listener did (the host decides).
    void CheckAd();
    // A key the main window passes on while the radio screen lies on top (media keys).
    // Space (pause or resume), End (live) and Shift+Left/Right (30 s back or on) while a
    // playing station keeps its packets; false for any other key or when nothing is kept.
    bool ShiftKey(int qtKey, Qt::KeyboardModifiers modifiers);
    bool FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) override;
    const TStationRec& CurrentStation() const { return Stats().CurrentStation(); }
    TRadioPlayerPanel* Panel() const { return FPanel; }
    TRadioSpectrum* Spectrum() const { return FSpectrum; }
    TRadioPlaybackView* PlaybackView() const { return FPlayback; }
    TRadioNowPlayingView* NowPlayingView() const { return FNowPlaying; }
    TRadioRecordingView* RecordingView() const { return FRecording; }
    // The last Tab stop of the station list's part: screens that lie over the list follow it.
    QWidget* LastStationControl() const;
    TRadioPanelCfg& Cfg() { return FServices.Cfg; }
    // New display settings (start, or the configuration changed): applied at once.
    void ApplyPanelCfg(const TRadioPanelCfg& cfg);

Q_SIGNALS:
    void CheckFramesRequested();
    void HistoryRequested();
    void FavSongsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WireLibraryDefaults();
    void OrderTabStops();
    void ConnectLibrary();

    // Areas, named as their objectName.
    QWidget* LayoutTop = nullptr;
    QWidget* LayoutStations = nullptr;
    QWidget* LayoutAd = nullptr;

    TServices FServices;
    TRadioLibrary* FLibrary = nullptr;
    TRadioPlayerPanel* FPanel = nullptr;
    TRadioSpectrum* FSpectrum = nullptr;
    TRadioNowPlayingView* FNowPlaying = nullptr;
    TRadioPlaybackView* FPlayback = nullptr;
    TRadioRecordingView* FRecording = nullptr;
    QList<QPointer<QWidget>> FStationLists;
    bool FListsLocked = false;
    // A narrow strip of the backdrop gradient, tiled across the frame.
    QPixmap FBackTile;
};
