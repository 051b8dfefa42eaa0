#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;
class TRadioSession;
class TLedScope;

// The level meter row of the radio screen (LayoutSpectrum with the LED scope Scope): 24
// columns of 20 segments that follow the waveform the listener hears about fifteen times a
// second, and drop to zero while nothing is heard (a stalled, reconnecting or ended stream). A
// click switches it off and on; it rests while the main window is minimised. The timer runs only
// while there is something to draw: from a successful start (Run) to the stop (Rest), and only
// while the meter is on screen: hiding the row, the screen or the window, or minimising the window,
// stops it, and showing or restoring starts it again.
class TRadioSpectrum : public QObject {
    Q_OBJECT
public:
    static constexpr int cChannels = 24;
    static constexpr int cSteps = 20;
    static constexpr int cTimerMs = 64;
    static constexpr int cRowHeight = 50;

    // Draws what the session's engine plays; rests while windowMinimized answers true.
    TRadioSpectrum(const TRadioSession& session, std::function<bool()> windowMinimized,
                   QObject* parent = nullptr);

    QWidget* LayoutSpectrum() const { return FLayoutSpectrum; }
    TLedScope* Scope() const { return FScope; }
    QTimer& TimerSpec() { return FTimerSpec; }

    void SetupScope();
    // The play-result handler's start and StopPlay's end of the drawing.
    void Run();
    void Rest();
    // The screen that holds the meter goes: no more show and hide events are followed (they
    // arrive while the screen's own parts are already gone).
    void Detach();
    void TimerSpecTimer();
    void UpdateVisualizer();
    void NullScope();
    void ScopeClick();

    bool SpectrumEnabled = true;
    bool flScopePaused = false;
    int SpecType = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindow();
    void FollowVisibility();
    void ClearHeardLevels();

    const TRadioSession& FSession;
    std::function<bool()> FWindowMinimized;
    QWidget* FLayoutSpectrum = nullptr;
    TLedScope* FScope = nullptr;
    QTimer FTimerSpec;
    bool FRunWanted = false;
    bool FUnmapped = false;
    bool FLevelsShown = false; // some column shows a level of heard audio
    QPointer<QWidget> FWatchedWindow;
};
