#include "ui/ModuleAdapters.h"

#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/directory/TDMRadio.h"
#include "core/log/VyrDebug.h"
#include "core/store/TDMUser.h"

#include <QCoreApplication>
#include <QThread>

void TUserDbModule::EmptyAll() {
    FDB->EmptyAll();
}

bool TUserDbModule::ApiLogin(QString& err) {
    err = "the account service is not available in this version";
    return false;
}

TDirectoryModule::TDirectoryModule(std::unique_ptr<TDMRadio> radio) : FRadio(std::move(radio)) {}
TDirectoryModule::~TDirectoryModule() = default;

void TDirectoryModule::CloseSearch() {
    FRadio->CloseSearch();
}

void TDirectoryModule::RefreshListsIfNeeded() {
    if (FRadio->CountriesNeedUpdate())
        FRadio->GetCountries();
    if (FRadio->LanguagesNeedUpdate())
        FRadio->GetLanguages();
}

std::shared_ptr<TDMUser> CreateUserDatabase(TDM& dm) {
    TDMUserOptions o;
    o.localFilesPath = dm.LocalFilesPath;
    o.imgCachePath = dm.ImgCachePath;
    o.imgSearchCachePath = dm.ImgSearchCachePath;
    o.backupPath = dm.BackupPath;
    o.lastVacuum = [] { return UserCfg().LastVacuum; };
    TDM* dmp = &dm;
    o.saveLastVacuum = [dmp](const QDateTime& when) {
        UserCfg().LastVacuum = when;
        dmp->SaveCfg();
    };
    auto db = std::make_shared<TDMUser>(o);
    db->DataModuleCreate();
    return db;
}

std::unique_ptr<TDMRadio> CreateDirectoryClient(TDMUser* user) {
    TDirectorySettings s;
    const QStringList servers = AppCfg().RadioServerList();
    if (!servers.isEmpty())
        s.RadioServerList = servers;
    s.AppName = AppCfg().Name;
    // Tests and local mirrors point the client at one server of their own.
    const QString only = qEnvironmentVariable("VYRENTA_RADIO_SERVER");
    if (!only.isEmpty()) {
        s.RadioServerList = QStringList{only};
        s.DefaultRadioServer = only;
    }
    auto radio = std::make_unique<TDMRadio>(s, user);
    radio->Init();
    // Created on the start worker; it lives on with the window on the UI thread.
    radio->moveToThread(QCoreApplication::instance()->thread());
    return radio;
}
