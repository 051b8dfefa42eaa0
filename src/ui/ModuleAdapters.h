#pragma once

#include "ui/MainServices.h"

#include <memory>

class TDM;
class TDMRadio;
class TDMUser;

// The user database as the main window sees it.
class TUserDbModule final : public IUserDatabase {
public:
    explicit TUserDbModule(std::shared_ptr<TDMUser> db) : FDB(std::move(db)) {}
    void EmptyAll() override;
    bool ApiLogin(QString& err) override;
    TDMUser& DB() const { return *FDB; }

private:
    std::shared_ptr<TDMUser> FDB;
};

// The directory client as the main window sees it.
class TDirectoryModule final : public IDirectoryModule {
public:
    explicit TDirectoryModule(std::unique_ptr<TDMRadio> radio);
    ~TDirectoryModule() override;
    void CloseSearch() override;
    void RefreshListsIfNeeded() override;
    TDMRadio& Radio() const { return *FRadio; }

private:
    std::unique_ptr<TDMRadio> FRadio;
};

// Opens User.sdb in the configuration module's folders. Call on a worker.
std::shared_ptr<TDMUser> CreateUserDatabase(TDM& dm);
// Chooses a directory server (probes the servers; VYRENTA_RADIO_SERVER names the only one). Call on
// a worker: the module is handed to the UI thread afterwards.
std::unique_ptr<TDMRadio> CreateDirectoryClient(TDMUser* user);
