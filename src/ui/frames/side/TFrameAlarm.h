#pragma once

#include "core/alarm/AlarmStations.h"
#include "core/util/ServiceSlot.h"
#include "ui/FrameBase.h"

#include <QList>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class TAlarmClock;
class TDMUser;
class TSettings;
class TTimeField;

// The wake-up alarm: time, days (none: once), station, start volume, on or off. Every change
// is stored at once; while the alarm rings the screen offers snooze and stop.
class TFrameAlarm : public TFrameBase {
    Q_OBJECT
public:
    // The stored plan, the clock that rings it, and the library (once open) whose stations the
    // alarm can ring with.
    TFrameAlarm(TSettings& settings, TAlarmClock& clock, const TServiceSlot<TDMUser>& library,
                QWidget* parent = nullptr);

    void Init() override;

    std::array<QPushButton*, 7> BtnDays{};

private:
    // Controls, named as their objectName; tests find them by that name.
    QCheckBox* CheckAlarmOn = nullptr;
    TTimeField* EditAlarmTime = nullptr;
    QComboBox* ComboAlarmStation = nullptr;
    QSlider* SliderStartVolume = nullptr;
    QLabel* LabelStartVolume = nullptr;
    QCheckBox* CheckKeepAwake = nullptr;
    QLabel* LabelAlarmDays = nullptr; // what no chosen day means
    QLabel* LabelNextAlarm = nullptr;
    QPushButton* BtnSnooze = nullptr;
    QPushButton* BtnStopAlarm = nullptr;
    QPushButton* BtnClose = nullptr;

    QWidget* BuildDays(QWidget* parent);
    void FillStations(const QString& chosenUuid);
    void ShowPlan();
    void StorePlan();
    void ShowState();
    void ShowHints(); // the lines that follow the inputs at once

    TSettings& FSettings;
    TAlarmClock& FClock;
    const TServiceSlot<TDMUser>& FLibrary;
    bool FShowing = false;
};
