#pragma once

#include "core/library/TLibraryController.h"
#include "ui/Desktop.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TFrameRadio;

// The main window reaches the rest of the application only through these seams. The
// composition root (src/app/main.cpp) wires them to the real modules; tests wire doubles.

// The configuration values and start-up flags the main window reads and writes. An adapter
// over TDM / TAppCfg / TUserCfg implements it.
class IMainConfig {
public:
    virtual ~IMainConfig() = default;

    virtual QString Name() const = 0;
    virtual QString Homepage() const = 0;
    virtual bool CheckForUpdates() const = 0;
    virtual QDateTime LastUpdateCheck() const = 0;
    virtual bool AppUpdateIniExists() const = 0;
    virtual bool InitialStart() const = 0;
    virtual void SetInitialStart(bool on) = 0;
    virtual bool WizardShown() const = 0;
    virtual void SetWizardShown(bool on) = 0;
    virtual bool UseFrontApi() const = 0;
    virtual int SleepTimer() const = 0;
    virtual void SetSleepTimer(int minutes) = 0;
    virtual void SetLastStopBySaveState(bool on) = 0;

    // TUserCfg
    virtual int Metric_TotalStarts() const = 0;
    virtual void SetMetric_TotalStarts(int starts) = 0;
    virtual bool HintXMAS_Shown() const = 0;
    virtual void SetHintXMAS_Shown(bool on, const QDateTime& when) = 0;
    virtual bool HasAccount() const = 0; // Account and Password both stored
    virtual bool UseWakeLock() const = 0;

    // TDM flags
    virtual bool UpdCheckWithMsg() const = 0;
    virtual void SetUpdCheckWithMsg(bool on) = 0;
    virtual bool VeryInitialStart() const = 0;
    virtual void SetVeryInitialStart(bool on) = 0;
    virtual void ClearErr() = 0;
    // Set when app.ini exists but could not be read: the text for the listener. The start then
    // treats nothing as a first start and the file is never written.
    virtual QString ConfigProblem() const { return {}; }

    virtual void SaveCfg() = 0;
};

// The user database (TDMUser) as the start sequence opens it. Created on a worker: its creation
// opens and upgrades User.sdb. The application keeps the database; this is only the start's handle.
class IUserDatabase {
public:
    virtual ~IUserDatabase() = default;
    // Empties the library at a new installation's first start; returns the copy kept of a
    // library that had rows (empty when there was nothing to keep).
    virtual QString EmptyAll() = 0;
    // On the start's worker, right after opening: reads what the library screen shows first, so
    // the UI thread takes the rows (once) instead of reading them while the listener waits.
    virtual void ReadFirstLibraryView() {}
    virtual std::optional<TLibraryController::FirstView> TakeFirstLibraryView() {
        return std::nullopt;
    }
};

// The listener's account as the start sequence needs it.
class IAccountLogin {
public:
    virtual ~IAccountLogin() = default;
    // Logs in with the stored account and returns at once; done(ok, err) runs on the UI thread
    // (call it there), err telling why it failed.
    using TLoginDone = std::function<void(bool ok, const QString& err)>;
    virtual void LoginWithStoredAccount(TLoginDone done) = 0;
};

enum class TUpdateCheckResult { Done, Failed, NoInformation };

// Fetches the update information on the UI thread without waiting for it: done(result) runs
// there once the check ended. withMsg lets it ask the listener.
class IUpdateChecker {
public:
    using TDone = std::function<void(TUpdateCheckResult result)>;
    virtual ~IUpdateChecker() = default;
    virtual void DownloadUpdateInfo(bool withMsg, TDone done) = 0;
};

// Shipped until the online services exist: there is never update information.
class TNoUpdateInfo final : public IUpdateChecker {
public:
    void DownloadUpdateInfo(bool, TDone done) override { done(TUpdateCheckResult::NoInformation); }
};

struct TMainServices {
    // Empty: settings kept in memory for this run only.
    std::shared_ptr<IMainConfig> Config;
    // Opens the directory client for the application, which keeps it; throws when it cannot.
    // Called on the start's worker: opening is instant, the server is chosen in the background.
    std::function<void()> OpenDirectory;
    std::function<std::unique_ptr<IUserDatabase>()> CreateUserDb;
    // Empty: nobody logs in at start.
    std::shared_ptr<IAccountLogin> Account;
    std::shared_ptr<IUpdateChecker> UpdateChecker = std::make_shared<TNoUpdateInfo>();
    // Prepares and shows the Christmas hint (hint frame); called on the UI thread.
    std::function<void()> ShowXmasHint;
    // Stops playback (the sleep timer commands the radio session); defaults to the radio
    // frame's StopPlay.
    std::function<void()> StopPlay;
    // Where the window opens web pages for the listener; empty: the system's browser.
    IDesktop* Desktop = nullptr;
    // Builds the radio screen with its player and library; empty: a screen without either.
    std::function<TFrameRadio*(QWidget*)> CreateRadioFrame;
    // Local time; tests pin it.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    // Screen height used for the start geometry; 0 = the primary screen's.
    int ScreenHeightOverride = 0;
    // Where pictures drawn from SVG are kept between starts (the logo); empty: drawn each time.
    QString PictureCachePath;
};

// A config kept in memory: used when the configuration module is missing and by tests.
class TMemoryMainConfig : public IMainConfig {
public:
    QString FName = "Vyrenta FM";
    QString FHomepage;
    bool FCheckForUpdates = true;
    QDateTime FLastUpdateCheck = QDateTime::currentDateTime().addDays(-10);
    bool FAppUpdateIniExists = false;
    bool FInitialStart = true;
    bool FWizardShown = false;
    bool FUseFrontApi = false;
    int FSleepTimer = 60;
    bool FLastStopBySaveState = false;
    int FTotalStarts = 0;
    bool FHintXMAS_Shown = false;
    QDateTime FHintXMAS_ShownDate;
    bool FHasAccount = false;
    bool FUseWakeLock = false;
    bool FUpdCheckWithMsg = false;
    bool FVeryInitialStart = false;
    QString FConfigProblem;
    int SaveCount = 0;
    bool FSavedWizardShown = false; // as the last save stored it

    QString Name() const override { return FName; }
    QString Homepage() const override { return FHomepage; }
    bool CheckForUpdates() const override { return FCheckForUpdates; }
    QDateTime LastUpdateCheck() const override { return FLastUpdateCheck; }
    bool AppUpdateIniExists() const override { return FAppUpdateIniExists; }
    bool InitialStart() const override { return FInitialStart; }
    void SetInitialStart(bool on) override { FInitialStart = on; }
    bool WizardShown() const override { return FWizardShown; }
    void SetWizardShown(bool on) override { FWizardShown = on; }
    bool UseFrontApi() const override { return FUseFrontApi; }
    int SleepTimer() const override { return FSleepTimer; }
    void SetSleepTimer(int minutes) override { FSleepTimer = minutes; }
    void SetLastStopBySaveState(bool on) override { FLastStopBySaveState = on; }
    int Metric_TotalStarts() const override { return FTotalStarts; }
    void SetMetric_TotalStarts(int starts) override { FTotalStarts = starts; }
    bool HintXMAS_Shown() const override { return FHintXMAS_Shown; }
    void SetHintXMAS_Shown(bool on, const QDateTime& when) override {
        FHintXMAS_Shown = on;
        FHintXMAS_ShownDate = when;
    }
    bool HasAccount() const override { return FHasAccount; }
    bool UseWakeLock() const override { return FUseWakeLock; }
    bool UpdCheckWithMsg() const override { return FUpdCheckWithMsg; }
    void SetUpdCheckWithMsg(bool on) override { FUpdCheckWithMsg = on; }
    bool VeryInitialStart() const override { return FVeryInitialStart; }
    void SetVeryInitialStart(bool on) override { FVeryInitialStart = on; }
    void ClearErr() override {}
    QString ConfigProblem() const override { return FConfigProblem; }
    void SaveCfg() override {
        ++SaveCount;
        FSavedWizardShown = FWizardShown;
    }
};
