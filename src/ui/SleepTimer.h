#pragma once

#include <QObject>
#include <QTimer>

class IMainConfig;
class QAbstractButton;
class QGraphicsColorizeEffect;
class QLabel;
class QWidget;

// The sleep timer of the bottom bar: the listener gives minutes, the badge counts them down once
// a minute, and at zero playback stops. The last count given is kept in the settings.
class TSleepTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int cMaxMinutes = 1440;

    struct TControls {
        QAbstractButton* Button; // opens the input, or stops a running timer
        QWidget* Badge;          // shown while the timer runs
        QLabel* Label;           // minutes left; a click acts like the button
        QWidget* DialogParent;
    };

    TSleepTimer(TControls controls, IMainConfig& cfg, QObject* parent = nullptr);

    void BtnTimerClick();
    // One minute passed.
    void SleepTimerTimer();
    bool IsRunning() const { return FTimer.isActive(); }
    // The minutes of the latest accepted input (the stored value until then).
    int Minutes() const { return FMinutes; }

Q_SIGNALS:
    void Expired();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void SetBadge(bool on);
    void PlaceBadge();
    void ShowRemaining(int minutes);
    void OnInput(int result, const QString& text);

    TControls FControls;
    IMainConfig& FCfg;
    QTimer FTimer;
    QGraphicsColorizeEffect* FFill = nullptr;
    int FMinutes = 0;
    int FElapsed = 0;
    QString FIdleTip; // the button's own tip while no timer runs
};
