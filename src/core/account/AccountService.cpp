/*
 * Runs account requests one after another on a pool thread and hands results back to the service's
 * own thread. Login and SignUp return an id at once, queue a job that calls the client, and later
 * emit a signal with the same id; the uploads are queued without an answer. Jobs and callers share
 * the client, so LogOut and Shutdown can act on it while a job is running.
 */
#include "core/account/AccountService.h"

#include "core/log/VyrDebug.h"
#include "core/store/TDMUser.h"

namespace Account {

TAccountService::TAccountService(TSources sources, QObject* parent)
    : QObject(parent), FSources(std::move(sources)),
      FClient(std::make_shared<TAccountClient>(FSources.Client)) {
    setObjectName(QStringLiteral("AccountService"));
    FWorker.setMaxThreadCount(1); // requests and uploads keep the order they were asked in
}

// Queued jobs still run, but every request fails at once: a log-out queued just before the
// end still forgets the stored account.
TAccountService::~TAccountService() {
    // Shutdown comes first so the wait does not last as long as a running request would. The wait
    // is needed because login, sign-up and log-out jobs use this object and its FSources.
    FClient->Shutdown();
    FWorker.waitForDone();
}

void TAccountService::Queue(std::function<void()> job) {
    FWorker.start(std::move(job));
}

void TAccountService::Stored(const QString& account, const QString& password) {
    if (FSources.StoreAccount)
        FSources.StoreAccount(account, password);
}

quint64 TAccountService::Login(const QString& account, const QString& password) {
    const quint64 id = ++FNextId;
    auto client = FClient;
    Queue([this, client, id, account, password] {
        QString err;
        const bool ok = client->ApiLogin(account, password, err);
        if (ok) {
            Stored(account, password);
            Log(this, client->ApiGetConfig() ? QStringLiteral("ApiGetConfig ok")
                                             : QStringLiteral("ApiGetConfig failed"));
        }
        // Emits on this object's thread, not the worker. LoggedIn is read only on delivery, so a
        // log-out made in between is already reflected.
        QMetaObject::invokeMethod(
            this,
            [this, id, ok, err] {
                Q_EMIT LoginFinished(id, ok, err);
                Q_EMIT LoggedInChanged(FClient->LoggedIn());
            },
            Qt::QueuedConnection);
    });
    return id;
}

quint64 TAccountService::SignUp(const QString& account, const QString& password) {
    const quint64 id = ++FNextId;
    auto client = FClient;
    Queue([this, client, id, account, password] {
        // ok tells only whether the account was created: when the login after it fails,
        // SignUpFinished still reports ok as true.
        QString err;
        bool ok = client->ApiCreateUser(account, password, err);
        // The new account is used at once: it is logged in and kept for the next start.
        const bool loggedIn = ok && client->ApiLogin(account, password, err);
        if (loggedIn)
            Stored(account, password);
        else if (ok)
            Log(this, QStringLiteral("!Account created, login failed"));
        QMetaObject::invokeMethod(
            this,
            [this, id, ok, err] {
                Q_EMIT SignUpFinished(id, ok, err);
                Q_EMIT LoggedInChanged(FClient->LoggedIn());
            },
            Qt::QueuedConnection);
    });
    return id;
}

void TAccountService::LogOut() {
    // The client forgets at once, while erasing the stored account waits behind queued jobs; a
    // login queued earlier therefore cannot store its account after the erasing.
    FClient->LogOut();
    Queue([this] { Stored(QString(), QString()); });
    Q_EMIT LoggedInChanged(false);
}

void TAccountService::ApiUpdateCats() {
    if (!FClient->UseFrontApi())
        return;
    auto client = FClient;
    auto source = FSources.UserDb;
    Queue([client, source] {
        if (const std::shared_ptr<TDMUser> db = source ? source() : nullptr)
            client->UpdateCats(*db);
    });
}

void TAccountService::ApiUpdateStations(const QString& catId) {
    if (!FClient->UseFrontApi())
        return;
    if (catId.isEmpty()) {
        LogPair(this, QStringLiteral("ApiUpdateStations"), QStringLiteral("$CatID = empty"));
        return;
    }
    auto client = FClient;
    auto source = FSources.UserDb;
    Queue([client, source, catId] {
        if (const std::shared_ptr<TDMUser> db = source ? source() : nullptr)
            client->UpdateStations(*db, catId);
    });
}

} // namespace Account
