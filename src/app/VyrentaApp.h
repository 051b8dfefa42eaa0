#pragma once

#include "core/config/DM.h"
#include "core/util/ServiceSlot.h"
#include "ui/Desktop.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TfrmMain;
class TFrameRadio;
namespace Account {
class TAccountService;
}
class TOpenRequests;
class TSettings;
class TTranslations;
class TDMUser;
class TDirectoryService;
class TRadioSession;
class TAlarmClock;
class TStationHealthChecker;
class TXmasOffer;
class TAppDesktop;
class TAppLibraryHost;
class TCastSwitch;
class ICastControl;

// What the process hands to the application: the folders, the addresses given on the command
// line, and the two effects on the desktop (tests record them instead).
struct TAppOptions {
    TDMOptions DM;
    QStringList OpenArguments;
    QString WorkingDir;
    // Empty: the desktop's browser. False when the desktop had nothing to open it with.
    std::function<bool(const QString& url)> OpenURL;
    std::function<void(const QString& text)> ShowMessage; // empty: a message box on the window
    std::function<QDateTime()> Now;                       // empty: the local clock
};

// The whole application as main runs it. It owns every service (configuration and settings, the
// user database and the directory client once the start sequence opened them, the account, the
// radio session, the station health check) and the main window, which reaches them only through
// what its frames are given. Members go in reverse order of their creation, so the window leaves
// before what it uses.
class TVyrentaApp {
public:
    ~TVyrentaApp();

    TDM* DM() const { return FDM.get(); }
    TSettings& AppSettings() const { return *FSettings; }
    Account::TAccountService& Account() const { return *FAccount; }
    TRadioSession& Session() const { return *FSession; }
    TAlarmClock& Alarm() const { return *FAlarm; }
    // The background check of the library's stations.
    TStationHealthChecker& Health() const { return *FHealth; }
    TfrmMain& Window() const { return *FWindow; }
    // Casting to renderers on the network; null until the radio screen has shown.
    TCastSwitch* Cast() const { return FCast.get(); }
    TOpenRequests& Opener() const { return *FOpener; }
    // The Christmas offer the main timer and the side menu start.
    TXmasOffer* XmasOffer() const { return FXmasOffer.get(); }
    // The desktop effects the application was built with (messages, links).
    const TAppOptions& Options() const { return FOptions; }
    // The same effects as every screen uses them.
    IDesktop& Desktop() const;
    // The user database, or nullptr before the start sequence opened it.
    TDMUser* UserStore() const { return FUserDb->Get().get(); }
    // The same for work on other threads: the source may outlive this object, and what it
    // hands out keeps the database while that work runs.
    std::function<std::shared_ptr<TDMUser>()> UserDbSource() const {
        auto holder = FUserDb;
        return [holder] { return holder->Get(); };
    }
    // The directory client, or nullptr before the start sequence opened it.
    TDirectoryService* Directory() const { return FDirectory->Get().get(); }
    // Where a screen finds the user database and the directory client once they are open.
    const TServiceSlot<TDMUser>& UserStoreSlot() const { return *FUserDb; }
    const TServiceSlot<TDirectoryService>& DirectorySlot() const { return *FDirectory; }

private:
    friend std::unique_ptr<TVyrentaApp> BuildApplication(TAppOptions options);
    friend class TAppBuilder;
    friend class TAppRadioHost;
    friend class TAppLibraryHost;
    friend void WireCasting(TVyrentaApp& app, TfrmMain& window);
    TVyrentaApp() = default;

    // First in, last out: every text of the screens below is looked up through it.
    std::unique_ptr<TTranslations> FTranslations;
    TAppOptions FOptions;
    std::unique_ptr<TAppDesktop> FDesktop;
    std::unique_ptr<TDM> FDM;
    std::unique_ptr<TSettings> FSettings;
    std::shared_ptr<TServiceSlot<TDMUser>> FUserDb = std::make_shared<TServiceSlot<TDMUser>>();
    // The one radio session: screens, media keys and the desktop observe it; it outlives them.
    std::unique_ptr<TRadioSession> FSession;
    // Rings through the session, whether the window shows or only the tray.
    std::unique_ptr<TAlarmClock> FAlarm;
    std::unique_ptr<Account::TAccountService> FAccount;
    std::shared_ptr<TServiceSlot<TDirectoryService>> FDirectory =
        std::make_shared<TServiceSlot<TDirectoryService>>();
    std::unique_ptr<TStationHealthChecker> FHealth;
    // Where the session's sound goes (made once the radio screen shows) and the window's view
    // of it; both leave after the window and before the session.
    std::unique_ptr<TCastSwitch> FCast;
    std::unique_ptr<ICastControl> FCastControl;
    // What the radio screen's library asks of the application; it outlives the window.
    std::unique_ptr<TAppLibraryHost> FLibraryHost;
    std::unique_ptr<TfrmMain> FWindow;
    std::unique_ptr<TOpenRequests> FOpener;
    std::unique_ptr<TXmasOffer> FXmasOffer;
};

// Builds the application; main and the wiring tests both call it, so the app works as tested.
std::unique_ptr<TVyrentaApp> BuildApplication(TAppOptions options);
