#pragma once

#include "core/session/TRadioSession.h"
#include "ui/frames/radio/RadioSeams.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TRadioSpectrum;
class TRadioNowPlayingView;

// Starts and stops streams of the radio session for the radio screen, renders the playback
// state on the player panel and keeps the timers: the one-second play timer and the one-minute
// run timer. Results of the stream engine carry a session id; a late result of an older start
// never touches the display and its stream is stopped, so only the station the listener chose
// last plays.
class TRadioPlayerControl : public QObject {
    Q_OBJECT
public:
    struct TParts {
        TRadioPlayerPanel* Panel = nullptr;
        TRadioSpectrum* Spectrum = nullptr;
        TRadioNowPlayingView* NowPlaying = nullptr;
        TRadioSession* Session = nullptr;
        const TRadioHost* Host = nullptr;
        std::function<void()> LockStationLists;
        std::function<void()> UnlockStationLists;
    };

    static constexpr int cPlayTimerMs = 1000;
    static constexpr int cRadioTimerMs = 60000;
    static constexpr int cVolumeStep = 5; // percent per wheel notch or volume key

    explicit TRadioPlayerControl(TParts parts, QObject* parent = nullptr);
    ~TRadioPlayerControl() override;

    void Init();
    void StartPlay(const QString& aStation, const QString& aURL, const QString& aUUID,
                   const QString& aHP, const QString& aTags);
    void StartPlay(const TStationRec& station, const QString& aURL);
    void StopPlay();
    // The listener takes back a start that is still connecting (the play button, which reads
    // "Stop" then, or Escape): back to the stopped display. False when nothing was connecting.
    bool CancelStart();
    void BtnPauseClick();
    void LabelStationClick();
    void PlayTimerTimer();
    void TimerRadioTimer();
    // Louder (positive) or softer by `percent`.
    void StepVolume(int percent);

    IStreamPlayer* Player() const;
    bool IsPlaying() const { return FIsPlaying; }
    QTimer& PlayTimer() { return FPlayTimer; }
    QTimer& TimerRadio() { return FTimerRadio; }

    // Display form of a station name: labels read a single "&" as a mnemonic mark.
    static QString DisplayName(const QString& name);
    // The address as shown while connecting: "&" doubled, cut before its query.
    static QString ShownAddress(const QString& url);

Q_SIGNALS:
    void PlayingChanged(bool playing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildPlayer();
    void ConnectVolumeAndRecording();
    void Show(const TPlaybackView& view);
    void OnPlayResult(quint64 generation, quint64 session, bool ok);
    void OnStateChanged(quint64 generation, quint64 session, IStreamPlayer::EState state,
                        const QString& text);
    void OnSessionPlayback(IStreamPlayer::EState state);
    void ShowFailed();
    void PlayingSwitch();
    void Call(const std::function<void()>& hook) const;

    TParts F;
    quint64 FPlayerGeneration = 0;
    quint64 FSession = 0;
    bool FIsPlaying = false;
    TStationRec FPending;
    TPlaybackView FView;
    QTimer FPlayTimer;
    QTimer FTimerRadio;
};
