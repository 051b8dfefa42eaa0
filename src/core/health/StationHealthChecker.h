#pragma once

#include "core/health/StationHealthRules.h"
#include "core/store/StoreSql.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;
class TDMUser;

// What the check is built from; every part may be replaced in tests.
struct TStationHealthParts {
    // The user database once open (null before); workers keep it while they run.
    std::function<std::shared_ptr<TDMUser>()> Db;
    // Blocking look at one address; returns whether it answered. Must end soon once `cancelled`
    // turns true.
    std::function<bool(const QString& url, const std::atomic<bool>& cancelled)> Probe;
    Store::Clock Now = Store::SystemClock();
};

// The background check of the library's stations. Lives on the UI thread; the database and the
// network are used only on its own workers, at most kParallelChecks looks at a time. A round
// looks at the stations whose last check is older than kCheckIntervalSecs. It never runs while
// the player is busy (opening or playing): a round in progress is cancelled and its unfinished
// looks count for nothing; it resumes when the player is idle again. Destruction cancels
// everything and never waits for a look hanging on the network.
class TStationHealthChecker : public QObject {
    Q_OBJECT
public:
    explicit TStationHealthChecker(TStationHealthParts parts, QObject* parent = nullptr);
    ~TStationHealthChecker() override;

    // Starts a round now, unless one runs, the check is off or the player is busy (then the
    // round starts as soon as that is over).
    void RunNow();
    // Off: a running round is cancelled and none starts until it is on again.
    void SetEnabled(bool enabled);
    // Opening, playing or reconnecting: the network is the listener's.
    void SetPlayerBusy(bool busy);
    // The player started this address: it answers, whatever the last check said.
    void StationPlayed(const QString& url);
    // Reads the marks from the database (at start, and when the library changed).
    void ReloadMarks();

    bool Running() const { return FRound != nullptr; }
    // Marked stations by stream address.
    const QHash<QString, health::TStationMark>& Marks() const { return FMarks; }

Q_SIGNALS:
    void MarksChanged();
    // A round ended, by itself or cancelled; `looked` counts the looks whose outcome was stored.
    void RoundFinished(int looked);

private:
    struct Round;
    struct Shared;
    void Listed(const std::shared_ptr<Round>& round, const QStringList& urls);
    void StartLooks();
    void Looked(const std::shared_ptr<Round>& round, const QString& url,
                const std::optional<Store::StationHealthRow>& row);
    void EndRound();
    void CancelRound();
    void SetMarks(const QList<Store::StationHealthRow>& rows, bool replace);
    bool MayRun() const;

    std::shared_ptr<Shared> FShared;
    QThreadPool* FWorkers;
    std::shared_ptr<Round> FRound;
    QHash<QString, health::TStationMark> FMarks;
    bool FEnabled = true;
    bool FPlayerBusy = false;
    bool FWanted = false; // a round was asked for while it could not run
};
