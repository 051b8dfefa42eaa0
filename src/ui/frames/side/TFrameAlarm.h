#pragma once

#include "ui/FrameBase.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;
class QToolButton;
class TAlarmClock;
class TSettings;

// A station the alarm can ring with, as the list of choices shows it.
struct TAlarmStationChoice {
    QString Name;
    QString Uuid;
    QString Url;
};

// What the alarm screen works with: the stored plan, the clock that rings it, and the
// library's stations to choose from.
struct TAlarmServices {
    TSettings* Settings = nullptr;
    TAlarmClock* Clock = nullptr;
    std::function<QList<TAlarmStationChoice>()> Stations;
};

// The wake-up alarm: time, days (none: once), station, start volume, on or off. Every change
// is stored at once; while the alarm rings the screen offers snooze and stop.
class TFrameAlarm : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameAlarm(TAlarmServices services, QWidget* parent = nullptr);

    void Init() override;

    QCheckBox* CheckAlarmOn = nullptr;
    QTimeEdit* EditAlarmTime = nullptr;
    std::array<QToolButton*, 7> BtnDays{};
    QComboBox* ComboAlarmStation = nullptr;
    QSlider* SliderStartVolume = nullptr;
    QLabel* LabelStartVolume = nullptr;
    QCheckBox* CheckKeepAwake = nullptr;
    QLabel* LabelNextAlarm = nullptr;
    QPushButton* BtnSnooze = nullptr;
    QPushButton* BtnStopAlarm = nullptr;
    QPushButton* BtnClose = nullptr;

private:
    QWidget* BuildDays(QWidget* parent);
    void FillStations(const QString& chosenUuid);
    void ShowPlan();
    void StorePlan();
    void ShowState();

    TAlarmServices FServices;
    bool FShowing = false;
};
