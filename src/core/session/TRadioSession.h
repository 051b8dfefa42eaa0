#pragma once

#include "core/nowplaying/NowPlaying.h"
#include "core/player/IStreamPlayer.h"
#include "core/player/PlayStats.h"
#include "core/session/RemotePlayer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

// What a radio session is built from.
struct TRadioSessionParts {
    // Builds the stream engine; empty (or null from it): no engine, every start fails.
    TStreamPlayerFactory Players;
    // Song history and favourites; empty: nothing is kept.
    std::shared_ptr<nowplaying::ISongStore> Songs;
    // Song lookups (both blocking, run on the now-playing workers); empty: none.
    nowplaying::NowPlaying::LookupFn Lookup;
    nowplaying::NowPlaying::CoverFn Cover;
};

// The listener's radio session: the one stream engine, the play state of the station the
// listener chose last, the now-playing core that hears its titles and the play counters, together
// for the whole run. The composition root owns it. Every source commands it alike (the radio
// screen, media keys and the tray of the desktop, the sleep timer) through Play, Stop and
// SetVolume; screens render what it reports and never speak to the engine. Lives on the UI
// thread.
//
// States: Stopped -> Opening (Play) -> Playing (the engine's answer) or Failed; while playing a
// station that went away is Reconnecting until it plays again or the session gives up (Failed).
// Stop and any new Play end whatever came before. The engine's words carry the id its Open
// handed out; only those of the latest opening count.
class TRadioSession : public QObject {
    Q_OBJECT
public:
    static constexpr int cPlayTimerMs = 1000;
    static constexpr int cRadioTimerMs = 60000;

    explicit TRadioSession(TRadioSessionParts parts, QObject* parent = nullptr);
    // Stops the stream and lets go of the now-playing workers without waiting for the network.
    ~TRadioSession() override;

    // The next RebuildPlayer builds its engine with this.
    void SetPlayerFactory(TStreamPlayerFactory players);
    // Replaces the engine by a fresh one and opens its audio output: the old one goes first, so
    // exactly one exists and nothing of the old one keeps playing. Null when there is none.
    IStreamPlayer* RebuildPlayer();
    // A fresh start of the run (the radio screen's Init, again after a login): counters back to
    // zero, the minute clock running, a fresh engine and nothing playing.
    void Init();
    // Opening the audio output connects to the sound server, which the first screen does not
    // need: after this, engines built before StartShown open it then (or with their first
    // play, which opens it anyway). Engines built after StartShown open it at once again.
    void HoldOutputForStart();
    void StartShown();
    // The engine, for what only reads it (the debug screen, tests); commands go through the
    // session.
    IStreamPlayer* Player() const { return FPlayer.get(); }
    nowplaying::NowPlaying& NowPlayingCore() const { return *FNowPlaying; }
    PlayStats& Stats() const { return *FStats; }

    // Plays `url` for `station`: whatever plays or opens stops first, then the station opens
    // (Opening) and the engine's answer makes it Playing or Failed. Without an engine it fails
    // at once.
    void Play(const TStationRec& station, const QString& url);
    // Plays the station of the latest start again; false when none was started yet.
    bool PlayAgain();
    // Stops whatever plays or opens and ends the stretch.
    void Stop();
    // The listener named the station of the latest start (one added by its address plays
    // before it has a name): everything that shows the station follows, and the songs already
    // kept under its UUID take the name too. False when `uuid` is not that station's or the name
    // is empty or unchanged.
    bool RenameStation(const QString& uuid, const QString& name);
    // The listener's start is still opening: neither playing nor failed yet.
    bool Connecting() const { return FConnecting; }
    // Ends a start that is still opening, as Stop does; whatever the engine reports for it later
    // is dropped. False (and nothing changed) when no start is opening.
    bool CancelOpening();
    // A stream is on: playing, or holding its place while it reconnects.
    bool IsPlaying() const {
        return FState == IStreamPlayer::EState::Playing ||
               FState == IStreamPlayer::EState::Reconnecting;
    }
    // Why the latest start failed, as the engine tells it; empty when it cannot tell or the
    // start did not fail.
    const QString& FailReason() const { return FFailReason; }
    // The latest start failed because there is no sound output (the stream itself was fine).
    bool NoOutput() const { return FNoOutput; }
    // The latest samples the listener hears, for a level meter; empty while nothing is heard.
    std::vector<qint16> LevelData() const;

    // A live stream that broke while playing and that the engine gave up on is opened again in
    // the background after each of these pauses in turn (Reconnecting meanwhile); after the last
    // one it ends Failed. Stop and any new start end the retrying at once. The default grows
    // from 2 s to a minute and covers ten minutes.
    void SetRetryPauses(std::vector<int> pausesMs) { FRetryPausesMs = std::move(pausesMs); }
    static std::vector<int> DefaultRetryPauses();
    // The engine's id of the latest opening: the listener's start or a background retry.
    quint64 OpenSession() const { return FOpenSession; }

    // The station of the latest start and its address, kept after Stop.
    const TStationRec& Station() const { return FStation; }
    const QString& Url() const { return FUrl; }
    IStreamPlayer::EState State() const { return FState; }

    // The one-second clock of a playing stretch (play seconds, the counted play and its click
    // report) and the minute clock of the run; the debug screen and tests find them by name.
    QTimer& PlayTimer() { return FPlayTimer; }
    QTimer& TimerRadio() { return FTimerRadio; }
    void PlayTimerTimer();
    void TimerRadioTimer();

    // Pause live radio: Pause holds the sound while the station keeps arriving, Resume goes on
    // exactly there, GoLive jumps to now and Seek moves by `deltaMs` within what was kept. Each
    // is false (nothing changed) when nothing plays or the engine keeps nothing. Stop still
    // stops. ShiftChanged follows every change.
    bool Pause();
    bool Resume();
    // Pause while it plays, Resume while it is paused.
    bool TogglePause();
    bool GoLive();
    bool Seek(qint64 deltaMs);
    bool CanShift() const { return FPlayer && IsPlaying() && !FRemote && FPlayer->CanShift(); }
    bool IsPaused() const { return CanShift() && FPlayer->Shift().paused; }
    // Where the listener is within the kept stream; all zero when nothing is kept.
    TimeshiftPosition Shift() const { return CanShift() ? FPlayer->Shift() : TimeshiftPosition{}; }

    // The listener's volume, 0..1; kept across engines and applied to the one playing.
    double Volume() const { return FVolume; }
    void SetVolume(double volume);

    // Recording of the playing station into one file per song; it ends with Stop, with another
    // start, or by itself when the files cannot be written (RecordingFailed). Independent of
    // whichever screen or desktop service asked for it.
    bool Recording() const { return FRecording; }
    // False (and the listener's message in `error`) when it cannot start: nothing plays, or the
    // folder cannot be written.
    bool SetRecording(bool on, QString* error = nullptr);
    // Where recordings go; empty: the music folder's VyrentaFM folder.
    void SetRecordFolder(const QString& folder);
    QString RecordFolder() const { return FRecordFolder; }
    // The folder the files of a recording go to: the one set, else the default.
    QString RecordingFolder() const;

    // Casting: the station plays on `remote` (a network renderer) instead of here. The session
    // keeps its own connection, so titles, history and counters go on, with the local sound
    // muted; every command (Play, Stop, SetVolume, the sleep timer through Stop) acts on the
    // renderer, which gets the address the stream plays at once its playlists are followed. A
    // station already playing moves over at once. The renderer failing or vanishing ends the
    // stretch as Failed with its reason; one that stops by itself stops the session.
    // CastToThisComputer brings the sound back here; a station still playing goes on here.
    void CastTo(IRemotePlayer* remote);
    void CastToThisComputer();
    IRemotePlayer* CastTarget() const { return FRemote; }
    bool Casting() const { return FRemote != nullptr; }

Q_SIGNALS:
    // CastTo or CastToThisComputer changed where the sound plays.
    void CastChanged();
    // The renderer stopped by itself, refused the stream or went away: nothing plays now.
    void RemoteEnded(const QString& reason);
    void PlayerRebuilt(IStreamPlayer* player);
    // The play state changed (Stopped after Stop); `station` is the latest start's.
    void PlaybackChanged(IStreamPlayer::EState state, const TStationRec& station);
    // The now-playing core decided about a title of the playing station.
    void TitleDecided(const nowplaying::TitleDecision& decision);
    // The latest start's stream named its station (its playlist's title, else its icy-name).
    void StationNameHeard(const QString& uuid, const QString& name);
    // RenameStation gave the latest start's station its name.
    void StationRenamed(const TStationRec& station);
    void VolumeChanged(double volume);
    // Paused, resumed or moved within the kept stream (also when a stop ends a pause).
    void ShiftChanged();
    void RecordingChanged(bool recording);
    // SetRecordFolder named another folder; RecordingFolder() is where files go now.
    void RecordFolderChanged();
    // Recording could not start or stopped by itself; the station keeps playing.
    void RecordingFailed(const QString& message);

private:
    void ConnectPlayer(IStreamPlayer& player);
    void InitPlayer();
    void SetState(IStreamPlayer::EState state);
    void OnPlayResult(quint64 session, bool ok);
    void OnEngineState(quint64 session, IStreamPlayer::EState state, const QString& text);
    void BeginPlaying();
    void FailStart();
    void EndStretch();
    void BeginRetrying();
    void ScheduleRetry();
    void Retry();
    void EndRetrying();
    void ApplyLocalVolume();
    void CastCurrent();
    void StopRemote();
    void ConnectRemote(IRemotePlayer& remote);
    void EndRemote(const QString& reason);
    void ForgetRemote();

    TStreamPlayerFactory FPlayers;
    std::shared_ptr<nowplaying::ISongStore> FSongs;
    std::unique_ptr<nowplaying::NowPlaying> FNowPlaying;
    std::unique_ptr<PlayStats> FStats;
    std::unique_ptr<IStreamPlayer> FPlayer; // goes first: nothing plays into a gone core
    TStationRec FStation;
    QString FUrl;
    quint64 FOpenSession = 0;
    bool FConnecting = false;
    std::vector<int> FRetryPausesMs = DefaultRetryPauses();
    std::size_t FRetryNext = 0;
    bool FRetrying = false;
    QTimer FRetryTimer;
    IStreamPlayer::EState FState = IStreamPlayer::EState::Stopped;
    QString FFailReason;
    bool FNoOutput = false;
    QTimer FPlayTimer;
    QTimer FTimerRadio;
    double FVolume = 1.0;
    bool FRecording = false;
    QString FRecordFolder;
    bool FHoldOutput = false;
    bool FOutputPending = false;
    QPointer<IRemotePlayer> FRemote;
    bool FRemoteActive = false; // the renderer was handed the current stretch
};
