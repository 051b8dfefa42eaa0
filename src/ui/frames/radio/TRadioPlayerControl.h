#pragma once

#include "core/player/PlayStats.h"
#include "ui/frames/radio/RadioSeams.h"

#include <QObject>
#include <QTimer>
#include <memory>

class TRadioPlayerPanel;
class TRadioSpectrum;
class TRadioNowPlayingView;

// Starts and stops streams for the radio screen and keeps its play display and timers: the
// connect panel while connecting or after a failure, the play panel while a stream plays, the
// one-second play timer and the one-minute run timer. Results of the stream engine carry a
// session id; a late result of an older start never touches the display and its stream is
// stopped, so only the station the listener chose last plays.
class TRadioPlayerControl : public QObject {
    Q_OBJECT
public:
    struct TParts {
        TRadioPlayerPanel* Panel = nullptr;
        TRadioSpectrum* Spectrum = nullptr;
        TRadioNowPlayingView* NowPlaying = nullptr;
        PlayStats* Stats = nullptr;
        const TRadioHost* Host = nullptr;
        std::function<void()> LockStationLists;
        std::function<void()> UnlockStationLists;
    };

    static constexpr int cPlayTimerMs = 1000;
    static constexpr int cRadioTimerMs = 60000;

    TRadioPlayerControl(TParts parts, TStreamPlayerFactory factory, QObject* parent = nullptr);
    ~TRadioPlayerControl() override;

    void Init();
    void StartPlay(const QString& aStation, const QString& aURL, const QString& aUUID,
                   const QString& aHP, const QString& aTags);
    void StartPlay(const TStationRec& station, const QString& aURL);
    void StopPlay();
    void BtnPauseClick();
    void LabelStationClick();
    void PlayTimerTimer();
    void TimerRadioTimer();

    IStreamPlayer* Player() const { return FPlayer.get(); }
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
    void ShowConnecting(const QString& displayName, const QString& shownAddress);
    void OnPlayResult(quint64 generation, quint64 session, bool ok);
    void OnStateChanged(quint64 generation, quint64 session, IStreamPlayer::EState state);
    void ShowFailed();
    void PlayingSwitch();
    void Call(const std::function<void()>& hook) const;

    TParts F;
    TStreamPlayerFactory FFactory;
    std::unique_ptr<IStreamPlayer> FPlayer;
    quint64 FPlayerGeneration = 0;
    quint64 FSession = 0;
    bool FIsPlaying = false;
    TStationRec FPending;
    QString FShownAddress;
    QTimer FPlayTimer;
    QTimer FTimerRadio;
};
