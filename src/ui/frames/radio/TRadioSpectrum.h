#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;
class TRadioSession;
class TLedScope;

// The level meter row of the radio screen (LayoutSpectrum with the LED scope Scope): 24
// columns of 20 segments that follow the playing stream's waveform about fifteen times a
// second. A click switches it off and on; it rests while the main window is minimised.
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
    void TimerSpecTimer();
    void UpdateVisualizer();
    void NullScope();
    void ScopeClick();

    bool SpectrumEnabled = true;
    bool flScopePaused = false;
    int SpecType = 2;

private:
    const TRadioSession& FSession;
    std::function<bool()> FWindowMinimized;
    QWidget* FLayoutSpectrum = nullptr;
    TLedScope* FScope = nullptr;
    QTimer FTimerSpec;
};
