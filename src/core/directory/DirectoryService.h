#pragma once

#include "core/directory/RowTable.h"
#include "core/directory/TDMRadio.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QThread;
class TDMUser;

// One page of the station search, as TDMRadio::SearchStations takes it.
struct TStationQuery {
    QString Name;
    QString Tag;
    QString Country;
    QString Language;
    bool Exact = false;
    int Offset = 0;
    int Limit = 50;
};

// The directory as the UI thread uses it: nothing here waits on the network. The service owns a
// worker thread on which one TDMRadio lives (it parses the answers and stores the lists there,
// away from the window); every request is queued to it, runs when the one before has ended, and
// is answered by a signal on the thread that owns the service. The worker only turns its event
// loop while a request is out: the shared HTTP client carries it. Each search request gets an id of
// its own that its answer carries; the service keeps no search of its own, so searches of different
// screens never disturb each other, and a request its asker cancelled is never sent or answered. A
// tag request that a newer one replaced is dropped. Destroying the service cancels the request in
// flight and returns without waiting on the network.
class TDirectoryService : public QObject {
    Q_OBJECT
public:
    // user may be null (no database): clicks are always sent, the lists never stored.
    TDirectoryService(TDirectorySettings settings, std::shared_ptr<TDMUser> user,
                      QObject* parent = nullptr);
    ~TDirectoryService() override;

    // Chooses the directory server in the background; requests made meanwhile wait for it.
    void Start();
    // Whether RadioServerSet has arrived, and the server then in use.
    bool ServerChosen() const { return FServerChosen; }
    QString BaseURL() const { return FBaseURL; }
    // The chosen server's statistics (stations, countries, languages, tags); empty until
    // RadioServerSet, and when the server gave none.
    const TRowTable& MemTblStats() const { return FStats; }

    // One page of the station search; the answer is StationsFound with the returned id.
    quint64 SearchStations(const TStationQuery& query);
    // The asker no longer waits for that page: it is not sent if still queued, and its answer
    // is dropped.
    void CancelSearch(quint64 id);
    // The popular tags; the answer is PopularTagsReady with the returned generation.
    quint64 GetPopularTags();
    // Refreshes the country and language tables when they are empty, then ListsRefreshed.
    void RefreshListsIfNeeded();
    // Fetches both lists again whatever the tables hold (the listener cleared the cache).
    void RefreshLists(bool always = true);
    // Reports one play of a station; ClickReported tells whether a request was sent.
    void ReportClick(const QString& uuid);
    // The search screens were left: the worker lets go of its search tables.
    void CloseSearch();

Q_SIGNALS:
    void RadioServerSet(bool found, const QString& baseUrl);
    // The directory gave no usable answer for that page (it follows as an empty page).
    void StationsFailed(quint64 id);
    // found: the page holds rows; page is empty otherwise.
    void StationsFound(quint64 id, bool found, const TRowTable& page);
    void PopularTagsReady(quint64 generation, const TRowTable& tags);
    void ListsRefreshed();
    void ClickReported(const QString& uuid, bool sent);

private:
    struct TShared;
    class TWorkerSide;
    // Runs on the worker with its client and the shared state (for answers and generations);
    // calls ended once its requests have ended, which starts the next job.
    using TJob = std::function<void(TDMRadio&, TShared&, std::function<void()> ended)>;

    void Post(TJob job);
    void OnRadioServerSet(bool found, const QString& baseUrl);
    void OnStationsFound(quint64 id, bool found, bool failed, const TRowTable& page);
    void OnPopularTags(quint64 generation, const TRowTable& tags);
    void StopWorker();

    std::shared_ptr<TShared> FShared;
    QThread* FWorker = nullptr;
    TWorkerSide* FWorkerSide = nullptr; // lives on FWorker
    quint64 FLastSearchId = 0;
    QSet<quint64> FSearchesAsked; // sent or queued, and not cancelled
    quint64 FTagsGeneration = 0;
    bool FServerChosen = false;
    bool FRefreshQueued = false;
    QString FBaseURL;
    TRowTable FStats;
};
