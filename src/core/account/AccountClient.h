#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>

class TDMUser;
namespace VyrUtil {
class THttpCancel;
struct THttpResult;
} // namespace VyrUtil

namespace Account {

// What the account client reads from the settings at each request.
struct TAccountSettings {
    bool UseFrontApi = false;
    QStringList FrontApiServerList;
    QString UserAgent;
    int TimeoutMs = 10000; // the whole request at most
};

struct TStoredAccount {
    QString Account;
    QString Password;
};

// The base address of the account service: a random entry of the list while the service is
// switched on, else empty.
QString GetFrontApiServerURL(const TAccountSettings& settings);

// The listener's account at the maker's front service: sign-up, login with HTTP basic
// authentication, the configuration and the uploads of the library. Every call blocks until
// its answer (run them on workers); calls from several threads are sent one after another.
// The credentials are sent only to an https base address, and never logged.
class TAccountClient {
public:
    struct TSources {
        std::function<TAccountSettings()> Settings;
        // Account and password as stored; may wait for the secret store, so asked on workers.
        std::function<TStoredAccount()> StoredAccount;
    };

    explicit TAccountClient(TSources sources);
    ~TAccountClient();

    bool ApiCreateUser(const QString& username, const QString& password, QString& err);
    // Sets LoggedIn. A refused login forgets the credentials; one that never reached the
    // service keeps them (CheckAuth then answers true without asking again).
    bool ApiLogin(const QString& username, const QString& password, QString& err);
    bool LoginWithStoredAccount(QString& err);
    // True when credentials are set, else a login with the stored account.
    bool CheckAuth();
    bool ApiGetConfig();
    // The uploads: the categories, or one category's stations, read from db on this thread.
    void UpdateCats(TDMUser& db);
    void UpdateStations(TDMUser& db, const QString& catId);

    bool UseFrontApi() const;
    bool LoggedIn() const;
    bool HasCredentials() const;
    QString BaseURL() const;
    // Forgets the credentials of this run.
    void LogOut();
    // Aborts the request in flight; every later request fails at once.
    void Shutdown();

private:
    struct TCall;
    TAccountSettings Settings() const;
    QString EnsureBaseURL(const TAccountSettings& settings);
    VyrUtil::THttpResult Send(const TCall& call, const TAccountSettings& settings,
                              const QString& base);
    bool SendAuthorized(const QString& title, const TCall& call);
    void ForgetCredentials();

    TSources FSources;
    std::shared_ptr<VyrUtil::THttpCancel> FCancel;
    mutable std::mutex FStateLock; // guards the members below
    QString FBaseURL;
    QString FUser;
    QString FPassword;
    bool FLoggedIn = false;
    std::mutex FRequestLock; // one request at a time
};

} // namespace Account
