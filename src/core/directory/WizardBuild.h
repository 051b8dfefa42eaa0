#pragma once

#include "core/directory/WizardRules.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

class TDMUser;

struct TWizardBuildSettings {
    QString CountryCode;
    QStringList BanList;
    // The first-run wizard numbers its categories after the existing ones; a later run puts
    // them first until the library renumbers.
    bool Initial = false;
    // A search the directory never answers counts as failed after this long.
    int StepTimeoutMs = 60000;
};

// Builds one starter category per picked genre from the directory's popular stations. The
// searches go through the directory service one after another (nothing waits on the UI thread);
// each category is written with all its stations in one transaction on a worker, so a build
// that is cancelled or cut short by quitting leaves whole categories only.
class TWizardBuild : public QObject {
    Q_OBJECT
public:
    using TUserDbSource = std::function<std::shared_ptr<TDMUser>()>;

    TWizardBuild(TDirectoryService& directory, TUserDbSource userDb, TWizardBuildSettings settings,
                 QObject* parent = nullptr);
    // Waits for the category write in flight: it is short, and must not outlive the database.
    ~TWizardBuild() override;

    void Start(const QList<TWizardGenre>& genres);
    // Stops between searches; categories not yet written are dropped. Finished follows.
    void Cancel();
    bool Running() const { return FRunning; }
    // The genres whose categories stayed empty because the directory gave no answer.
    QStringList Unreached() const { return FUnreached; }

Q_SIGNALS:
    void GenreStarted(const QString& genre);
    void CategoryStored(const QString& genre, int stations);
    // Once per Start, after the last write: the genres picked, whether it was cancelled.
    void Finished(bool cancelled, const QStringList& genres);

private:
    void NextGenre();
    void NextStep();
    void OnStationsFound(quint64 generation, bool found, const TRowTable& page);
    void OnStepTimeout();
    void FinishGenre();
    void StoreCategory(const TWizardCategory& category);
    void WriteDone(const QString& genre, bool ok, int stations);
    void MaybeFinish();

    TDirectoryService& FDirectory;
    TUserDbSource FUserDb;
    TWizardBuildSettings FSettings;
    QList<TWizardGenre> FGenres;
    QStringList FPicked;
    QStringList FUnreached;
    bool FAnswered = false;   // a search of the current genre got the directory's answer
    bool FPageFailed = false; // the page awaited came back as no answer
    std::unique_ptr<TWizardCategory> FCategory;
    std::optional<TWizardStep> FStep;
    int FGenreIndex = -1;
    int FStepIndex = -1;
    quint64 FPending = 0;
    int FWritesInFlight = 0;
    bool FRunning = false;
    bool FAllSearched = false;
    std::shared_ptr<std::atomic<bool>> FCancelled;
    QTimer FStepTimer;
    QThreadPool FWriter;
};
