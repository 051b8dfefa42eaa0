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

// The user database as the main window sees it.
class TUserDbModule final : public IUserDatabase {
public:
    // account may be null: the application then has no account service.
    explicit TUserDbModule(std::shared_ptr<TDMUser> db, Account::TAccountService* account = nullptr)
        : FDB(std::move(db)), FAccount(account) {}
    QString EmptyAll() override;
    bool ApiLogin(QString& err) override;
    bool LoggedIn() const override;
    void ApiUpdateCats() override;
    void ReadFirstLibraryView() override;
    std::optional<Store::FirstLibraryView> TakeFirstLibraryView() override;
    TDMUser& DB() const { return *FDB; }

private:
    std::shared_ptr<TDMUser> FDB;
    Account::TAccountService* FAccount;
    std::mutex FFirstViewLock; // written by the start's worker, taken by the UI thread
    std::optional<Store::FirstLibraryView> FFirstView;
};

// The directory client as the main window sees it: its asynchronous front, so the window never
// waits on a directory server.
class TDirectoryModule final : public IDirectoryModule {
public:
    explicit TDirectoryModule(std::unique_ptr<TDirectoryService> service);
    ~TDirectoryModule() override;
    void CloseSearch() override;
    void RefreshListsIfNeeded() override;
    TDirectoryService& Service() const { return *FService; }

private:
    std::unique_ptr<TDirectoryService> FService;
};

// The directory client behind the window's module; null until the start sequence created it.
TDirectoryService* DirectoryServiceOf(IDirectoryModule* module);

// Opens User.sdb in the configuration module's folders (null without one). Call on a worker.
std::shared_ptr<TDMUser> CreateUserDatabase(TSettings& settings);
// The directory client, created at once; the server is chosen in the background. May be called
// on a worker: the service is handed to the UI thread, where its answers arrive.
std::unique_ptr<TDirectoryService> CreateDirectoryService(TDirectorySettings settings,
                                                          std::shared_ptr<TDMUser> user);
// The same with the configured servers (VYRENTA_RADIO_SERVER names the only one).
std::unique_ptr<TDirectoryService> CreateDirectoryClient(const TSettings& settings,
                                                         std::shared_ptr<TDMUser> user);
