/*
 * Adapts the configuration module and its settings object to the interface the main window works
 * with. It stores no values of its own: each call is passed on to one of the two objects it refers
 * to.
 */
#pragma once

#include "ui/MainServices.h"

// Forward declarations are enough for reference members and keep the configuration headers out of
// the files that include this one.
class TDM;
class TSettings;

// The main window's view of the configuration: values through the settings object (so every
// read and write holds the configuration lock), start flags of the configuration module.
class TDMMainConfig final : public IMainConfig {
public:
    // Both objects are borrowed, so they must outlive this one.
    TDMMainConfig(TDM& dm, TSettings& settings) : FDM(dm), FSettings(settings) {}

    TDM& DM() const { return FDM; }

    QString Name() const override;
    QString Homepage() const override;
    bool CheckForUpdates() const override;
    QDateTime LastUpdateCheck() const override;
    bool AppUpdateIniExists() const override;
    bool InitialStart() const override;
    void SetInitialStart(bool on) override;
    bool WizardShown() const override;
    void SetWizardShown(bool on) override;
    bool UseFrontApi() const override;
    int SleepTimer() const override;
    void SetSleepTimer(int minutes) override;
    void SetLastStopBySaveState(bool on) override;
    int Metric_TotalStarts() const override;
    void SetMetric_TotalStarts(int starts) override;
    bool HintXMAS_Shown() const override;
    void SetHintXMAS_Shown(bool on, const QDateTime& when) override;
    // May block for up to five seconds when called off the UI thread.
    bool HasAccount() const override;
    bool UseWakeLock() const override;
    bool UpdCheckWithMsg() const override;
    void SetUpdCheckWithMsg(bool on) override;
    bool VeryInitialStart() const override;
    void SetVeryInitialStart(bool on) override;
    void ClearErr() override;
    QString ConfigProblem() const override;
    void SaveCfg() override;

private:
    TDM& FDM;
    TSettings& FSettings;
};
