#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;
class IStreamPlayer;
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

    struct TSources {
        std::function<IStreamPlayer*()> Player;
        std::function<bool()> IsPlaying;
        std::function<bool()> IsMainWindowMinimized;
    };

    TRadioSpectrum(TSources sources, QObject* parent = nullptr);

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
    TSources FSources;
    QWidget* FLayoutSpectrum = nullptr;
    TLedScope* FScope = nullptr;
    QTimer FTimerSpec;
};
