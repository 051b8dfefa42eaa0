#pragma once

#include "ui/FrameBase.h"

#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class TDirectoryService;
class TDMUser;
class TSettings;

// What the settings screen needs from the rest of the program.
struct TSettingsServices {
    TSettings* Settings = nullptr;
    std::function<TDMUser*()> UserDb;              // null until the database is open
    std::function<TDirectoryService*()> Directory; // null until the directory client exists
    std::function<QStringList()> PictureCaches;    // folders "Clear Cache" empties
    std::function<void(const QString& text)> ShowMessage;
};

// The listener's preferences. A change is stored and applied the moment it is made: every
// screen that shows a setting listens to the settings object, so nothing waits for a restart
// or for the screen to close.
class TFrameSettings : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameSettings(TSettingsServices services, QWidget* parent = nullptr);

    void Init() override;
    void BtnCacheClearClick();

    QComboBox* ComboCountry = nullptr;
    QCheckBox* swSearchCountry = nullptr;
    QCheckBox* swStationHealth = nullptr;
    QPushButton* BtnCacheClear = nullptr;

private:
    void FillCountries();
    void CountryChosen(int index);
    void CountryFirstToggled(bool on);
    void StationHealthToggled(bool on);
    void WatchDirectory();

    TSettingsServices FServices;
    QPointer<TDirectoryService> FWatched;
    bool FFilling = false;
};
