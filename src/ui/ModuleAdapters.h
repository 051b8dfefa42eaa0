#pragma once

#include "ui/MainServices.h"

#include <memory>
#include <mutex>

class TDM;
class TDMUser;
class TSettings;
class TDirectoryService;
namespace Account {
class TAccountService;
}
struct TDirectorySettings;

// The start sequence's handle on the user database the application opened.
class TUserDbModule final : public IUserDatabase {
public:
    explicit TUserDbModule(std::shared_ptr<TDMUser> db) : FDB(std::move(db)) {}
    QString EmptyAll() override;
    void ReadFirstLibraryView() override;
    std::optional<TLibraryController::FirstView> TakeFirstLibraryView() override;

private:
    std::shared_ptr<TDMUser> FDB;
    std::mutex FFirstViewLock; // written by the start's worker, taken by the UI thread
    std::optional<TLibraryController::FirstView> FFirstView;
};

// The login at start through the listener's account service.
class TAccountLogin final : public IAccountLogin {
public:
    explicit TAccountLogin(Account::TAccountService& account) : FAccount(account) {}
    void LoginWithStoredAccount(TLoginDone done) override;

private:
    Account::TAccountService& FAccount;
};

// Opens User.sdb in the configuration module's folders (null without one). Call on a worker.
std::shared_ptr<TDMUser> CreateUserDatabase(TSettings& settings);
// The directory client, created at once; the server is chosen in the background. May be called
// on a worker: the service is handed to the UI thread, where its answers arrive.
std::unique_ptr<TDirectoryService> CreateDirectoryService(TDirectorySettings settings,
                                                          std::shared_ptr<TDMUser> user);
// The same with the configured servers (VYRENTA_RADIO_SERVER names the only one).
std::unique_ptr<TDirectoryService> CreateDirectoryClient(const TSettings& settings,
                                                         std::shared_ptr<TDMUser> user);
