#include "ui/frames/radio/TRadioPlaybackView.h"

#include "core/log/VyrDebug.h"
#include "core/util/StationNames.h"
#include "ui/frames/radio/TRadioNowPlayingView.h"
#include "ui/frames/radio/TRadioPlayerPanel.h"
#include "ui/frames/radio/TRadioSpectrum.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QWheelEvent>

TRadioPlaybackView::TRadioPlaybackView(TParts parts, QObject* parent)
    : QObject(parent), F(std::move(parts)) {
    connect(F.Panel->BtnPause, &QToolButton::clicked, this, &TRadioPlaybackView::BtnPauseClick);
    F.Panel->LabelStation->installEventFilter(this);
    F.Panel->installEventFilter(this);
    ConnectVolumeAndRecording();
    ConnectShift();
    // A station added by its address is named while it plays: the panel takes the name at once.
    connect(F.Session, &TRadioSession::StationRenamed, this, [this](const TStationRec& station) {
        F.Panel->LabelStation->SetDisplayText(VyrUtil::DoFixStationName(station.Name));
    });
    // Direct: a start shows "Connecting" before the command that started it returns. Nothing
    // here commands the session back, so no observer hears a change inside another one.
    connect(F.Session, &TRadioSession::PlaybackChanged, this, &TRadioPlaybackView::OnPlayback);
}

// The slider and the record button show the session's state, whoever changed it (a key, the
// mouse wheel, the desktop's media controls), and a failed recording says why.
void TRadioPlaybackView::ConnectVolumeAndRecording() {
    QSlider* slider = F.Panel->SliderVolume;
    QToolButton* record = F.Panel->BtnRecord;
    slider->setValue(qRound(F.Session->Volume() * 100));
    connect(slider, &QSlider::valueChanged, this,
            [this](int percent) { F.Session->SetVolume(percent / 100.0); });
    connect(F.Session, &TRadioSession::VolumeChanged, slider, [slider](double volume) {
        const QSignalBlocker quiet(slider);
        slider->setValue(qRound(volume * 100));
    });
    record->setChecked(F.Session->Recording());
    connect(record, &QToolButton::clicked, this,
            [this](bool checked) { F.Session->SetRecording(checked); });
    connect(F.Session, &TRadioSession::RecordingChanged, record, [record](bool on) {
        const QSignalBlocker quiet(record);
        record->setChecked(on);
    });
    connect(F.Session, &TRadioSession::RecordingFailed, this, [this](const QString& message) {
        const QSignalBlocker quiet(F.Panel->BtnRecord);
        F.Panel->BtnRecord->setChecked(F.Session->Recording());
        F.Desktop->ShowMessage(message);
    });
}

// Pause and the jumps are commands of the session; the panel shows where the listener is.
void TRadioPlaybackView::ConnectShift() {
    TRadioPlayerPanel* p = F.Panel;
    connect(p->BtnHold, &QToolButton::clicked, this, [this] { F.Session->TogglePause(); });
    connect(p->BtnBack30, &QToolButton::clicked, this, [this] { F.Session->Seek(-30000); });
    connect(p->BtnForward30, &QToolButton::clicked, this, [this] { F.Session->Seek(30000); });
    connect(p->BtnLive, &QToolButton::clicked, this, [this] { F.Session->GoLive(); });
    connect(F.Session, &TRadioSession::ShiftChanged, this, &TRadioPlaybackView::RenderShift);
    FShiftClock.setInterval(1000);
    connect(&FShiftClock, &QTimer::timeout, this, &TRadioPlaybackView::RenderShift);
}

void TRadioPlaybackView::RenderShift() {
    const TimeshiftPosition shift = F.Session->Shift();
    const bool canShift = F.Session->CanShift();
    F.Panel->RenderShift(shift, canShift);
    const bool behind = canShift && (shift.paused || shift.delayed);
    if (behind && !FShiftClock.isActive())
        FShiftClock.start();
    else if (!behind)
        FShiftClock.stop();
}

void TRadioPlaybackView::StepVolume(int percent) {
    F.Session->SetVolume(F.Session->Volume() + percent / 100.0);
}

TRadioPlaybackView::~TRadioPlaybackView() = default;

void TRadioPlaybackView::Call(const std::function<void()>& hook) const {
    if (hook)
        hook();
}

QString TRadioPlaybackView::DisplayName(const QString& name) {
    return VyrUtil::DoubleEveryAmp(name);
}

QString TRadioPlaybackView::ShownAddress(const QString& url) {
    const QString shown = VyrUtil::DoDoubleAmp(url);
    const qsizetype query = shown.indexOf(QLatin1Char('?'));
    return query >= 0 ? shown.left(query) : shown;
}

void TRadioPlaybackView::Init() {
    Log(this, QStringLiteral("TFrameRadio.Init"));
    F.Session->Init();
    F.Spectrum->Rest();
    ShowStopped();
    F.Host->CheckFrames();
}

void TRadioPlaybackView::OnPlayback(IStreamPlayer::EState state, const TStationRec& station) {
    using EState = IStreamPlayer::EState;
    switch (state) {
    case EState::Opening:
        ShowConnecting(station);
        break;
    case EState::Playing:
        if (!FPlayingShown) {
            ShowPlaying();
            break;
        }
        [[fallthrough]];
    case EState::Reconnecting:
        // The play panel holds its place while the session opens a lost station again.
        if (FPlayingShown) {
            FView.Reconnecting = state == EState::Reconnecting;
            Show(FView);
        }
        break;
    case EState::Failed:
        ShowFailed();
        break;
    case EState::Stopped:
        ShowStopped();
        break;
    }
    RenderShift();
}

// While a stream opens the station lists take no clicks, so the listener cannot queue starts
// faster than the engine opens them.
void TRadioPlaybackView::ShowConnecting(const TStationRec& station) {
    F.Spectrum->NullScope();
    Call(F.LockStationLists);
    F.Host->CheckFrames();
    Show({TPlaybackView::EMode::Connecting, DisplayName(station.Name),
          ShownAddress(F.Session->Url())});
    F.Host->CheckFrames();
}

void TRadioPlaybackView::ShowPlaying() {
    Show({TPlaybackView::EMode::Playing, FView.Station, FView.Address});
    FPlayingShown = true;
    F.NowPlaying->ResetCover();
    F.Host->CheckFrames();
    F.Host->SetWakeLock();
    if (F.Spectrum->SpectrumEnabled)
        F.Spectrum->Run();
    F.Host->CheckAd();
    Call(F.UnlockStationLists);
}

// A failed start says why; a station the session gave up on after it played leaves the play
// panel for the same message.
void TRadioPlaybackView::ShowFailed() {
    if (FPlayingShown)
        ShowStopped();
    FView = {TPlaybackView::EMode::Failed, DisplayName(F.Session->Station().Name),
             ShownAddress(F.Session->Url())};
    FView.NoOutput = F.Session->NoOutput();
    FView.Reason = F.Session->FailReason();
    Show(FView);
    Call(F.UnlockStationLists);
}

void TRadioPlaybackView::ShowStopped() {
    F.Spectrum->Rest();
    FPlayingShown = false;
    Show({});
    F.Spectrum->NullScope();
    F.Host->CheckFrames();
    F.Host->RemoveWakeLock();
    Call(F.UnlockStationLists);
}

void TRadioPlaybackView::Show(const TPlaybackView& view) {
    FView = view;
    F.Panel->Render(FView);
}

void TRadioPlaybackView::BtnPauseClick() {
    Log(this, QStringLiteral("Pause-Button clicked"));
    F.Session->Stop();
}

void TRadioPlaybackView::LabelStationClick() {
    const QString hp = F.Session->Stats().CurrentStation().HP;
    if (!hp.trimmed().isEmpty())
        F.Desktop->OpenURL(QUrl(hp).toString(QUrl::FullyEncoded));
}

bool TRadioPlaybackView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == F.Panel && event->type() == QEvent::Wheel) {
        // One notch of the wheel anywhere over the player area is five percent.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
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
