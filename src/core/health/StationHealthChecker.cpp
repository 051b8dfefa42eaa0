/*
 * Probes station addresses in rounds on a small worker pool, stores each outcome and keeps the set
 * of marked stations in FMarks. RunNow has a worker list the due addresses, Listed queues them,
 * StartLooks hands them out, and each result returns through Looked, which asks for more until
 * EndRound. Workers touch only the shared parts, the round's cancel flag and the database; queue,
 * counters and marks change on the owner's thread, in calls posted home. A round gives way to
 * playback: SetPlayerBusy cancels it and remembers in FWanted to run a new one afterwards.
 */
#include "core/health/StationHealthChecker.h"

#include "core/log/ExceptionReport.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreHealth.h"
#include "core/store/TDMUser.h"
#include "core/util/Http.h"
#include "core/util/ReceiverPost.h"
#include "core/util/WorkerRelease.h"

#include <QPointer>
#include <QThreadPool>
#include <QUrl>

namespace {

const LogSender kSender{"StationHealth"};

// With equal sizes, finding each entry of a in b proves the sets equal. A failure count going from
// 3 to 4 is a difference too, so the change gets announced.
bool SameMarks(const QHash<QString, health::TStationMark>& a,
               const QHash<QString, health::TStationMark>& b) {
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || other->failures != it->failures || other->since != it->since)
            return false;
    }
    return true;
}

} // namespace

// What the workers need, kept alive by them. Results go home through Home, which drops them
// once the checker is gone, so a late worker never reaches a dead object.
struct TStationHealthChecker::Shared {
    TStationHealthParts Parts;
    TStationHealthChecker* Owner = nullptr; // used only in what Home runs, on the owner's thread
    VyrUtil::TReceiverPost Home;

    // The database when it may be written: a read-only file is left alone.
    std::shared_ptr<TDMUser> WritableDb() const {
        auto db = Parts.Db ? Parts.Db() : nullptr;
        return db && db->Connected() && !db->ReadOnly() ? db : nullptr;
    }
    void Post(std::function<void(TStationHealthChecker&)> call) const {
        Home.Post([owner = Owner, call = std::move(call)] { call(*owner); });
    }
};

// One round; its queue and counters belong to the UI thread, the flag to everyone.
struct TStationHealthChecker::Round {
    std::atomic<bool> Cancelled{false};
    QStringList Queue;
    int InFlight = 0;
    int Looked = 0;
    bool Listed = false;
};

TStationHealthChecker::TStationHealthChecker(TStationHealthParts parts, QObject* parent)
    : QObject(parent), FShared(std::make_shared<Shared>()), FWorkers(new QThreadPool) {
    FShared->Parts = std::move(parts);
    FShared->Owner = this;
    FShared->Home = VyrUtil::TReceiverPost(this);
    FWorkers->setMaxThreadCount(health::kParallelChecks);
}

TStationHealthChecker::~TStationHealthChecker() {
    // Looks not yet begun skip their probe once this is set.
    if (FRound)
        FRound->Cancelled = true;
    VyrUtil::ReleaseWorkers(FWorkers);
}

bool TStationHealthChecker::MayRun() const {
    return FEnabled && !FPlayerBusy;
}

void TStationHealthChecker::RunNow() {
    if (FRound)
        return;
    if (!MayRun()) {
        // A request made during playback is kept for SetPlayerBusy(false); one made while disabled
        // is forgotten.
        FWanted = FEnabled;
        return;
    }
    FWanted = false;
    auto round = std::make_shared<Round>();
    FRound = round;
    FWorkers->start([shared = FShared, round] {
        QStringList urls;
        QList<Store::StationHealthRow> failing;
        if (auto db = shared->WritableDb(); db && !round->Cancelled) {
            Store::Health::RemoveOrphans(*db);
            const QDateTime now = shared->Parts.Now();
            urls = Store::Health::DueUrls(*db, now.addSecs(-health::kCheckIntervalSecs));
            failing = Store::Health::Failing(*db);
        }
        shared->Post([round, urls, failing](TStationHealthChecker& self) {
            // The list may arrive after its round was cancelled, perhaps with another one running,
            // and must not replace newer marks.
            if (round == self.FRound)
                self.SetMarks(failing, true);
            self.Listed(round, urls);
        });
    });
}

void TStationHealthChecker::Listed(const std::shared_ptr<Round>& round, const QStringList& urls) {
    if (round != FRound)
        return;
    LogValue(kSender, QStringLiteral("#stations to check: "), QString::number(urls.size()));
    round->Queue = urls;
    round->Listed = true;
    StartLooks();
}

void TStationHealthChecker::StartLooks() {
    // A copy of the pointer keeps the round alive here even after EndRound resets FRound.
    const std::shared_ptr<Round> round = FRound;
    // Tops the round up to kParallelChecks looks. The slot is taken before the job starts, so the
    // limit holds across calls.
    while (round && !round->Cancelled && round->InFlight < health::kParallelChecks &&
           !round->Queue.isEmpty()) {
        const QString url = round->Queue.takeFirst();
        ++round->InFlight;
        FWorkers->start([shared = FShared, round, url] {
            std::optional<Store::StationHealthRow> row;
            // An exception must not skip the Post below: without it InFlight would never drop and
            // the round could not end.
            try {
                const bool answered =
                    !round->Cancelled && shared->Parts.Probe(url, round->Cancelled);
                // A look cut short by the listener's own playing says nothing about the station.
                auto db = round->Cancelled ? nullptr : shared->WritableDb();
                if (db && Store::Health::Record(*db, url, answered, shared->Parts.Now()))
                    row = Store::Health::ByUrl(*db, url);
            } catch (...) {
                LogPair(kSender, QStringLiteral("!check failed"), CurrentExceptionText());
            }
            shared->Post(
                [round, url, row](TStationHealthChecker& self) { self.Looked(round, url, row); });
        });
    }
    // Also ends a round whose list came back empty, straight from Listed. An empty queue alone is
    // not enough, because the last looks may still be out.
    if (round && round->Listed && round->Queue.isEmpty() && round->InFlight == 0)
        EndRound();
}

void TStationHealthChecker::Looked(const std::shared_ptr<Round>& round, const QString& url,
                                   const std::optional<Store::StationHealthRow>& row) {
    // This counts on the look's own round, so a late result from a cancelled one leaves the
    // current round's numbers alone.
    --round->InFlight;
    // A row means the outcome is in the database, so the mark follows it even if the round has
    // been cancelled since.
    if (row) {
        ++round->Looked;
        SetMarks({*row}, false);
    } else if (!round->Cancelled) {
        LogValue(kSender, QStringLiteral("!no outcome stored for "),
                 VyrUtil::MaskedUrl(QUrl(url), {}));
    }
    if (round == FRound)
        StartLooks();
}

void TStationHealthChecker::EndRound() {
    const int looked = FRound ? FRound->Looked : 0;
    // Dropped before the signal, so a slot that calls RunNow can begin the next round.
    FRound.reset();
    Q_EMIT RoundFinished(looked);
}

void TStationHealthChecker::CancelRound() {
    if (!FRound)
        return;
    // Looks already out are not waited for; their results come home later, find a different FRound
    // and start nothing. RoundFinished still goes out, with the count so far.
    FRound->Cancelled = true;
    FRound->Queue.clear();
    EndRound();
}

void TStationHealthChecker::SetEnabled(bool enabled) {
    // Enabling only permits rounds; the first one still needs a call to RunNow.
    FEnabled = enabled;
    if (!enabled) {
        FWanted = false;
        CancelRound();
    }
}

void TStationHealthChecker::SetPlayerBusy(bool busy) {
    if (busy == FPlayerBusy)
        return;
    // Set before CancelRound, whose RoundFinished may lead a slot to call RunNow: that call is
    // then put off instead of starting a round during playback.
    FPlayerBusy = busy;
    if (busy && FRound) {
        CancelRound();
        FWanted = true;
    }
    if (!busy && FWanted)
        RunNow();
}

void TStationHealthChecker::StationPlayed(const QString& url) {
    if (url.isEmpty())
        return;
    // The mark goes at once, while the successful outcome is stored later by a worker.
    if (FMarks.remove(url) > 0)
        Q_EMIT MarksChanged();
    FWorkers->start([shared = FShared, url] {
        if (auto db = shared->WritableDb())
            Store::Health::Record(*db, url, true, shared->Parts.Now());
    });
}

void TStationHealthChecker::ReloadMarks() {
    FWorkers->start([shared = FShared] {
        // Reading is enough here, so unlike WritableDb this accepts a read-only database and its
        // marks still load.
        auto db = shared->Parts.Db ? shared->Parts.Db() : nullptr;
        if (!db || !db->Connected())
            return;
        const QList<Store::StationHealthRow> rows = Store::Health::Failing(*db);
        shared->Post([rows](TStationHealthChecker& self) { self.SetMarks(rows, true); });
    });
}

void TStationHealthChecker::SetMarks(const QList<Store::StationHealthRow>& rows, bool replace) {
    const QDateTime now = FShared->Parts.Now();
    // Replacing starts from nothing, so stations absent from rows lose their marks; otherwise the
    // rows are merged. With A and B marked, a single row for A that no longer qualifies leaves
    // just B.
    QHash<QString, health::TStationMark> marks =
        replace ? QHash<QString, health::TStationMark>() : FMarks;
    for (const Store::StationHealthRow& row : rows) {
        if (health::IsMarked(row, now))
            marks.insert(row.url, {row.firstFailure, row.failures});
        else
            marks.remove(row.url);
    }
    // Compared before the move, and announced after it, so slots see the new marks and an
    // unchanged set stays silent.
    const bool changed = !SameMarks(marks, FMarks);
    FMarks = std::move(marks);
    if (changed)
        Q_EMIT MarksChanged();
}
