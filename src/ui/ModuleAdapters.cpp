/*
 * Stands between the start sequence's interfaces and the database, account and directory modules.
 * The free functions create the database and the directory client from the settings; the two
 * adapter classes pass the start's calls on to objects that already exist. The first library view
 * is the one piece of state handed between threads: the worker leaves it in TUserDbModule, the UI
 * thread picks it up.
 */
#include "ui/ModuleAdapters.h"

#include "core/account/AccountService.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/directory/DirectoryService.h"
#include "core/library/TLibraryController.h"
#include "core/log/VyrDebug.h"
#include "core/store/TDMUser.h"

#include <QCoreApplication>
#include <QThread>
#include <utility>

QString TUserDbModule::EmptyAll() {
    return FDB->EmptyAll() ? FDB->LastBackupFile() : QString();
}

void TAccountLogin::LoginWithStoredAccount(TLoginDone done) {
    FAccount.LoginWithStoredAccount(
        [done = std::move(done)](const Account::TAccountResult& result) {
            done(result.Ok, result.Error);
        });
}

void TUserDbModule::ReadFirstLibraryView() {
    TLibraryController::FirstView view = TLibraryController::ReadFirstView(*FDB);
    // The database is read before the lock is taken, so the UI thread can wait here only for a
    // move, not for a query.
    const std::lock_guard lock(FFirstViewLock);
    FFirstView = std::move(view);
}

std::optional<TLibraryController::FirstView> TUserDbModule::TakeFirstLibraryView() {
    const std::lock_guard lock(FFirstViewLock);
    // Moving out of an optional leaves it engaged; the exchange resets it, so a second call gets
    // nullopt.
    return std::exchange(FFirstView, std::nullopt);
}

std::shared_ptr<TDMUser> CreateUserDatabase(TSettings& settings) {
    if (!settings.DM())
        return nullptr;
    const TDM& dm = *settings.DM();
    TDMUserOptions o;
    o.localFilesPath = dm.LocalFilesPath;
    o.imgCachePath = dm.ImgCachePath;
    o.imgSearchCachePath = dm.ImgSearchCachePath;
    o.backupPath = dm.BackupPath;
    TSettings* store = &settings;
    // Both callbacks keep only the address of settings, which must outlive whatever may call them.
    o.lastVacuum = [store] { return store->LastVacuum(); };
    o.saveLastVacuum = [store](const QDateTime& when) { store->SetLastVacuum(when); };
    auto db = std::make_shared<TDMUser>(o);
    db->DataModuleCreate();
    return db;
}

std::unique_ptr<TDirectoryService> CreateDirectoryService(TDirectorySettings settings,
                                                          std::shared_ptr<TDMUser> user) {
    auto service = std::make_unique<TDirectoryService>(std::move(settings), std::move(user));
    // moveToThread has to be called from the thread the object lives in, here its creator's. It
    // precedes Start so that what Start sets going already belongs to the UI thread.
    service->moveToThread(QCoreApplication::instance()->thread());
    service->Start();
    return service;
}

std::unique_ptr<TDirectoryService> CreateDirectoryClient(const TSettings& settings,
                                                         std::shared_ptr<TDMUser> user) {
    TDirectorySettings s;
    const QStringList servers = settings.RadioServers();
    // With no servers configured, the list TDirectorySettings starts with stays in force.
    if (!servers.isEmpty())
        s.RadioServerList = servers;
    s.AppName = settings.AppName();
    // Tests and local mirrors point the client at one server of their own.
    const QString only = qEnvironmentVariable("VYRENTA_RADIO_SERVER");
    if (!only.isEmpty()) {
        s.RadioServerList = QStringList{only};
        s.DefaultRadioServer = only;
    }
    return CreateDirectoryService(std::move(s), std::move(user));
}
