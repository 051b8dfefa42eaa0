#pragma once

#include "core/config/DM.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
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
class TRadioSession;
class TAlarmClock;
class TXmasOffer;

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

// The user database once the start sequence has opened it. The start's worker fills it while
// the window paints, and the UI thread and other workers (through UserDbSource) read it.
class TUserDbSlot {
public:
    std::shared_ptr<TDMUser> Get() const { return FDb.load(); }
    void Set(std::shared_ptr<TDMUser> db) { FDb.store(std::move(db)); }

private:
    std::atomic<std::shared_ptr<TDMUser>> FDb;
};

// The whole application as main runs it: configuration and settings, the user database once
// the start sequence opened it, the main window with the radio screen, the desktop opener.
// Members go in reverse order of their creation, so the window leaves before what it uses.
class TVyrentaApp {
public:
    ~TVyrentaApp();

    TDM* DM() const { return FDM.get(); }
    TSettings& AppSettings() const { return *FSettings; }
    Account::TAccountService& AccountService() const { return *FAccount; }
    TRadioSession& Session() const { return *FSession; }
    TAlarmClock& Alarm() const { return *FAlarm; }
    TfrmMain& Window() const { return *FWindow; }
    TOpenRequests& Opener() const { return *FOpener; }
    // The Christmas offer the main timer and the side menu start.
    TXmasOffer* XmasOffer() const { return FXmasOffer.get(); }
    // The desktop effects the application was built with (messages, links).
    const TAppOptions& Options() const { return FOptions; }
    // The user database, or nullptr before the start sequence opened it.
    TDMUser* OpenedUserDb() const { return FUserDb ? FUserDb->Get().get() : nullptr; }
    // The same for work on other threads: the source may outlive this object, and what it
    // hands out keeps the database while that work runs.
    std::function<std::shared_ptr<TDMUser>()> UserDbSource() const {
        auto holder = FUserDb;
        return [holder] { return holder ? holder->Get() : nullptr; };
    }

private:
    friend std::unique_ptr<TVyrentaApp> BuildApplication(TAppOptions options);
    friend class TAppBuilder;
    TVyrentaApp() = default;

    // First in, last out: every text of the screens below is looked up through it.
    std::unique_ptr<TTranslations> FTranslations;
    TAppOptions FOptions;
    std::unique_ptr<TDM> FDM;
    std::unique_ptr<TSettings> FSettings;
    std::shared_ptr<TUserDbSlot> FUserDb;
    // The one radio session: screens, media keys and the desktop observe it; it outlives them.
    std::unique_ptr<TRadioSession> FSession;
    // Rings through the session, whether the window shows or only the tray.
    std::unique_ptr<TAlarmClock> FAlarm;
    // The listener's account; the window's user database logs in through it.
    std::unique_ptr<Account::TAccountService> FAccount;
    std::unique_ptr<TfrmMain> FWindow;
    std::unique_ptr<TOpenRequests> FOpener;
    std::unique_ptr<TXmasOffer> FXmasOffer;
};

// Builds the application; main and the wiring tests both call it, so the app works as tested.
std::unique_ptr<TVyrentaApp> BuildApplication(TAppOptions options);
