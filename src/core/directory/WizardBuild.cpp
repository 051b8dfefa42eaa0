/*
 * Runs a chain of directory searches, genre by genre and step by step, and saves what each genre
 * gathered as one category. Start leads to NextGenre and that to NextStep; a step's answer or its
 * time-out calls NextStep again until the genre has no step left, then FinishGenre queues the
 * write and moves on. FPending holds the generation of the one search awaited, zero meaning none,
 * and decides which answers count. Searching and writing overlap, so Finished goes out only when
 * the searches are over and FWritesInFlight is back at zero.
 */
#include "core/directory/WizardBuild.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"

namespace {
constexpr LogSender kSender{"Wizard"};
} // namespace

TWizardBuild::TWizardBuild(TDirectoryService& directory, TUserDbSource userDb,
                           TWizardBuildSettings settings, QObject* parent)
    : QObject(parent), FDirectory(directory), FUserDb(std::move(userDb)),
      FSettings(std::move(settings)), FCancelled(std::make_shared<std::atomic<bool>>(false)) {
    FWriter.setMaxThreadCount(1); // categories land in the order they were picked
    FStepTimer.setSingleShot(true);
    connect(&FStepTimer, &QTimer::timeout, this, &TWizardBuild::OnStepTimeout);
    connect(&FDirectory, &TDirectoryService::StationsFailed, this, [this](quint64 generation) {
        if (FPending != 0 && generation == FPending)
            FPageFailed = true;
    });
    connect(&FDirectory, &TDirectoryService::StationsFound, this, &TWizardBuild::OnStationsFound);
}

TWizardBuild::~TWizardBuild() {
    // Jobs still queued see the flag and skip the database, so the wait below is mainly for a
    // write already begun.
    FCancelled->store(true);
    FWriter.waitForDone();
}

void TWizardBuild::Start(const QList<TWizardGenre>& genres) {
    Log(kSender, QStringLiteral("CreateCats"));
    FGenres = genres;
    FPicked.clear();
    FUnreached.clear();
    for (const TWizardGenre& g : genres)
        FPicked << g.Name;
    FGenreIndex = -1;
    FAllSearched = false;
    FRunning = true;
    // A new flag rather than a reset one: each write job holds the flag it was queued with.
    FCancelled = std::make_shared<std::atomic<bool>>(false);
    NextGenre();
}

void TWizardBuild::Cancel() {
    if (!FRunning)
        return;
    Log(kSender, QStringLiteral("CreateCats cancelled"));
    FCancelled->store(true);
    // With no generation awaited, a page that still arrives is ignored by OnStationsFound.
    FPending = 0;
    FStepTimer.stop();
    FAllSearched = true;
    MaybeFinish();
}

void TWizardBuild::NextGenre() {
    // The index starts at -1, so an empty genre list ends here at once, without any search.
    if (++FGenreIndex >= FGenres.size()) {
        FAllSearched = true;
        MaybeFinish();
        return;
    }
    const TWizardGenre& genre = FGenres.at(FGenreIndex);
    FCategory = std::make_unique<TWizardCategory>(genre.Name, TBanList(FSettings.BanList));
    FStepIndex = -1;
    FAnswered = false;
    Q_EMIT GenreStarted(genre.Name);
    NextStep();
}

void TWizardBuild::NextStep() {
    const TWizardGenre& genre = FGenres.at(FGenreIndex);
    FStep.reset();
    // Steps that do not run come back as nullopt and are passed over: if 0 and 1 do, step 2 is
    // searched next.
    while (!FStep && ++FStepIndex < kWizardStepCount)
        FStep = WizardStep(FStepIndex, genre, FSettings.CountryCode, FCategory->Count());
    if (!FStep) {
        FinishGenre();
        return;
    }
    LogValue(kSender, QStringLiteral("adding top of ") + FStep->Label + QStringLiteral(" "),
             genre.Name);
    FPageFailed = false;
    FPending = FDirectory.SearchStations(FStep->Query);
    FStepTimer.start(FSettings.StepTimeoutMs);
}

void TWizardBuild::OnStationsFound(quint64 generation, bool found, const TRowTable& page) {
    if (!FRunning || FPending == 0 || generation != FPending)
        return;
    FPending = 0;
    FStepTimer.stop();
    const QString prefix = QStringLiteral("SearchStations ") + FStep->Label;
    // StationsFailed has to arrive before StationsFound for the same generation, since its flag is
    // read here. One answered step is enough to keep the genre out of FUnreached.
    if (!FPageFailed)
        FAnswered = true;
    if (found) {
        const int added = FCategory->Take(page, FStep->MaxAdded, FStep->MaxTotal);
        LogValue(kSender, prefix + QStringLiteral(": "),
                 QString::number(added) + QStringLiteral(" added"));
    } else {
        Log(kSender, prefix + QStringLiteral(" failed"));
    }
    NextStep();
}

void TWizardBuild::OnStepTimeout() {
    if (FPending == 0)
        return;
    // Clearing this makes a late page count for nothing. FAnswered stays as it was, so a genre
    // whose steps all time out ends up in FUnreached.
    FPending = 0;
    Log(kSender, QStringLiteral("SearchStations ") + FStep->Label + QStringLiteral(" Error"));
    NextStep();
}

// The genre stays as a category to be filled by hand; when it is empty because the directory
// never answered, the listener is told at the end.
void TWizardBuild::FinishGenre() {
    if (FCategory->Count() == 0 && !FAnswered) {
        LogValue(kSender, QStringLiteral("!CreateCats no answer for "), FCategory->Genre());
        FUnreached << FCategory->Genre();
    }
    StoreCategory(*FCategory);
    NextGenre();
}

void TWizardBuild::StoreCategory(const TWizardCategory& category) {
    // Raised before the job is queued and lowered by WriteDone even when the write failed or was
    // skipped; otherwise Finished would never come.
    ++FWritesInFlight;
    const QString genre = category.Genre();
    const QList<Store::StationRow> stations = category.Stations();
    const bool initial = FSettings.Initial;
    QPointer<TWizardBuild> self(this);
    FWriter.start([self, source = FUserDb, cancelled = FCancelled, genre, stations, initial] {
        bool ok = false;
        if (!cancelled->load()) {
            if (std::shared_ptr<TDMUser> db = source ? source() : nullptr) {
                // Counted inside the job, so categories stored by earlier jobs are included: with
                // 3 present this one gets 30, and the next gets 40 if this one was stored.
                const qint64 listPos =
                    initial ? 10 * qint64(Store::Categories::ByListPos(*db).size()) : 1;
                ok = Store::Categories::InsertWithStations(*db, genre, listPos, stations)
                         .has_value();
            }
            if (!ok)
                Log(kSender, QStringLiteral("QryCat Append Error"));
        }
        QMetaObject::invokeMethod(
            self,
            [self, genre, ok, n = int(stations.size())] {
                if (self)
                    self->WriteDone(genre, ok, n);
            },
            Qt::QueuedConnection);
    });
}

void TWizardBuild::WriteDone(const QString& genre, bool ok, int stations) {
    --FWritesInFlight;
    if (ok)
        Q_EMIT CategoryStored(genre, stations);
    MaybeFinish();
}

void TWizardBuild::MaybeFinish() {
    if (!FRunning || !FAllSearched || FWritesInFlight > 0)
        return;
    // Cleared before the signal, so a later call returns early and Finished is emitted once per
    // run.
    FRunning = false;
    FCategory.reset();
    FDirectory.CloseSearch(); // the wizard's pages are no search the listener made
    Log(kSender, QStringLiteral("CreateCats Thread.Queue"));
    Q_EMIT Finished(FCancelled->load(), FPicked);
}
