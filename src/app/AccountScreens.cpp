#include "app/AccountScreens.h"

#include "app/VyrentaApp.h"
#include "core/account/AccountService.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "ui/FrameStand.h"
#include "ui/MainNavigator.h"
#include "ui/frames/account/TFrameLogin.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frmMain.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The secret store answers on a worker after app.ini; a login waits for it that long at most.
constexpr int kPasswordWaitMs = 5000;

Account::TAccountSettings AccountSettings(const TSettings& settings) {
    return settings.Read([](const TAppCfg& a, const TUserCfg&) {
        Account::TAccountSettings s;
        s.UseFrontApi = a.UseFrontApi;
        s.FrontApiServerList = a.FrontApiServerList();
        s.UserAgent = a.Name + QLatin1Char('/') + a.Version;
        return s;
    });
}

Account::TStoredAccount StoredAccount(TVyrentaApp* app) {
    const bool onUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    // Waiting on the UI thread would freeze the window for up to five seconds, so there the
    // settings are read as they stand. A worker does the same once its wait has run out.
    if (app->DM() && !onUiThread)
        app->DM()->WaitForPassword(kPasswordWaitMs);
    return app->AppSettings().Read([](const TAppCfg&, const TUserCfg& u) {
        return Account::TStoredAccount{u.Account, u.Password};
    });
}

// A login from the screen keeps the account for the next start; the password goes to the
// secret store, never into app.ini.
void StoreAccount(TVyrentaApp* app, const QString& account, const QString& password) {
    // The strings are captured by copy, so the callback doesn't depend on the caller's references.
    app->AppSettings().Update([account, password](TAppCfg&, TUserCfg& u) {
        u.Account = account;
        u.Password = password;
    });
}

} // namespace

std::unique_ptr<Account::TAccountService> CreateAccountService(TVyrentaApp& app) {
    TVyrentaApp* a = &app;
    Account::TAccountService::TSources sources;
    sources.Settings = [a] { return AccountSettings(a->AppSettings()); };
    sources.StoredAccount = [a] { return StoredAccount(a); };
    sources.UserDb = app.UserDbSource();
    sources.StoreAccount = [a](const QString& account, const QString& password) {
        StoreAccount(a, account, password);
    };
    return std::make_unique<Account::TAccountService>(std::move(sources));
}

void RegisterAccountScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    window.FrameStand().SetFactory(TFrameSlot::Login, [a](QWidget* parent) {
        return new TFrameLogin(a->Account(), a->AppSettings(), a->Desktop(), parent);
    });
    // Categories edited in their editor go to the account while the listener is logged in.
    QObject::connect(&window.Navigator(), &TMainNavigator::CategoriesEdited, &window, [a] {
        if (a->UserStore() && a->Account().LoggedIn())
            a->Account().ApiUpdateCats();
    });
    // The library tells of a stored reorder only while logged in; the service then uploads it.
    TFrameRadio* radio = window.GetFS_Radio();
    TRadioLibrary* library = radio ? radio->Library() : nullptr;
    if (!library)
        return;
    Account::TAccountService* account = &app.Account();
    QObject::connect(library, &TRadioLibrary::CategoriesChanged, account,
                     &Account::TAccountService::ApiUpdateCats);
    QObject::connect(library, &TRadioLibrary::StationsChanged, account,
                     &Account::TAccountService::ApiUpdateStations);
}
