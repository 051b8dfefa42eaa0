/*
 * Runs the radio screen's streams and keeps the player panel in step with them. A start stops what
 * ran before, shows the connecting view and keeps the id that the session's Open returns; the
 * engine's queued result then leads either to the playing view or to the failed one.
 * FPlayerGeneration and FSession together tell whether a report belongs to the current start, and
 * FView holds the last view, so later steps can change one field and render again. Once a station
 * plays, the session's own state drives the display. Init has to come first, because it connects
 * the engine's signals.
 */
#include "ui/frames/radio/TRadioPlayerControl.h"

#include "core/log/VyrDebug.h"
#include "core/player/StreamPlayer.h"
#include "core/util/StationNames.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/TRadioSpectrum.h"
#include "ui/widgets/TBusyIndicator.h"
#include "ui/widgets/TCoverView.h"
#include "ui/widgets/TDisplayLabel.h"
#include "ui/widgets/TRoundPanel.h"

#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

TRadioPlayerControl::TRadioPlayerControl(TParts parts, QObject* parent)
    : QObject(parent), F(std::move(parts)) {
    // Parented so that tests and the debug screen find the timers by name.
    FPlayTimer.setParent(this);
    // The timers are members and children at once. Members are destroyed before the QObject base
    // deletes its children, and a dying child leaves its parent's list, so neither timer is
    // deleted twice.
    FTimerRadio.setParent(this);
    FPlayTimer.setObjectName(QStringLiteral("PlayTimer"));
    FPlayTimer.setInterval(cPlayTimerMs);
    FTimerRadio.setObjectName(QStringLiteral("TimerRadio"));
    FTimerRadio.setInterval(cRadioTimerMs);
    // Neither timer runs yet: Init starts the minute timer, a successful play result the second
    // timer.
    connect(&FPlayTimer, &QTimer::timeout, this, &TRadioPlayerControl::PlayTimerTimer);
    connect(&FTimerRadio, &QTimer::timeout, this, &TRadioPlayerControl::TimerRadioTimer);
    connect(F.Panel->BtnPause, &QToolButton::clicked, this, &TRadioPlayerControl::BtnPauseClick);
    F.Panel->LabelStation->installEventFilter(this);
    F.Panel->installEventFilter(this);
    ConnectVolumeAndRecording();
    // A station added by its address is named while it plays: the panel takes the name at once.
    connect(F.Session, &TRadioSession::StationRenamed, this, [this](const TStationRec& station) {
        F.Panel->LabelStation->SetDisplayText(VyrUtil::DoFixStationName(station.Name));
    });
    // Queued: the display follows after every observer heard the change, never inside it.
    connect(
        F.Session, &TRadioSession::PlaybackChanged, this,
        [this](IStreamPlayer::EState state) { OnSessionPlayback(state); }, Qt::QueuedConnection);
}

// The slider and the record button show the session's state, whoever changed it (a key, the
// mouse wheel, the desktop's media controls), and a failed recording says why.
void TRadioPlayerControl::ConnectVolumeAndRecording() {
    QSlider* slider = F.Panel->SliderVolume;
    QToolButton* record = F.Panel->BtnRecord;
    // Set before the connection below, so the first value is not sent back as a command. Rounding
    // matters: 0.29 * 100 is slightly under 29 in a double, and cutting it off would show 28.
    slider->setValue(qRound(F.Session->Volume() * 100));
    connect(slider, &QSlider::valueChanged, this,
            [this](int percent) { F.Session->SetVolume(percent / 100.0); });
    connect(F.Session, &TRadioSession::VolumeChanged, slider, [slider](double volume) {
        // Without the blocker the rounded slider value would go back to the session: 0.333 shows
        // as 33 and would return as 0.33.
        const QSignalBlocker quiet(slider);
        slider->setValue(qRound(volume * 100));
    });
    record->setChecked(F.Session->Recording());
    // clicked does not fire on setChecked, so showing the session's state never starts or stops a
    // recording.
    connect(record, &QToolButton::clicked, this,
            [this](bool checked) { F.Session->SetRecording(checked); });
    connect(F.Session, &TRadioSession::RecordingChanged, record, [record](bool on) {
        const QSignalBlocker quiet(record);
        record->setChecked(on);
    });
    connect(F.Session, &TRadioSession::RecordingFailed, this, [this](const QString& message) {
        // The click has already flipped the button, so its state is read back from the session.
        const QSignalBlocker quiet(F.Panel->BtnRecord);
        F.Panel->BtnRecord->setChecked(F.Session->Recording());
        if (F.Host && F.Host->ShowMessage)
            F.Host->ShowMessage(message);
    });
}

// The slider is not touched here; it follows through VolumeChanged. A volume of 0.40 and a step of
// -5 ask for 0.35.
void TRadioPlayerControl::StepVolume(int percent) {
    F.Session->SetVolume(F.Session->Volume() + percent / 100.0);
}

TRadioPlayerControl::~TRadioPlayerControl() = default;

void TRadioPlayerControl::Call(const std::function<void()>& hook) const {
    // Hooks are optional, and calling an empty std::function throws.
    if (hook)
        hook();
}

// "R&B" becomes "R&&B", which a label draws as "R&B". The input must be the raw name, since a
// second pass would double the marks again.
QString TRadioPlayerControl::DisplayName(const QString& name) {
    QString shown = name;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// An address that already holds "&&" is left as it is. Otherwise "a&b?x=1&y=2" turns into
// "a&&b?x=1&&y=2" and is shown as "a&&b".
QString TRadioPlayerControl::ShownAddress(const QString& url) {
    QString shown = url;
    if (!shown.contains(QStringLiteral("&&")))
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype query = shown.indexOf(QLatin1Char('?'));
    return query >= 0 ? shown.left(query) : shown;
}

// Asked from the session each time instead of being kept, because Init has the session rebuild the
// engine.
IStreamPlayer* TRadioPlayerControl::Player() const {
    return F.Session->Player();
}

void TRadioPlayerControl::Init() {
    Log(this, QStringLiteral("TFrameRadio.Init"));
    F.Session->Stats().ResetForInit();
    FTimerRadio.start();
    FPlayTimer.stop();
    F.Spectrum->Rest();
    RebuildPlayer();
    StopPlay();
    Call(F.Host->CheckFrames);
}

// Every Init starts from a fresh engine of the session; results of the one before are dropped
// by their generation.
void TRadioPlayerControl::RebuildPlayer() {
    // Raised before the new engine is connected: a result still queued from generation 1 then
    // meets 2 and is dropped, even if both engines hand out the same session ids.
    ++FPlayerGeneration;
    FSession = 0;
    IStreamPlayer* player = F.Session->RebuildPlayer();
    if (!player)
        return;
    // The lambdas need this copy. Reading the member on delivery would compare it with itself and
    // let every old result through.
    const quint64 generation = FPlayerGeneration;
    // Queued: a result always arrives after Open has handed back its session id.
    connect(
        player, &IStreamPlayer::PlayResult, this,
        [this, generation](quint64 session, bool ok) { OnPlayResult(generation, session, ok); },
        Qt::QueuedConnection);
    connect(
        player, &IStreamPlayer::StateChanged, this,
        [this, generation](quint64 session, IStreamPlayer::EState state, const QString& text) {
            OnStateChanged(generation, session, state, text);
        },
        Qt::QueuedConnection);
    connect(player, &IStreamPlayer::BroadcastInfo, this,
            [this](quint64, const QString& name, const QString& bitrate) {
                const QString shown = name.trimmed().isEmpty() ? FPending.Name : name;
                LogValue(this, QStringLiteral("BROADCAST: "),
                         shown + QStringLiteral(" BITRATE=") + bitrate);
            });
}

void TRadioPlayerControl::StartPlay(const QString& aStation, const QString& aURL,
                                    const QString& aUUID, const QString& aHP,
                                    const QString& aTags) {
    TStationRec station;
    station.Name = aStation;
    station.UUID = aUUID;
    station.HP = aHP;
    station.Tags = aTags;
    StartPlay(station, aURL);
}

void TRadioPlayerControl::StartPlay(const TStationRec& station, const QString& aURL) {
    FPending = station;
    LogValue(this, QStringLiteral("StartPlay "), station.Name + QStringLiteral(" - ") + aURL);
    F.Spectrum->NullScope();
    // This only logs what is being replaced; the stop below happens in any case.
    if (IStreamPlayer* player = Player();
        player && player->State() != IStreamPlayer::EState::Stopped) {
        if (player->IsPlay())
            Log(this, QStringLiteral("#Player.IsPlay"));
        if (player->IsOpening())
            Log(this, QStringLiteral("#Player.IsOpening"));
    }
    StopPlay();
    // Must follow StopPlay, which ends by unlocking the lists. A good result, a failure or the
    // next stop releases them again.
    Call(F.LockStationLists);
    Call(F.Host->CheckFrames);
    Show({TPlaybackView::EMode::Connecting, DisplayName(station.Name), ShownAddress(aURL)});
    Call(F.Host->CheckFrames);
    FSession = F.Session->Open(station, aURL);
    Log(this, QStringLiteral("FCurStation = %1 UUID = %2 HP = %3")
                  .arg(station.Name, station.UUID, station.HP));
    // Without an engine no result will ever arrive, so the failure is shown here; otherwise the
    // lists would stay locked.
    if (!Player())
        ShowFailed();
}

// Callers that pass a fresh view reset the fields they leave out, such as Reason and Reconnecting;
// callers that pass FView keep them.
void TRadioPlayerControl::Show(const TPlaybackView& view) {
    FView = view;
    F.Panel->Render(FView);
}

void TRadioPlayerControl::OnPlayResult(quint64 generation, quint64 session, bool ok) {
    // The test for 0 is needed because StopPlay sets FSession to 0, and a report with id 0 would
    // otherwise match.
    if (generation != FPlayerGeneration || session != FSession || session == 0) {
        if (generation == FPlayerGeneration && session != 0 && session == F.Session->OpenSession())
            return; // the session opens the station again after an outage and follows it itself
        Log(this, QStringLiteral("#late play result of an earlier start dropped"));
        // A late success means a stream nobody waits for is running. If start 7 was replaced by
        // start 8, a good result for 7 stops only 7, and the panel stays on 8. Ids of an older
        // generation are not passed to the present engine.
        if (ok && generation == FPlayerGeneration && Player())
            Player()->StopSession(session);
        return;
    }
    if (!ok) {
        FView.Reason = Player() ? Player()->FailReason() : QString();
        ShowFailed();
        return;
    }
    if (!Player()->IsPlay()) {
        // The stream went away between opening and this result: as good as a failed start.
        ShowFailed();
        return;
    }
    PlayingSwitch();
    Call(F.Host->SetWakeLock);
    // Started only now, so the time spent connecting is not counted as play time.
    FPlayTimer.start();
    if (F.Spectrum->SpectrumEnabled)
        F.Spectrum->Run();
    Call(F.Host->CheckAd);
    Call(F.UnlockStationLists);
}

void TRadioPlayerControl::OnStateChanged(quint64 generation, quint64 session,
                                         IStreamPlayer::EState state, const QString& text) {
    if (generation != FPlayerGeneration || session != FSession || session == 0)
        return;
    // The start's own result follows and shows the failure; this says which one it is.
    FView.NoOutput = state == IStreamPlayer::EState::Failed && text == StreamPlayer::kTextNoOutput;
    switch (state) {
    case IStreamPlayer::EState::Reconnecting:
    case IStreamPlayer::EState::Playing:
        // Before the play result has switched the display, a Playing report changes nothing here;
        // OnPlayResult makes that switch.
        if (FIsPlaying) {
            FView.Reconnecting = state == IStreamPlayer::EState::Reconnecting;
            Show(FView);
        }
        break;
    case IStreamPlayer::EState::Failed:
        // An engine failure during play is not final: the session may already be reconnecting, so
        // its state is what gets shown.
        if (FIsPlaying)
            OnSessionPlayback(F.Session->State());
        break;
    default:
        break;
    }
}

// While a station plays the session decides: it keeps opening a station that went away in the
// background (the play panel says "Reconnecting...") until it comes back or the session gives
// up, and only then does the Failed display follow.
void TRadioPlayerControl::OnSessionPlayback(IStreamPlayer::EState state) {
    // Delivery is queued, so the session may have moved on. If Reconnecting and Playing are both
    // waiting, the first no longer matches the current state and is skipped.
    if (!FIsPlaying || state != F.Session->State())
        return;
    switch (state) {
    case IStreamPlayer::EState::Playing:
    case IStreamPlayer::EState::Reconnecting:
        FView.Reconnecting = state == IStreamPlayer::EState::Reconnecting;
        Show(FView);
        break;
    case IStreamPlayer::EState::Failed: {
        // Copied first because StopPlay empties FView. The texts are already in display form, so
        // they are reused without another pass through DisplayName.
        const TPlaybackView stopped = FView;
        StopPlay();
        FView = {TPlaybackView::EMode::Failed, stopped.Station, stopped.Address};
        ShowFailed();
        break;
    }
    default:
        break;
    }
}

void TRadioPlayerControl::ShowFailed() {
    // Only the mode changes, so the station, address, reason and NoOutput set by the callers reach
    // the panel.
    FView.Mode = TPlaybackView::EMode::Failed;
    Show(FView);
    Call(F.UnlockStationLists);
}

void TRadioPlayerControl::PlayingSwitch() {
    Show({TPlaybackView::EMode::Playing, FView.Station, FView.Address});
    F.Session->BeginPlaying();
    // Set before the hook and the signal below, so receivers that ask IsPlaying() get true.
    FIsPlaying = true;
    Log(this, QStringLiteral("Radio started"));
    F.NowPlaying->ResetCover();
    Call(F.Host->CheckFrames);
    Q_EMIT PlayingChanged(true);
}

void TRadioPlayerControl::StopPlay() {
    Log(this, QStringLiteral("StopPlay"));
    FSession = 0; // whatever the engine still reports for the old start is now stale
    const bool wasPlaying = FIsPlaying;
    F.Spectrum->Rest();
    FPlayTimer.stop();
    F.Session->Stop();
    FIsPlaying = false;
    Show({});
    F.Spectrum->NullScope();
    Call(F.Host->CheckFrames);
    Call(F.Host->RemoveWakeLock);
    Call(F.UnlockStationLists);
    // Sent last, when everything is already stopped, and only if a station had been playing;
    // repeated stops stay silent.
    if (wasPlaying)
        Q_EMIT PlayingChanged(false);
}

bool TRadioPlayerControl::CancelStart() {
    // StopPlay makes no difference between connecting and playing, so without this check a cancel
    // would also end a running station.
    if (!F.Session->Connecting())
        return false;
    Log(this, QStringLiteral("Start cancelled"));
    F.Session->CancelOpening();
    StopPlay();
    return true;
}

void TRadioPlayerControl::BtnPauseClick() {
    Log(this, QStringLiteral("Pause-Button clicked"));
    StopPlay();
}

void TRadioPlayerControl::LabelStationClick() {
    const QString hp = F.Session->Stats().CurrentStation().HP;
    // A homepage made of blanks counts as none.
    if (!hp.trimmed().isEmpty() && F.Host->OpenURL)
        F.Host->OpenURL(QUrl(hp));
}

void TRadioPlayerControl::PlayTimerTimer() {
    F.Session->Stats().PlaySecondTick();
}

// Runs from Init on, whether or not a station plays.
void TRadioPlayerControl::TimerRadioTimer() {
    F.Session->Stats().MinuteTick();
    F.Session->NowPlayingCore().MinuteTick();
}

bool TRadioPlayerControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == F.Panel && event->type() == QEvent::Wheel) {
        // One notch of the wheel anywhere over the player area is five percent.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // Only the direction counts: deltas of 120 and 240 both give one step. A purely sideways
        // scroll has a delta of 0 and leaves the volume alone, though the event is still consumed.
        if (delta != 0)
            StepVolume(delta > 0 ? cVolumeStep : -cVolumeStep);
        return true;
    }
    if (watched == F.Panel->LabelStation && (event->type() == QEvent::MouseButtonRelease ||
                                             event->type() == QEvent::MouseButtonDblClick)) {
        LabelStationClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
