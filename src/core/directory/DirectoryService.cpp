#include "core/directory/DirectoryService.h"

#include "core/log/VyrDebug.h"
#include "core/util/ReceiverPost.h"
#include "core/util/VyrSystem.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <deque>
#include <memory>
#include <utility>

namespace {
// After the request in flight has been cancelled the worker ends within milliseconds; only
// local work that cannot be cancelled (a database write) keeps it longer, and then it is left
// to finish on its own rather than holding the caller.
constexpr int kJoinGraceMs = 250;
} // namespace

// What the worker shares with the service. The worker keeps it alive through shared ownership,
// so a worker left running after the service has gone still finds its token.
struct TDirectoryService::TShared {
    QMutex lock;
    QObject* owner = nullptr; // null once the service is going: answers are then dropped
    std::shared_ptr<VyrUtil::THttpCancel> cancel = std::make_shared<VyrUtil::THttpCancel>();
    QSet<quint64> cancelledSearches; // under lock

    void CancelSearch(quint64 id) {
        QMutexLocker locker(&lock);
        cancelledSearches.insert(id);
    }
    // Whether the search was cancelled; it is forgotten either way, as it is asked only once.
    bool TakeCancelled(quint64 id) {
        QMutexLocker locker(&lock);
        return cancelledSearches.remove(id);
    }
    bool Stopping() {
        QMutexLocker locker(&lock);
        return owner == nullptr;
    }

    // Runs answer on the owner's thread. Posting under the lock means the owner either gets the
    // answer queued before it starts going (and its destruction discards it) or never.
    void Answer(std::function<void()> answer) {
        QMutexLocker locker(&lock);
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(answer), Qt::QueuedConnection);
    }

    void Stop() {
        {
            QMutexLocker locker(&lock);
            owner = nullptr;
        }
        cancel->Cancel();
    }
};

// The worker's end: its client and its queue, one job at a time; lives on the worker thread.
class TDirectoryService::TWorkerSide final : public QObject {
public:
    TWorkerSide(const TDirectorySettings& settings, std::shared_ptr<TDMUser> user,
                std::shared_ptr<TShared> shared)
        : FUser(std::move(user)), FShared(std::move(shared)),
          FRadio(new TDMRadio(settings, FUser.get(), this)) {
        FRadio->SetCancel(FShared->cancel);
        // A job whose answer threw would otherwise hold the queue for good.
        connect(FRadio, &TDMRadio::AnswerFailed, this, [this] {
            if (FEndCurrent)
                FEndCurrent();
        });
    }

    void Push(TJob job) {
        if (FShared->Stopping())
            return;
        FJobs.push_back(std::move(job));
        if (!FRunning)
            RunNext();
    }

private:
    void RunNext() {
        if (FJobs.empty() || FShared->Stopping())
            return;
        FRunning = true;
        TJob job = std::move(FJobs.front());
        FJobs.pop_front();
        // The next job starts on a later turn of the event loop, never inside the one that
        // ended; a job ends once, however many ways it reports it.
        auto endedOnce = std::make_shared<bool>(false);
        auto ended = [this, endedOnce] {
            if (std::exchange(*endedOnce, true))
                return;
            VyrUtil::PostToReceiver(this, [this] {
                FRunning = false;
                RunNext();
            });
        };
        FEndCurrent = ended;
        try {
            job(*FRadio, *FShared, ended);
        } catch (const std::exception& e) {
            LogPair(FRadio, QStringLiteral("$Directory request failed"),
                    QString::fromUtf8(e.what()));
            ended();
        } catch (...) {
            Log(FRadio, QStringLiteral("$Directory request failed"));
            ended();
        }
    }

    std::shared_ptr<TDMUser> FUser;
    std::shared_ptr<TShared> FShared;
    TDMRadio* FRadio; // a child
    std::deque<TJob> FJobs;
    std::function<void()> FEndCurrent;
    bool FRunning = false;
};

TDirectoryService::TDirectoryService(TDirectorySettings settings, std::shared_ptr<TDMUser> user,
                                     QObject* parent)
    : QObject(parent), FShared(std::make_shared<TShared>()) {
    FShared->owner = this;
    FWorker = new QThread(this);
    FWorker->setObjectName(QStringLiteral("DirectoryWorker"));
    // Choosing a server loads TLS and parses answers while the window paints its first frames:
    // the window comes first.
    connect(
        FWorker, &QThread::started, FWorker, [] { VyrUtil::LowerThisThreadsPriority(); },
        Qt::DirectConnection);
    FWorkerSide = new TWorkerSide(settings, std::move(user), FShared);
    FWorkerSide->moveToThread(FWorker);
    FWorker->start();
}

TDirectoryService::~TDirectoryService() {
    StopWorker();
}

void TDirectoryService::StopWorker() {
    FShared->Stop();
    // The worker's end goes on its own thread, which then ends.
    QMetaObject::invokeMethod(FWorkerSide, [side = FWorkerSide] {
        delete side;
        QThread::currentThread()->quit();
    });
    if (FWorker->wait(QDeadlineTimer(kJoinGraceMs))) {
        delete FWorker;
        return;
    }
    Log(this, QStringLiteral("$Directory worker still busy; it finishes on its own"));
    FWorker->setParent(nullptr);
    connect(FWorker, &QThread::finished, FWorker, &QObject::deleteLater);
    if (FWorker->isFinished())
        FWorker->deleteLater();
}

void TDirectoryService::Post(TJob job) {
    QMetaObject::invokeMethod(FWorkerSide, [side = FWorkerSide, job = std::move(job)]() mutable {
        side->Push(std::move(job));
    });
}

void TDirectoryService::Start() {
    Post([self = this](TDMRadio& radio, TShared& shared, std::function<void()> ended) {
        radio.Init([self, &radio, &shared, ended](bool found) {
            const QString baseUrl = radio.BaseURL();
            const TRowTable stats = radio.MemTblStats();
            shared.Answer([self, found, baseUrl, stats] {
                self->FStats = stats;
                self->OnRadioServerSet(found, baseUrl);
            });
            ended();
        });
    });
}

void TDirectoryService::OnRadioServerSet(bool found, const QString& baseUrl) {
    FServerChosen = true;
    FBaseURL = baseUrl;
    Q_EMIT RadioServerSet(found, baseUrl);
}

quint64 TDirectoryService::SearchStations(const TStationQuery& query) {
    const quint64 id = ++FLastSearchId;
    FSearchesAsked.insert(id);
    Post([self = this, id, query](TDMRadio& radio, TShared& shared, std::function<void()> ended) {
        if (shared.TakeCancelled(id))
            return ended(); // cancelled before it was sent: nobody waits for it any more
        auto answered = [self, id, &radio, &shared, ended](bool found) {
            const bool failed = radio.LastSearchFailed();
            const TRowTable page = found ? radio.MemTblResults() : TRowTable();
            // Handed over: the next page starts from empty tables, and the rows live only with
            // the search that asked for them.
            radio.CloseMemTblResults();
            radio.CloseMemTblView();
            shared.Answer([self, id, found, failed, page] {
                self->OnStationsFound(id, found, failed, page);
            });
            ended();
        };
        radio.SearchStations(query.Name, query.Tag, query.Country, query.Language, query.Exact,
                             query.Offset, query.Limit, std::move(answered));
    });
    return id;
}

void TDirectoryService::CancelSearch(quint64 id) {
    if (FSearchesAsked.remove(id))
        FShared->CancelSearch(id);
}

void TDirectoryService::OnStationsFound(quint64 id, bool found, bool failed,
                                        const TRowTable& page) {
    if (!FSearchesAsked.remove(id)) {
        FShared->TakeCancelled(id); // cancelled after it was sent
        Log(this, QStringLiteral("Dropped a page of a cancelled search"));
        return;
    }
    if (failed)
        Q_EMIT StationsFailed(id);
    Q_EMIT StationsFound(id, found, page);
}

quint64 TDirectoryService::GetPopularTags() {
    const quint64 generation = ++FTagsGeneration;
    Post([self = this, generation](TDMRadio& radio, TShared& shared, std::function<void()> ended) {
        radio.GetPopularTags([self, generation, &radio, &shared, ended](bool) {
            const TRowTable tags = radio.MemTblTags();
            shared.Answer([self, generation, tags] { self->OnPopularTags(generation, tags); });
            ended();
        });
    });
    return generation;
}

void TDirectoryService::OnPopularTags(quint64 generation, const TRowTable& tags) {
    if (generation == FTagsGeneration)
        Q_EMIT PopularTagsReady(generation, tags);
}

void TDirectoryService::RefreshListsIfNeeded() {
    RefreshLists(false);
}

void TDirectoryService::RefreshLists(bool always) {
    if (FRefreshQueued && !always)
        return; // the refresh already queued looks at the tables when it runs
    FRefreshQueued = true;
    Post([self = this, always](TDMRadio& radio, TShared& shared, std::function<void()> ended) {
        auto refreshed = [self, &shared, ended] {
            shared.Answer([self] {
                self->FRefreshQueued = false;
                Q_EMIT self->ListsRefreshed();
            });
            ended();
        };
        auto languages = [always, &radio, refreshed](bool) {
            if (always || radio.LanguagesNeedUpdate())
                return radio.GetLanguages([refreshed](bool) { refreshed(); });
            refreshed();
        };
        if (always || radio.CountriesNeedUpdate())
            return radio.GetCountries(languages);
        languages(true);
    });
}

void TDirectoryService::ReportClick(const QString& uuid) {
    Post([self = this, uuid](TDMRadio& radio, TShared& shared, std::function<void()> ended) {
        radio.SetRadioClickCount(uuid, [self, uuid, &shared, ended](bool sent) {
            shared.Answer([self, uuid, sent] { Q_EMIT self->ClickReported(uuid, sent); });
            ended();
        });
    });
}

void TDirectoryService::CloseSearch() {
    Post([](TDMRadio& radio, TShared&, std::function<void()> ended) {
        radio.CloseSearch();
        ended();
    });
}
