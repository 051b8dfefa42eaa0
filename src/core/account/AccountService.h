#pragma once

#include "core/account/AccountClient.h"

#include <QObject>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <memory>

class TDMUser;

namespace Account {

// The account as the rest of the program uses it from the UI thread: requests go out through
// the shared HTTP client one at a time, in the order asked, and answers come back as signals on
// this object's thread. Only what has to wait off the network runs on the service's one
// worker: the secret store and the reads of User.sdb for the uploads. Destroying the service
// aborts the request in flight and drops the requests still queued; a log-out asked before
// still forgets the stored account.
class TAccountService : public QObject {
    Q_OBJECT
public:
    struct TSources {
        std::function<TAccountSettings()> Settings;
        // Account and password as stored; may wait for the secret store: asked on the worker.
        std::function<TStoredAccount()> StoredAccount;
        std::function<std::shared_ptr<TDMUser>()> UserDb; // empty or null: nothing to upload
        // Stores the account after a login from the screen; empty texts forget it. Called on the
        // worker: the secret store may take its time.
        std::function<void(const QString& account, const QString& password)> StoreAccount;
    };

    explicit TAccountService(TSources sources, QObject* parent = nullptr);
    ~TAccountService() override;

    TAccountClient& Client() const { return *FClient; }
    bool LoggedIn() const { return FClient->LoggedIn(); }
    bool UseFrontApi() const { return FClient->UseFrontApi(); }

    // A login from the login screen; on success the account is stored and the configuration
    // asked for. Answered by LoginFinished with the returned id.
    quint64 Login(const QString& account, const QString& password);
    // A new account, logged in and stored at once when the service took it. Answered by
    // SignUpFinished with the returned id.
    quint64 SignUp(const QString& account, const QString& password);
    // The login with the stored account (the start's); done runs on this object's thread.
    void LoginWithStoredAccount(std::function<void(const TAccountResult&)> done);
    // Forgets the credentials at once and the stored account on the worker.
    void LogOut();
    // The uploads, while logged in; they return at once.
    void ApiUpdateCats();
    void ApiUpdateStations(const QString& catId);

Q_SIGNALS:
    void LoginFinished(quint64 id, bool ok, const QString& err);
    void SignUpFinished(quint64 id, bool ok, const QString& err);
    void LoggedInChanged(bool loggedIn);

private:
    // A request chain; it calls its argument once it has ended, which starts the next one.
    using TJob = std::function<void(std::function<void()> ended)>;
    void Queue(TJob job);
    void RunNext();
    // work runs on the worker, then its value is handed to then on this object's thread.
    template <class T> void OffThread(std::function<T()> work, std::function<void(T)> then);
    void Store(const QString& account, const QString& password, std::function<void()> then);
    TAccountClient::TDocumentSource
    Document(std::function<std::optional<QByteArray>(TDMUser&)> read);

    TSources FSources;
    TAccountClient* FClient; // a child: its answers go with the service
    QThreadPool FWorker;
    std::deque<TJob> FJobs;
    bool FJobRunning = false;
    quint64 FNextId = 0;
    quint64 FLogOuts = 0; // a login stores its account only when no log-out came after it
};

} // namespace Account
