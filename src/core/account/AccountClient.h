#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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

// What an account request ended with: Error is the listener's text when it failed.
struct TAccountResult {
    bool Ok = false;
    QString Error;
};

// The listener's account at the maker's front service: sign-up, login with HTTP basic
// authentication, the configuration and the uploads of the library. Every call returns at
// once; its answer runs on the client's thread (call it there) through the shared HTTP client,
// never after the client has gone. The caller orders the calls (TAccountService runs one at a
// time). The credentials are sent only to an https base address, and never logged.
class TAccountClient final : public QObject {
public:
    template <class T> using TAnswer = std::function<void(T)>;
    // A value that may take a wait to get (the secret store, User.sdb): asked with a callback
    // that gets it on the client's thread.
    template <class T> using TAsyncSource = std::function<void(TAnswer<T>)>;

    struct TSources {
        std::function<TAccountSettings()> Settings;
        // Account and password as stored.
        TAsyncSource<TStoredAccount> StoredAccount;
    };

    explicit TAccountClient(TSources sources, QObject* parent = nullptr);
    ~TAccountClient() override;

    void ApiCreateUser(const QString& username, const QString& password,
                       TAnswer<TAccountResult> done);
    // Sets LoggedIn. A refused login forgets the credentials; one that never reached the
    // service keeps them (CheckAuth then answers true without asking again).
    void ApiLogin(const QString& username, const QString& password, TAnswer<TAccountResult> done);
    void LoginWithStoredAccount(TAnswer<TAccountResult> done);
    // True when credentials are set, else a login with the stored account.
    void CheckAuth(TAnswer<bool> done);
    void ApiGetConfig(TAnswer<bool> done);
    // The uploads: the categories, or one category's stations, as the document readDocument
    // gives once the login is checked (nullopt: nothing to send). done runs when it ended.
    using TDocumentSource = TAsyncSource<std::optional<QByteArray>>;
    void UpdateCats(TDocumentSource readDocument, std::function<void()> done);
    void UpdateStations(const QString& catId, TDocumentSource readDocument,
                        std::function<void()> done);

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
    void Send(const TCall& call, const TAccountSettings& settings, const QString& base,
              TAnswer<VyrUtil::THttpResult> done);
    void SendAuthorized(const QString& title, const TCall& call, TAnswer<bool> done);
    void Upload(const QString& title, const TCall& call, TDocumentSource readDocument,
                std::function<void()> done);
    void ForgetCredentials();

    TSources FSources;
    std::shared_ptr<VyrUtil::THttpCancel> FCancel;
    QString FBaseURL;
    QString FUser;
    QString FPassword;
    bool FLoggedIn = false;
};

} // namespace Account
