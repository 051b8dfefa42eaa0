#pragma once

#include "core/account/AccountClient.h"

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>

class TDMUser;

namespace Account {

// The account as the rest of the program uses it from the UI thread: every request runs on the
// service's one worker, in the order asked, and answers come back as signals on this object's
// thread. Uploads read User.sdb on that worker. Destroying the service aborts the request in
// flight; queued requests then fail at once.
class TAccountService : public QObject {
    Q_OBJECT
public:
    struct TSources {
        TAccountClient::TSources Client;
        std::function<std::shared_ptr<TDMUser>()> UserDb; // empty or null: nothing to upload
        // Stores the account after a login from the screen; empty texts forget it. Called on the
        // worker: the secret store may take its time.
        std::function<void(const QString& account, const QString& password)> StoreAccount;
    };

    explicit TAccountService(TSources sources, QObject* parent = nullptr);
    ~TAccountService() override;

    // For the start sequence's worker, which waits for its login anyway.
    TAccountClient& Client() const { return *FClient; }
    bool LoggedIn() const { return FClient->LoggedIn(); }
    bool UseFrontApi() const { return FClient->UseFrontApi(); }

    // A login from the login screen; on success the account is stored and the configuration
    // asked for. Answered by LoginFinished with the returned id.
    quint64 Login(const QString& account, const QString& password);
    // A new account, logged in and stored at once when the service took it. Answered by
    // SignUpFinished with the returned id.
    quint64 SignUp(const QString& account, const QString& password);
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
    void Queue(std::function<void()> job);
    void Stored(const QString& account, const QString& password);

    TSources FSources;
    std::shared_ptr<TAccountClient> FClient;
    QThreadPool FWorker;
    quint64 FNextId = 0;
};

} // namespace Account
