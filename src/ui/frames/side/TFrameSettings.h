#pragma once

#include "core/util/ServiceSlot.h"
#include "ui/FrameBase.h"

#include <QPointer>

class IDesktop;
class QCheckBox;
class QComboBox;
class QPushButton;
class TDirectoryService;
class TDMUser;
class TSettings;

// The listener's preferences. A change is stored and applied the moment it is made: every
// screen that shows a setting listens to the settings object, so nothing waits for a restart
// or for the screen to close.
class TFrameSettings : public TFrameBase {
    Q_OBJECT
public:
    // The user database and the directory client count once the start opened them; "Clear
    // Cache" empties the picture folders of the configuration module.
    TFrameSettings(TSettings& settings, const TServiceSlot<TDMUser>& userDb,
                   const TServiceSlot<TDirectoryService>& directory, IDesktop& desktop,
                   QWidget* parent = nullptr);

    void Init() override;
    void BtnCacheClearClick();

private:
    QComboBox* ComboCountry = nullptr;
    QCheckBox* swSearchCountry = nullptr;
    QCheckBox* swStationHealth = nullptr;
    QPushButton* BtnCacheClear = nullptr;

    void FillCountries();
    void CountryChosen(int index);
    void CountryFirstToggled(bool on);
    void StationHealthToggled(bool on);
    void WatchDirectory();

    QStringList PictureCaches() const;

    TSettings& FSettings;
    const TServiceSlot<TDMUser>& FUserDb;
    const TServiceSlot<TDirectoryService>& FDirectory;
    IDesktop& FDesktop;
    QPointer<TDirectoryService> FWatched;
    bool FFilling = false;
};
