#include "core/directory/DirectoryService.h"

#include "core/log/VyrDebug.h"
#include "core/util/VyrSystem.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>
#include <deque>

namespace {
// After the request in flight has been cancelled the worker ends within milliseconds; only
// local work that cannot be cancelled (a database write) keeps it longer, and then it is left
// to finish on its own rather than holding the caller.
constexpr int kJoinGraceMs = 250;
} // namespace

// What the worker shares with the service. The worker keeps it alive through shared ownership,
// so a worker left running after the service has gone still finds its queue and token.
struct TDirectoryService::TShared {
    QMutex lock;
    QWaitCondition wake;
    std::deque<TJob> jobs;
    bool stopping = false;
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

    // The next job, or an empty one when the worker is to stop.
    TJob Next() {
        QMutexLocker locker(&lock);
        while (!stopping && jobs.empty())
            wake.wait(&lock);
        if (stopping)
            return {};
        TJob job = std::move(jobs.front());
        jobs.pop_front();
        return job;
    }

    void Push(TJob job) {
        QMutexLocker locker(&lock);
        if (stopping)
            return;
        jobs.push_back(std::move(job));
        wake.wakeOne();
    }

    // Runs answer on the owner's thread. Posting under the lock means the owner either gets the
    // answer queued before it starts going (and its destruction discards it) or never.
    void Answer(std::function<void()> answer) {
        QMutexLocker locker(&lock);
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(answer), Qt::QueuedConnection);
    }

    void Stop() {
        std::deque<TJob> dropped;
        {
            QMutexLocker locker(&lock);
            stopping = true;
            owner = nullptr;
            dropped.swap(jobs);
            wake.wakeAll();
        }
        cancel->Cancel();
    }
};

TDirectoryService::TDirectoryService(TDirectorySettings settings, std::shared_ptr<TDMUser> user,
                                     QObject* parent)
    : QObject(parent), FShared(std::make_shared<TShared>()) {
    FShared->owner = this;
    auto shared = FShared;
    FWorker = QThread::create([shared, settings = std::move(settings), user = std::move(user)] {
        // Choosing a server loads TLS and parses answers while the window paints its first
        // frames: the window comes first.
        VyrUtil::LowerThisThreadsPriority();
        TDMRadio radio(settings, user.get());
        radio.SetCancel(shared->cancel);
        while (TJob job = shared->Next()) {
            try {
                job(radio, *shared);
            } catch (const std::exception& e) {
                LogPair(&radio, QStringLiteral("$Directory request failed"),
                        QString::fromUtf8(e.what()));
            } catch (...) {
                Log(&radio, QStringLiteral("$Directory request failed"));
            }
        }
    });
    FWorker->setObjectName(QStringLiteral("DirectoryWorker"));
    // A child, so that moving the service to another thread moves the thread object with it.
    FWorker->setParent(this);
    FWorker->start();
}

TDirectoryService::~TDirectoryService() {
    StopWorker();
}

void TDirectoryService::StopWorker() {
    FShared->Stop();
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
    FShared->Push(std::move(job));
}

void TDirectoryService::Start() {
    Post([self = this](TDMRadio& radio, TShared& shared) {
        const bool found = radio.Init();
        const QString baseUrl = radio.BaseURL();
        const TRowTable stats = radio.MemTblStats();
        shared.Answer([self, found, baseUrl, stats] {
            self->FStats = stats;
            self->OnRadioServerSet(found, baseUrl);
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
    Post([self = this, id, query](TDMRadio& radio, TShared& shared) {
        if (shared.TakeCancelled(id))
            return; // cancelled before it was sent: nobody waits for it any more
        const bool found =
            radio.SearchStations(query.Name, query.Tag, query.Country, query.Language, query.Exact,
                                 query.Offset, query.Limit);
        const bool failed = radio.LastSearchFailed();
        const TRowTable page = found ? radio.MemTblResults() : TRowTable();
        // Handed over: the next page starts from empty tables, and the rows live only with
        // the search that asked for them.
        radio.CloseMemTblResults();
        radio.CloseMemTblView();
        shared.Answer(
            [self, id, found, failed, page] { self->OnStationsFound(id, found, failed, page); });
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
    Post([self = this, generation](TDMRadio& radio, TShared& shared) {
        radio.GetPopularTags();
        const TRowTable tags = radio.MemTblTags();
        shared.Answer([self, generation, tags] { self->OnPopularTags(generation, tags); });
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
    Post([self = this, always](TDMRadio& radio, TShared& shared) {
        if (always || radio.CountriesNeedUpdate())
            radio.GetCountries();
        if (always || radio.LanguagesNeedUpdate())
            radio.GetLanguages();
        shared.Answer([self] {
            self->FRefreshQueued = false;
            Q_EMIT self->ListsRefreshed();
        });
    });
}

void TDirectoryService::ReportClick(const QString& uuid) {
    Post([self = this, uuid](TDMRadio& radio, TShared& shared) {
        const bool sent = radio.SetRadioClickCount(uuid);
        shared.Answer([self, uuid, sent] { Q_EMIT self->ClickReported(uuid, sent); });
    });
}

void TDirectoryService::CloseSearch() {
    Post([](TDMRadio& radio, TShared&) { radio.CloseSearch(); });
}
