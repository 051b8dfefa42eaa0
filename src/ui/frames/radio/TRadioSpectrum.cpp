#include "ui/frames/radio/TRadioSpectrum.h"

#include "core/log/VyrDebug.h"
#include "core/player/ScopeLevels.h"
#include "core/session/TRadioSession.h"
#include "ui/frames/radio/RadioSeams.h"
#include "ui/widgets/TLedScope.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QWidget>

TRadioSpectrum::TRadioSpectrum(const TRadioSession& session, std::function<bool()> windowMinimized,
                               QObject* parent)
    : QObject(parent), FSession(session), FWindowMinimized(std::move(windowMinimized)) {
    FLayoutSpectrum = new QWidget;
    FLayoutSpectrum->setObjectName(QStringLiteral("LayoutSpectrum"));
    FLayoutSpectrum->setFixedHeight(cRowHeight);
    FScope = new TLedScope(FLayoutSpectrum);
    FScope->setObjectName(QStringLiteral("Scope"));
    auto* row = new QHBoxLayout(FLayoutSpectrum);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(FScope);
    FTimerSpec.setParent(this);
    FTimerSpec.setObjectName(QStringLiteral("TimerSpec"));
    connect(&FTimerSpec, &QTimer::timeout, this, &TRadioSpectrum::TimerSpecTimer);
    connect(FScope, &TLedScope::Clicked, this, &TRadioSpectrum::ScopeClick);
    FScope->installEventFilter(this);
}

void TRadioSpectrum::Run() {
    FRunWanted = true;
    FollowVisibility();
}

void TRadioSpectrum::Rest() {
    FRunWanted = false;
    FTimerSpec.stop();
}

void TRadioSpectrum::Detach() {
    Rest();
    FScope->removeEventFilter(this);
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = nullptr;
    FWindowMinimized = nullptr;
}

// Show and hide reach the scope when its row, its screen or its window is shown or hidden
// (and, from the window system, when the window is minimised or restored); the window's
// state change is watched as well, since not every window system unmaps a minimised window.
bool TRadioSpectrum::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == FScope && (type == QEvent::Show || type == QEvent::Hide)) {
        // A hide from the window system (an unmapped window) leaves the widget "visible".
        FUnmapped = type == QEvent::Hide && event->spontaneous();
        if (type == QEvent::Show)
            WatchWindow();
        FollowVisibility();
    } else if (watched == FWatchedWindow && type == QEvent::WindowStateChange) {
        FollowVisibility();
    }
    return QObject::eventFilter(watched, event);
}

void TRadioSpectrum::WatchWindow() {
    QWidget* window = FScope->window();
    if (window == FWatchedWindow || window == FScope)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = window;
    window->installEventFilter(this);
}

// While minimised the display is cleared once, as the tick would have done, and the timer
// rests; nothing is read or drawn until the window is back.
void TRadioSpectrum::FollowVisibility() {
    const bool minimized = FWindowMinimized && FWindowMinimized();
    if (minimized && FRunWanted && SpectrumEnabled && !flScopePaused) {
        flScopePaused = true;
        NullScope();
    }
    const bool onScreen = FScope->isVisible() && !FUnmapped;
    if (FRunWanted && onScreen && !minimized) {
        if (!FTimerSpec.isActive())
            FTimerSpec.start();
    } else {
        FTimerSpec.stop();
    }
}

void TRadioSpectrum::SetupScope() {
    Log(this, QStringLiteral("SetupScope"));
    FTimerSpec.setInterval(cTimerMs);
    FScope->ClearChannels();
    for (int i = 0; i < cChannels; ++i)
        FScope->AddChannel(cSteps, false);
    FScope->setVisible(true);
}

void TRadioSpectrum::TimerSpecTimer() {
    if (!SpectrumEnabled)
        return;
    const bool minimized = FWindowMinimized && FWindowMinimized();
    if (!minimized) {
        flScopePaused = false;
        if (FSession.State() == IStreamPlayer::EState::Playing && SpecType == 2)
            UpdateVisualizer();
        else
            ClearHeardLevels(); // reconnecting, ended or failed: nothing is heard
    } else if (!flScopePaused) {
        flScopePaused = true;
        NullScope();
    }
}

// The engine keeps its latest block of samples ready, so one read is a short copy and can
// happen right here on the UI thread; each drawing uses one complete block.
void TRadioSpectrum::UpdateVisualizer() {
    const std::vector<qint16> samples = FSession.LevelData();
    if (samples.empty()) {
        ClearHeardLevels(); // the stream stalled: the listener hears the output's silence
        return;
    }
    const int steps = FScope->ChannelCount() > 0 ? FScope->Channel(0).Steps : cSteps;
    FScope->SetValues(ScopeLevels::Compute(samples.data(), static_cast<int>(samples.size()),
                                           FScope->ChannelCount(), steps));
    FLevelsShown = true;
}

// The meter shows only what is heard; cleared once, so a long gap logs one line.
void TRadioSpectrum::ClearHeardLevels() {
    if (FLevelsShown)
        NullScope();
}

void TRadioSpectrum::NullScope() {
    Log(this, QStringLiteral("NullScope"));
    FLevelsShown = false;
    for (int i = 0; i < FScope->ChannelCount(); ++i) {
        FScope->SetValue(i, 0);
        FScope->SetPeakValue(i, 0);
    }
}

void TRadioSpectrum::ScopeClick() {
    const bool wasOn = SpectrumEnabled;
    SpectrumEnabled = !SpectrumEnabled;
    if (wasOn)
        NullScope();
}
