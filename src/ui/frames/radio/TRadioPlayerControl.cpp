#include "ui/frames/radio/TRadioPlayerControl.h"

#include "core/log/VyrDebug.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/TRadioSpectrum.h"
#include "ui/widgets/TBusyIndicator.h"
#include "ui/widgets/TCoverView.h"
#include "ui/widgets/TDisplayLabel.h"
#include "ui/widgets/TRoundPanel.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace {
const QString cConnecting = QStringLiteral("Connecting");
const QString cConnectionFailed = QStringLiteral("Connection failed, please try again later");
} // namespace

TRadioPlayerControl::TRadioPlayerControl(TParts parts, TStreamPlayerFactory factory,
                                         QObject* parent)
    : QObject(parent), F(std::move(parts)), FFactory(std::move(factory)) {
    // Parented so that tests and the debug screen find the timers by name.
    FPlayTimer.setParent(this);
    FTimerRadio.setParent(this);
    FPlayTimer.setObjectName(QStringLiteral("PlayTimer"));
    FPlayTimer.setInterval(cPlayTimerMs);
    FTimerRadio.setObjectName(QStringLiteral("TimerRadio"));
    FTimerRadio.setInterval(cRadioTimerMs);
    connect(&FPlayTimer, &QTimer::timeout, this, &TRadioPlayerControl::PlayTimerTimer);
    connect(&FTimerRadio, &QTimer::timeout, this, &TRadioPlayerControl::TimerRadioTimer);
    connect(F.Panel->BtnPause, &QToolButton::clicked, this, &TRadioPlayerControl::BtnPauseClick);
    F.Panel->LabelStation->installEventFilter(this);
}

TRadioPlayerControl::~TRadioPlayerControl() = default;

void TRadioPlayerControl::Call(const std::function<void()>& hook) const {
    if (hook)
        hook();
}

QString TRadioPlayerControl::DisplayName(const QString& name) {
    QString shown = name;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString TRadioPlayerControl::ShownAddress(const QString& url) {
    QString shown = url;
    if (!shown.contains(QStringLiteral("&&")))
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype query = shown.indexOf(QLatin1Char('?'));
    return query >= 0 ? shown.left(query) : shown;
}

void TRadioPlayerControl::Init() {
    Log(this, QStringLiteral("TFrameRadio.Init"));
    F.Stats->ResetForInit();
    FTimerRadio.start();
    FPlayTimer.stop();
    F.Spectrum->TimerSpec().stop();
    RebuildPlayer();
    StopPlay();
    Call(F.Host->CheckFrames);
}

// Every Init starts from a fresh engine; the old one is destroyed first so that exactly one
// player exists and no stream of the old one keeps playing.
void TRadioPlayerControl::RebuildPlayer() {
    FPlayer.reset();
    ++FPlayerGeneration;
    FSession = 0;
    if (!FFactory)
        return;
    try {
        FPlayer = FFactory();
        if (!FPlayer)
            return;
        const quint64 generation = FPlayerGeneration;
        IStreamPlayer* player = FPlayer.get();
        // Queued: a result always arrives after Open has handed back its session id.
        connect(
            player, &IStreamPlayer::PlayResult, this,
            [this, generation](quint64 session, bool ok) { OnPlayResult(generation, session, ok); },
            Qt::QueuedConnection);
        connect(
            player, &IStreamPlayer::StateChanged, this,
            [this, generation](quint64 session, IStreamPlayer::EState state) {
                OnStateChanged(generation, session, state);
            },
            Qt::QueuedConnection);
        connect(player, &IStreamPlayer::BroadcastInfoProc, this,
                [this](const QString& name, const QString& bitrate) {
                    const QString shown =
                        name.trimmed().isEmpty() ? F.Stats->CurrentStation().Name : name;
                    LogValue(this, QStringLiteral("BROADCAST: "),
                             shown + QStringLiteral(" BITRATE=") + bitrate);
                });
        connect(player, &IStreamPlayer::BroadcastMetaProc, F.NowPlaying,
                &TRadioNowPlayingView::BroadcastMetaProc);
        if (FPlayer->Init())
            Log(this, QStringLiteral("Player.Init successful"));
        else
            Log(this, QStringLiteral("!Player.Init failed"));
    } catch (const std::exception& e) {
        Log(this, QStringLiteral("!Player.Init Exception = ") + QString::fromUtf8(e.what()));
    }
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
    for (QToolButton* b : {F.Panel->BtnFav, F.Panel->BtnSpotify, F.Panel->BtnYT})
        b->setEnabled(false);
    if (FPlayer && FPlayer->State() != IStreamPlayer::EState::Stopped) {
        if (FPlayer->IsPlay())
            Log(this, QStringLiteral("#Player.IsPlay"));
        if (FPlayer->IsOpening())
            Log(this, QStringLiteral("#Player.IsOpening"));
        FPlayer->Stop();
    }
    StopPlay();
    Call(F.LockStationLists);
    Call(F.Host->CheckFrames);
    FShownAddress = ShownAddress(aURL);
    ShowConnecting(DisplayName(station.Name), FShownAddress);
    Call(F.Host->CheckFrames);
    F.Stats->SetCurrentStation(FPending);
    LogValue(this, QStringLiteral("FCurStation = "),
             QStringLiteral("%1 UUID = %2 HP = %3").arg(station.Name, station.UUID, station.HP));
    if (!FPlayer) {
        ShowFailed();
        return;
    }
    FSession = FPlayer->Open(aURL);
}

void TRadioPlayerControl::ShowConnecting(const QString& displayName, const QString& shownAddress) {
    TRadioPlayerPanel* p = F.Panel;
    p->setUpdatesEnabled(false);
    p->BtnPlay->hide();
    p->ConIndi->show();
    p->ConIndi->raise();
    p->LabelConnect->SetDisplayText(cConnecting);
    p->LabelURL->SetDisplayText(shownAddress);
    p->LabelStation->SetDisplayText(displayName);
    p->LabelStation->hide();
    p->LabelSong->SetDisplayText({});
    p->RectYear->hide();
    p->LabelYear->clear();
    p->LabelConnect->show();
    p->RectConnect->show();
    p->ConIndi->SetAnimate(true);
    p->setUpdatesEnabled(true);
}

void TRadioPlayerControl::OnPlayResult(quint64 generation, quint64 session, bool ok) {
    if (generation != FPlayerGeneration || session != FSession || session == 0) {
        Log(this, QStringLiteral("#late play result of an earlier start dropped"));
        if (ok && generation == FPlayerGeneration && FPlayer)
            FPlayer->StopSession(session);
        return;
    }
    if (!ok) {
        ShowFailed();
        return;
    }
    if (!FPlayer->IsPlay() && !FPlayer->IsReconnecting()) {
        // The stream went away between opening and this result: as good as a failed start.
        ShowFailed();
        return;
    }
    PlayingSwitch();
    Call(F.Host->SetWakeLock);
    FPlayTimer.start();
    if (F.Spectrum->SpectrumEnabled)
        F.Spectrum->TimerSpec().start();
    Call(F.Host->CheckAd);
    Call(F.UnlockStationLists);
}

void TRadioPlayerControl::OnStateChanged(quint64 generation, quint64 session,
                                         IStreamPlayer::EState state) {
    if (generation != FPlayerGeneration || session != FSession || session == 0)
        return;
    TRadioPlayerPanel* p = F.Panel;
    switch (state) {
    case IStreamPlayer::EState::Reconnecting:
        if (FIsPlaying)
            p->LabelReconnect->show();
        break;
    case IStreamPlayer::EState::Playing:
        p->LabelReconnect->hide();
        break;
    case IStreamPlayer::EState::Failed:
        if (FIsPlaying) {
            // The engine gave up reconnecting: say so instead of showing a silent play panel.
            StopPlay();
            ShowConnecting(DisplayName(FPending.Name), FShownAddress);
            ShowFailed();
        }
        break;
    default:
        break;
    }
}

void TRadioPlayerControl::ShowFailed() {
    TRadioPlayerPanel* p = F.Panel;
    p->LabelConnect->SetDisplayText(cConnectionFailed);
    Call(F.UnlockStationLists);
    p->ConIndi->SetAnimate(false);
    p->ConIndi->hide();
    p->BtnPlay->show();
}

void TRadioPlayerControl::PlayingSwitch() {
    TRadioPlayerPanel* p = F.Panel;
    p->setUpdatesEnabled(false);
    p->RectConnect->hide();
    p->SetAreaHeight(TRadioPlayerPanel::cPlayHeight);
    p->ConIndi->SetAnimate(false);
    p->ConIndi->hide();
    p->RectPlay->show();
    p->RectCover->show();
    p->LabelStation->show();
    p->LabelReconnect->hide();
    F.Stats->BeginStretch(FPending);
    F.NowPlaying->StreamStarted(FPending.Name, FPending.UUID);
    FIsPlaying = true;
    Log(this, QStringLiteral("Radio started"));
    for (QToolButton* b : {p->BtnFav, p->BtnSpotify, p->BtnYT, p->BtnShare})
        b->show();
    F.NowPlaying->ResetCover();
    p->setUpdatesEnabled(true);
    Call(F.Host->CheckFrames);
    Q_EMIT PlayingChanged(true);
}

void TRadioPlayerControl::StopPlay() {
    Log(this, QStringLiteral("StopPlay"));
    FSession = 0; // whatever the engine still reports for the old start is now stale
    if (FPlayer)
        FPlayer->Stop();
    TRadioPlayerPanel* p = F.Panel;
    const bool wasPlaying = FIsPlaying;
    p->setUpdatesEnabled(false);
    p->SetAreaHeight(TRadioPlayerPanel::cConnectHeight);
    F.Spectrum->TimerSpec().stop();
    FPlayTimer.stop();
    F.Stats->EndStretch();
    FIsPlaying = false;
    p->BtnPlay->show();
    p->RectConnect->show();
    p->RectPlay->hide();
    p->LabelReconnect->hide();
    p->ConIndi->SetAnimate(false);
    p->ConIndi->hide();
    p->LabelURL->SetDisplayText({});
    p->LabelURL->setToolTip({});
    p->LabelConnect->SetDisplayText({});
    p->LabelSong->SetDisplayText({});
    p->LabelStation->SetDisplayText({});
    p->setUpdatesEnabled(true);
    F.NowPlaying->StreamStopped();
    F.Spectrum->NullScope();
    Call(F.Host->CheckFrames);
    Call(F.Host->RemoveWakeLock);
    Call(F.UnlockStationLists);
    if (wasPlaying)
        Q_EMIT PlayingChanged(false);
}

void TRadioPlayerControl::BtnPauseClick() {
    Log(this, QStringLiteral("Pause-Button clicked"));
    StopPlay();
}

void TRadioPlayerControl::LabelStationClick() {
    const QString hp = F.Stats->CurrentStation().HP;
    if (!hp.trimmed().isEmpty() && F.Host->OpenURL)
        F.Host->OpenURL(QUrl(hp));
}

void TRadioPlayerControl::PlayTimerTimer() {
    F.Stats->PlaySecondTick();
}

void TRadioPlayerControl::TimerRadioTimer() {
    F.Stats->MinuteTick();
    F.NowPlaying->MinuteTick();
}

bool TRadioPlayerControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == F.Panel->LabelStation && (event->type() == QEvent::MouseButtonRelease ||
                                             event->type() == QEvent::MouseButtonDblClick)) {
        LabelStationClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
