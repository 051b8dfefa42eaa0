#include "core/session/TRadioSession.h"

#include "core/log/VyrDebug.h"
#include "core/player/StreamPlayer.h"
#include "core/player/StreamRecorder.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Keeps nothing: the session before a database exists, and screens tested without one.
class TNoSongStore final : public nowplaying::ISongStore {
public:
    bool AddSongHistory(const nowplaying::SongHistoryRow&) override { return false; }
    int CountFavSongs(const QString&) override { return -1; }
    qint64 AddFavSong(const nowplaying::FavSongRow&) override { return -1; }
};

} // namespace

TRadioSession::TRadioSession(TRadioSessionParts parts, QObject* parent)
    : QObject(parent), FPlayers(std::move(parts.Players)), FSongs(std::move(parts.Songs)) {
    if (!FSongs)
        FSongs = std::make_shared<TNoSongStore>();
    if (!parts.Lookup)
        parts.Lookup = [](const QString&) { return QtFuture::makeReadyFuture(TDiscogsRec{}); };
    FNowPlaying = std::make_unique<nowplaying::NowPlaying>(*FSongs, std::move(parts.Lookup),
                                                           std::move(parts.Cover));
    FStats = std::make_unique<PlayStats>();
    connect(FNowPlaying.get(), &nowplaying::NowPlaying::TitleShown, this,
            &TRadioSession::TitleDecided);
    FRetryTimer.setSingleShot(true);
    connect(&FRetryTimer, &QTimer::timeout, this, &TRadioSession::Retry);
    FPlayTimer.setParent(this);
    FTimerRadio.setParent(this);
    FPlayTimer.setObjectName(QStringLiteral("PlayTimer"));
    FPlayTimer.setInterval(cPlayTimerMs);
    FTimerRadio.setObjectName(QStringLiteral("TimerRadio"));
    FTimerRadio.setInterval(cRadioTimerMs);
    connect(&FPlayTimer, &QTimer::timeout, this, &TRadioSession::PlayTimerTimer);
    connect(&FTimerRadio, &QTimer::timeout, this, &TRadioSession::TimerRadioTimer);
}

std::vector<int> TRadioSession::DefaultRetryPauses() {
    std::vector<int> pauses{2000, 4000, 8000, 15000, 30000};
    pauses.insert(pauses.end(), 9, 60000); // ten minutes in all
    return pauses;
}

// Signals are blocked first so observers hear nothing from a half-destroyed session. The engine
// goes before the core because its title reports are delivered there.
TRadioSession::~TRadioSession() {
    blockSignals(true);
    FPlayer.reset();
    FNowPlaying.reset(); // leaves a hanging lookup behind instead of waiting for it
}

void TRadioSession::SetPlayerFactory(TStreamPlayerFactory players) {
    FPlayers = std::move(players);
}

IStreamPlayer* TRadioSession::RebuildPlayer() {
    Stop();
    FPlayer.reset();
    if (!FPlayers)
        return nullptr;
    try {
        FPlayer = FPlayers();
        if (FPlayer) {
            ConnectPlayer(*FPlayer);
            ApplyLocalVolume();
            FOutputPending = FHoldOutput;
            if (!FOutputPending)
                InitPlayer();
        }
    } catch (const std::exception& e) {
        Log(this, QStringLiteral("!Player.Init Exception = ") + QString::fromUtf8(e.what()));
    }
    Q_EMIT PlayerRebuilt(FPlayer.get());
    return FPlayer.get();
}

void TRadioSession::Init() {
    FStats->ResetForInit();
    FTimerRadio.start();
    RebuildPlayer();
}

// A failed output is logged and nothing more: the engine stays in place.
void TRadioSession::InitPlayer() {
    if (FPlayer->Init())
        Log(this, QStringLiteral("Player.Init successful"));
    else
        Log(this, QStringLiteral("!Player.Init failed"));
}

void TRadioSession::HoldOutputForStart() {
    FHoldOutput = true;
}

// A stream the listener started meanwhile has opened the output itself; opening it again now
// would cut that stream.
void TRadioSession::StartShown() {
    FHoldOutput = false;
    // The exchange clears the mark, so a second call does not open the output again.
    if (!FPlayer || !std::exchange(FOutputPending, false))
        return;
    const IStreamPlayer::EState state = FPlayer->State();
    if (state != IStreamPlayer::EState::Stopped && state != IStreamPlayer::EState::Failed)
        return;
    try {
        InitPlayer();
    } catch (const std::exception& e) {
        Log(this, QStringLiteral("!Player.Init Exception = ") + QString::fromUtf8(e.what()));
    }
}

// The now-playing core hears titles straight from the engine, and only those of the latest start.
// Results are queued on the engine itself: a result always arrives after Open has handed back
// its id, and none of a replaced engine arrives at all.
bool TRadioSession::Pause() {
    return CanShift() && FPlayer->Pause();
}

bool TRadioSession::Resume() {
    return CanShift() && FPlayer->Resume();
}

bool TRadioSession::TogglePause() {
    return IsPaused() ? Resume() : Pause();
}

bool TRadioSession::GoLive() {
    return CanShift() && FPlayer->GoLive();
}

bool TRadioSession::Seek(qint64 deltaMs) {
    return CanShift() && FPlayer->Seek(deltaMs);
}

void TRadioSession::ConnectPlayer(IStreamPlayer& player) {
    connect(&player, &IStreamPlayer::Shifted, this, [this](quint64 session) {
        if (session != 0 && session == FOpenSession)
            Q_EMIT ShiftChanged();
    });
    connect(&player, &IStreamPlayer::BroadcastMeta, FNowPlaying.get(),
            [this](quint64 session, const QByteArray& raw) {
                if (session != 0 && session == FOpenSession)
                    FNowPlaying->BroadcastMetaProc(raw);
            });
    connect(&player, &IStreamPlayer::BroadcastInfo, this,
            [this](quint64 session, const QString& name, const QString& bitrate) {
                const QString shown = name.trimmed().isEmpty() ? FStation.Name : name;
                LogValue(this, QStringLiteral("BROADCAST: "),
                         shown + QStringLiteral(" BITRATE=") + bitrate);
                // "Unknown" is the engine's word for a stream that sent no name.
                const QString heard = name.trimmed();
                if (session != 0 && session == FOpenSession && !heard.isEmpty() &&
                    heard != QStringLiteral("Unknown"))
                    Q_EMIT StationNameHeard(FStation.UUID, heard);
            });
    connect(&player, &IStreamPlayer::RecordingFailed, this, [this](const QString& message) {
        if (!FRecording)
            return;
        FRecording = false;
        Q_EMIT RecordingChanged(false);
        Q_EMIT RecordingFailed(message);
    });
    connect(&player, &IStreamPlayer::StateChanged, this, &TRadioSession::OnEngineState);
    connect(
        &player, &IStreamPlayer::PlayResult, &player,
        [this](quint64 session, bool ok) { OnPlayResult(session, ok); }, Qt::QueuedConnection);
}

// A late result of an older start never reaches the state, and its stream is stopped, so only
// the station the listener chose last plays.
void TRadioSession::OnPlayResult(quint64 session, bool ok) {
    if (session == 0)
        return;
    if (session != FOpenSession) {
        Log(this, QStringLiteral("#late play result of an earlier start dropped"));
        if (ok && FPlayer)
            FPlayer->StopSession(session);
        return;
    }
    if (!FConnecting)
        return; // a background retry: the engine's states tell how it goes
    // A stream that went away between opening and this result is as good as a failed start.
    if (!ok || !FPlayer || !FPlayer->IsPlay())
        FailStart();
    else
        BeginPlaying();
}

// While the listener's start opens, only its result or its failure decides. A live stream that
// played and broke for longer than the engine's own reconnecting is opened again in the
// background: the station may come back after a longer outage. A stream that ends by itself
// ends the stretch.
void TRadioSession::OnEngineState(quint64 session, IStreamPlayer::EState state,
                                  const QString& text) {
    using EState = IStreamPlayer::EState;
    if (session == 0 || session != FOpenSession)
        return;
    if (FConnecting) {
        if (state == EState::Failed) {
            FNoOutput = text == StreamPlayer::kTextNoOutput;
            FailStart();
        }
        return;
    }
    if (FRetrying) {
        if (state == EState::Failed)
            ScheduleRetry();
        else if (state == EState::Playing) {
            EndRetrying();
            SetState(state);
        } else if (state == EState::Stopped)
            Stop();
        return; // opening again: still reconnecting
    }
    if (state == EState::Failed && IsPlaying())
        BeginRetrying();
    else if (state == EState::Stopped && IsPlaying())
        Stop();
    else if (state == EState::Playing || state == EState::Reconnecting)
        SetState(state);
}

void TRadioSession::BeginRetrying() {
    LogValue(this, QStringLiteral("#Station went away, retrying: "), FUrl);
    FRetrying = true;
    FRetryNext = 0;
    SetState(IStreamPlayer::EState::Reconnecting);
    ScheduleRetry();
}

void TRadioSession::ScheduleRetry() {
    if (FRetryNext >= FRetryPausesMs.size()) {
        LogValue(this, QStringLiteral("!Station did not come back: "), FUrl);
        EndStretch();
        SetState(IStreamPlayer::EState::Failed);
        return;
    }
    FRetryTimer.start(std::max(0, FRetryPausesMs[FRetryNext++]));
}

void TRadioSession::Retry() {
    if (!FRetrying || !FPlayer)
        return;
    LogValue(this, QStringLiteral("#Opening the station again: "), FUrl);
    // The engine's stop of the given-up start must not read as this session's end.
    FOpenSession = 0;
    FOpenSession = FPlayer->Open(FUrl);
}

void TRadioSession::EndRetrying() {
    FRetrying = false;
    FRetryTimer.stop();
}

void TRadioSession::Play(const TStationRec& station, const QString& url) {
    LogValue(this, QStringLiteral("StartPlay "), station.Name + QStringLiteral(" - ") + url);
    if (FPlayer && FPlayer->State() != IStreamPlayer::EState::Stopped) {
        if (FPlayer->IsPlay())
            Log(this, QStringLiteral("#Player.IsPlay"));
        if (FPlayer->IsOpening())
            Log(this, QStringLiteral("#Player.IsOpening"));
    }
    Stop();
    FStation = station;
    FUrl = url;
    FStats->SetCurrentStation(station);
    Log(this, QStringLiteral("FCurStation = %1 UUID = %2 HP = %3")
                  .arg(station.Name, station.UUID, station.HP));
    if (!FPlayer) {
        SetState(IStreamPlayer::EState::Failed);
        return;
    }
    FOpenSession = FPlayer->Open(url);
    FConnecting = true;
    SetState(IStreamPlayer::EState::Opening);
}

bool TRadioSession::PlayAgain() {
    if (FUrl.isEmpty())
        return false;
    const TStationRec station = FStation;
    const QString url = FUrl;
    Play(station, url);
    return true;
}

bool TRadioSession::RenameStation(const QString& uuid, const QString& name) {
    if (uuid.isEmpty() || uuid != FStation.UUID || name.trimmed().isEmpty() ||
        name == FStation.Name)
        return false;
    LogValue(this, QStringLiteral("Station named: "), name);
    FStation.Name = name;
    if (FStats->CurrentStation().UUID == uuid) {
        TStationRec current = FStats->CurrentStation();
        current.Name = name;
        FStats->SetCurrentStation(current);
    }
    FNowPlaying->RenameStation(uuid, name);
    Q_EMIT StationRenamed(FStation);
    return true;
}

bool TRadioSession::CancelOpening() {
    if (!FConnecting)
        return false;
    LogValue(this, QStringLiteral("#Start cancelled: "), FUrl);
    Stop();
    return true;
}

void TRadioSession::BeginPlaying() {
    FConnecting = false;
    FStats->BeginStretch(FStation);
    FNowPlaying->SetStation(FStation.Name, FStation.UUID);
    FNowPlaying->StreamStarted();
    FPlayTimer.start();
    Log(this, QStringLiteral("Radio started"));
    SetState(IStreamPlayer::EState::Playing);
    if (FRemote)
        CastCurrent();
}

// The station keeps its place (name and address) until the next Stop, so the failure can say
// which one it was.
void TRadioSession::FailStart() {
    FConnecting = false;
    FFailReason = FPlayer ? FPlayer->FailReason() : QString();
    SetState(IStreamPlayer::EState::Failed);
}

void TRadioSession::Stop() {
    Log(this, QStringLiteral("StopPlay"));
    EndStretch();
    FFailReason.clear();
    FNoOutput = false;
    SetState(IStreamPlayer::EState::Stopped);
}

// Whatever the engine still reports for the old start is stale from here on.
void TRadioSession::EndStretch() {
    StopRemote();
    EndRetrying();
    SetRecording(false);
    FOpenSession = 0;
    FConnecting = false;
    if (FPlayer)
        FPlayer->Stop();
    FPlayTimer.stop();
    FStats->EndStretch();
    FNowPlaying->StopPlay();
}

void TRadioSession::PlayTimerTimer() {
    FStats->PlaySecondTick();
}

void TRadioSession::TimerRadioTimer() {
    FStats->MinuteTick();
    FNowPlaying->MinuteTick();
}

std::vector<qint16> TRadioSession::LevelData() const {
    if (!FPlayer || !IsPlaying() || !FPlayer->IsPlay())
        return {};
    return FPlayer->LevelData();
}

void TRadioSession::SetVolume(double volume) {
    const double clamped = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 1.0;
    if (clamped == FVolume)
        return;
    FVolume = clamped;
    ApplyLocalVolume();
    if (FRemote)
        FRemote->SetVolume(int(std::lround(FVolume * 100)));
    Q_EMIT VolumeChanged(FVolume);
}

void TRadioSession::SetRecordFolder(const QString& folder) {
    if (folder == FRecordFolder)
        return;
    FRecordFolder = folder;
    Q_EMIT RecordFolderChanged();
}

QString TRadioSession::RecordingFolder() const {
    return FRecordFolder.isEmpty() ? DefaultRecordFolder() : FRecordFolder;
}

bool TRadioSession::SetRecording(bool on, QString* error) {
    if (on == FRecording)
        return true;
    QString why;
    if (!on) {
        if (FPlayer)
            FPlayer->StopRecording();
    } else if (!FPlayer || FState != IStreamPlayer::EState::Playing) {
        why =
            QCoreApplication::translate("TRadioSession", "Recording starts once a station plays.");
    } else if (!FPlayer->StartRecording(FRecordFolder, &why)) {
        LogValue(this, QStringLiteral("!Recording not started: "), why);
    }
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        Q_EMIT RecordingFailed(why);
        return false;
    }
    FRecording = on;
    Q_EMIT RecordingChanged(on);
    return true;
}

void TRadioSession::SetState(IStreamPlayer::EState state) {
    if (state == IStreamPlayer::EState::Failed || state == IStreamPlayer::EState::Stopped)
        FConnecting = false;
    if (state == FState)
        return;
    const bool wasPlaying = IsPlaying();
    FState = state;
    Q_EMIT PlaybackChanged(state, FStation);
    if (wasPlaying && !IsPlaying())
        Q_EMIT ShiftChanged(); // whatever was paused or behind ended with the stream
}
