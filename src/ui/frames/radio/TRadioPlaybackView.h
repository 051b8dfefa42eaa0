#pragma once

#include "core/session/TRadioSession.h"
#include "ui/Desktop.h"
#include "ui/frames/radio/RadioSeams.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"

#include <QObject>
#include <QTimer>
#include <functional>

class TRadioSpectrum;
class TRadioNowPlayingView;

// Renders the radio session's play state on the player panel, whoever commanded it (the radio
// screen, media keys, the tray, the sleep timer), and turns the panel's own controls (stop,
// volume, record, the station name) into commands of the session. It never speaks to the
// engine: the session decides, this shows.
class TRadioPlaybackView : public QObject {
    Q_OBJECT
public:
    struct TParts {
        TRadioPlayerPanel* Panel = nullptr;
        TRadioSpectrum* Spectrum = nullptr;
        TRadioNowPlayingView* NowPlaying = nullptr;
        TRadioSession* Session = nullptr;
        IRadioHost* Host = nullptr;  // required, outlives the view
        IDesktop* Desktop = nullptr; // required, outlives the view
        std::function<void()> LockStationLists;
        std::function<void()> UnlockStationLists;
    };

    static constexpr int cVolumeStep = 5; // percent per wheel notch or volume key

    explicit TRadioPlaybackView(TParts parts, QObject* parent = nullptr);
    ~TRadioPlaybackView() override;

    // A fresh start of the session and the stopped display.
    void Init();
    void BtnPauseClick();
    void LabelStationClick();
    // Louder (positive) or softer by `percent`.
    void StepVolume(int percent);

    // Display form of a station name: labels read a single "&" as a mnemonic mark.
    static QString DisplayName(const QString& name);
    // The address as shown while connecting: "&" doubled, cut before its query.
    static QString ShownAddress(const QString& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectVolumeAndRecording();
    void ConnectShift();
    void RenderShift();
    void OnPlayback(IStreamPlayer::EState state, const TStationRec& station);
    void ShowConnecting(const TStationRec& station);
    void ShowPlaying();
    void ShowFailed();
    void ShowStopped();
    void Show(const TPlaybackView& view);
    void Call(const std::function<void()>& hook) const;

    TParts F;
    TPlaybackView FView;
    bool FPlayingShown = false;
    // Refreshes how far behind live while the listener is paused or behind.
    QTimer FShiftClock;
};
