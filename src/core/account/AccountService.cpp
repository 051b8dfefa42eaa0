/*
 * Puts account requests in a line and runs them one after another on this object's thread. Each
 * public call wraps its chain of TAccountClient callbacks in a job, and the job calls ended when
 * the chain is through, which lets RunNext take the next. Waits for the secret store or the
 * database go through OffThread to the single worker, and their results come back to the object's
 * thread. LogOut does not wait in the line: it acts at once and raises FLogOuts, by which a login
 * in flight notices that it has been overtaken.
 */
#include "core/account/AccountService.h"

#include "core/account/AccountDocuments.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreUpload.h"
#include "core/store/TDMUser.h"
#include "core/util/ReceiverPost.h"

namespace Account {

TAccountService::TAccountService(TSources sources, QObject* parent)
    : QObject(parent), FSources(std::move(sources)) {
    setObjectName(QStringLiteral("AccountService"));
    FWorker.setMaxThreadCount(1); // the secret store's writes keep the order they were asked in
    TAccountClient::TSources client;
    client.Settings = FSources.Settings;
    // The function is copied out of FSources so that the worker does not reach into this object.
    // Without one, the empty account makes the client answer that none is stored.
    client.StoredAccount = [this](TAccountClient::TAnswer<TStoredAccount> done) {
        auto read = FSources.StoredAccount;
        OffThread<TStoredAccount>([read] { return read ? read() : TStoredAccount(); },
                                  std::move(done));
    };
    FClient = new TAccountClient(std::move(client), this);
}

// The worker only waits for the secret store and User.sdb, so the wait is short; a log-out
// queued just before the end still forgets the stored account.
TAccountService::~TAccountService() {
    FClient->Shutdown();
    FWorker.waitForDone();
}

// work runs on the worker and should own all it uses; then may touch the service, since it runs on
// its thread. The post object is made here, before the worker starts, and carried along.
template <class T>
void TAccountService::OffThread(std::function<T()> work, std::function<void(T)> then) {
    VyrUtil::TReceiverPost post(this);
    FWorker.start([post, work = std::move(work), then = std::move(then)] {
        T value = work();
        post.Post([then, value = std::move(value)] { then(value); });
    });
}

// The queue has no lock, so this belongs on the object's thread. When nothing is running, the job
// starts before Queue returns.
void TAccountService::Queue(TJob job) {
    FJobs.push_back(std::move(job));
    if (!FJobRunning)
        RunNext();
}

void TAccountService::RunNext() {
    if (FJobs.empty())
        return;
    // Stays true until the posted step after ended, so a job queued from a callback in between
    // waits its turn. A job that never called ended would stop the queue for good.
    FJobRunning = true;
    TJob job = std::move(FJobs.front());
    // Removed before it runs, because the job may queue others while it is being called.
    FJobs.pop_front();
    // The next job starts on a later turn of the event loop, never inside the one that ended.
    job([this] {
        VyrUtil::PostToReceiver(this, [this] {
            FJobRunning = false;
            RunNext();
        });
    });
}

// OffThread needs a value to hand back, so the bool carries no meaning: then runs whether or not
// anything was stored.
void TAccountService::Store(const QString& account, const QString& password,
                            std::function<void()> then) {
    auto store = FSources.StoreAccount;
    OffThread<bool>(
        [store, account, password] {
            if (store)
                store(account, password);
            return true;
        },
        [then = std::move(then)](bool) { then(); });
}

quint64 TAccountService::Login(const QString& account, const QString& password) {
    const quint64 id = ++FNextId;
    Queue([this, id, account, password](std::function<void()> ended) {
        // Taken when the job starts, not when Login is called, so it covers just the time the
        // login is under way. If it is 2 here and LogOut makes it 3, the two differ when the
        // answer comes.
        const quint64 logOuts = FLogOuts;
        FClient->ApiLogin(account, password, [=, this](const TAccountResult& login) {
            auto finish = [this, id, login, ended] {
                // The state is read from the client at this moment, so a log-out or a 401 during
                // the configuration request is reported correctly.
                Q_EMIT LoginFinished(id, login.Ok, login.Error);
                Q_EMIT LoggedInChanged(FClient->LoggedIn());
                ended();
            };
            if (!login.Ok)
                return finish();
            if (logOuts != FLogOuts) {
                FClient->LogOut(); // the log-out came after the login was sent: it wins
                return finish();
            }
            // The check above and this call happen in one turn of the event loop. A log-out
            // therefore either is seen by the check or queues its clearing behind this write on
            // the one worker; in both cases nothing stays stored.
            Store(account, password, [this, finish] {
                FClient->ApiGetConfig([this, finish](bool ok) {
                    Log(this, ok ? QStringLiteral("ApiGetConfig ok")
                                 : QStringLiteral("ApiGetConfig failed"));
                    finish();
                });
            });
        });
    });
    return id;
}

// Takes its ids from the same counter as Login, so an id never stands for both kinds of request.
quint64 TAccountService::SignUp(const QString& account, const QString& password) {
    const quint64 id = ++FNextId;
    Queue([this, id, account, password](std::function<void()> ended) {
        const quint64 logOuts = FLogOuts;
        FClient->ApiCreateUser(account, password, [=, this](const TAccountResult& created) {
            // The flag tells whether the account was created, the text what went wrong. Both can
            // be set: true with an error means the account exists but its login failed.
            auto finish = [this, id, created, ended](const QString& err) {
                Q_EMIT SignUpFinished(id, created.Ok, err);
                Q_EMIT LoggedInChanged(FClient->LoggedIn());
                ended();
            };
            if (!created.Ok)
                return finish(created.Error);
            // The new account is used at once: it is logged in and kept for the next start.
            FClient->ApiLogin(account, password, [=, this](const TAccountResult& login) {
                if (!login.Ok) {
                    Log(this, QStringLiteral("!Account created, login failed"));
                    return finish(login.Error);
                }
                if (logOuts != FLogOuts) {
                    FClient->LogOut();
                    return finish({});
                }
                Store(account, password, [finish] { finish({}); });
            });
        });
    });
    return id;
}

// Emits no signal; the caller learns the result from done, which runs before the next job can
// start.
void TAccountService::LoginWithStoredAccount(std::function<void(const TAccountResult&)> done) {
    Queue([this, done = std::move(done)](std::function<void()> ended) {
        FClient->LoginWithStoredAccount([done, ended](const TAccountResult& result) {
            done(result);
            ended();
        });
    });
}

void TAccountService::LogOut() {
    // Raised so that a login already sent is undone when its answer arrives.
    ++FLogOuts;
    FClient->LogOut();
    Store(QString(), QString(), [] {});
    Q_EMIT LoggedInChanged(false);
}

TAccountClient::TDocumentSource
TAccountService::Document(std::function<std::optional<QByteArray>(TDMUser&)> read) {
    // Nothing is read yet: the client calls this once the login is checked. The database is
    // fetched on the worker, and the shared pointer keeps it open during the read.
    return [this, read = std::move(read)](TAccountClient::TAnswer<std::optional<QByteArray>> done) {
        auto source = FSources.UserDb;
        OffThread<std::optional<QByteArray>>(
            [source, read]() -> std::optional<QByteArray> {
                const std::shared_ptr<TDMUser> db = source ? source() : nullptr;
                return db ? read(*db) : std::nullopt;
            },
            std::move(done));
    };
}

void TAccountService::ApiUpdateCats() {
    if (!FClient->UseFrontApi())
        return;
    auto document = Document([](TDMUser& db) -> std::optional<QByteArray> {
        const auto rows = Store::Upload::Categories(db);
        // No rows and no result differ: an empty list is sent as {}, while nullopt sends nothing.
        return rows ? std::optional(CategoriesDocument(*rows)) : std::nullopt;
    });
    Queue([this, document](std::function<void()> ended) {
        FClient->UpdateCats(document, std::move(ended));
    });
}

void TAccountService::ApiUpdateStations(const QString& catId) {
    if (!FClient->UseFrontApi())
        return;
    if (catId.isEmpty()) {
        LogPair(this, QStringLiteral("ApiUpdateStations"), QStringLiteral("$CatID = empty"));
        return;
    }
    // Text that is no number gives 0 here, but the document is then never read, because
    // UpdateStations refuses such an id first.
    const qint64 id = catId.toLongLong();
    auto document = Document([id](TDMUser& db) -> std::optional<QByteArray> {
        const auto rows = Store::Upload::Stations(db, id);
        return rows ? std::optional(StationsDocument(*rows)) : std::nullopt;
    });
    Queue([this, catId, document](std::function<void()> ended) {
        FClient->UpdateStations(catId, document, std::move(ended));
    });
}

} // namespace Account
