#include "ui/StartSequence.h"

#include "core/log/ExceptionReport.h"
#include "core/log/VyrDebug.h"
#include "ui/UiWorkers.h"

#include <QPointer>
#include <QTimer>

namespace {
// Whole days / minutes between two moments, truncated like a calendar difference.
qint64 WholeDays(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 86400;
}
qint64 WholeMinutes(const QDateTime& from, const QDateTime& to) {
    return from.secsTo(to) / 60;
}
} // namespace

TStartSequence::TStartSequence(const TMainServices& services, TUiWorkers& workers, QObject* parent)
    : QObject(parent), FServices(services), FWorkers(workers) {
    setObjectName(QStringLiteral("StartSequence"));
}

void TStartSequence::OpenUserDbAhead() {
    // A first start empties the library before reading it, an unreadable app.ini may yet decide
    // otherwise, and an update check may bring other settings: only a returning listener's direct
    // start is read ahead. A window that makes its own settings has none yet, so reads nothing.
    if (FUserDbAhead.valid() || !FServices.CreateUserDb || !FServices.Config || !ReturningStart() ||
        UpdateCheckDue())
        return;
    auto ahead = std::make_shared<std::promise<std::shared_ptr<IUserDatabase>>>();
    FUserDbAhead = ahead->get_future();
    FWorkers.Run([this, ahead] {
        std::shared_ptr<IUserDatabase> db;
        try {
            db = FServices.CreateUserDb();
            if (db)
                db->ReadFirstLibraryView();
        } catch (...) {
            // The start opens it again and reports what fails there.
            LogPair(this, "User database ahead", CurrentExceptionText());
            db = nullptr;
        }
        ahead->set_value(std::move(db));
    });
}

bool TStartSequence::UserDbReadAhead() const {
    return FUserDbAhead.valid() &&
           FUserDbAhead.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<IUserDatabase> TStartSequence::TakeUserDbAhead() {
    if (!FUserDbAhead.valid())
        return nullptr;
    return FUserDbAhead.get();
}

void TStartSequence::Prepare() {
    Cfg().ClearErr();
    Cfg().SetUpdCheckWithMsg(true);
}

void TStartSequence::Begin() {
    FHasCheckedUpdates = false;
    const QDateTime now = FServices.Now();
    const QDateTime last = Cfg().LastUpdateCheck();
    const qint64 days = WholeDays(last, now);
    LogPair(this, "CheckForUpdates", Cfg().CheckForUpdates() ? "1" : "0");
    LogPair(this, "LastUpdateCheck", last.toString("yyyy-MM-dd hh:mm:ss"));
    LogPair(this, "DaysBetween", QString::number(days));
    LogPair(this, "app_update.ini exists", Cfg().AppUpdateIniExists() ? "1" : "0");
    if (UpdateCheckDue()) {
        LogPair(this, "StartTimer", "UpdateCheck");
        Cfg().SetUpdCheckWithMsg(true);
        DoStartUpdateCheck();
        return;
    }
    FHasCheckedUpdates = WholeMinutes(last, now) <= 59;
    LogPair(this, "StartTimer", "No UpdateReq required, direct start");
    DoStart();
}

// A check every two days at most (whole days since the last one, so at least 2).
bool TStartSequence::UpdateCheckDue() const {
    return Cfg().CheckForUpdates() && WholeDays(Cfg().LastUpdateCheck(), FServices.Now()) > 1;
}

void TStartSequence::DoStartUpdateCheck() {
    Cfg().ClearErr();
    Q_EMIT Busy(tr("checking for updates"));
    FHasCheckedUpdates = true; // no delayed check while this one runs
    auto checker = FServices.UpdateChecker;
    const bool withMsg = Cfg().UpdCheckWithMsg();
    Log(this, "Updatecheck by Thread");
    checker->DownloadUpdateInfo(withMsg, [self = QPointer(this)](TUpdateCheckResult) {
        if (!self)
            return;
        self->FHasCheckedUpdates = true;
        self->Cfg().SetUpdCheckWithMsg(false);
        Q_EMIT self->Idle();
        self->DoStart();
    });
}

bool TStartSequence::ReturningStart() const {
    return Cfg().ConfigProblem().isEmpty() && !Cfg().InitialStart();
}

void TStartSequence::DoStart() {
    if (StartWithTheLibraryReadAhead())
        return;
    // The modules probe servers and open the database: always on a worker, so the window
    // answers input during every start.
    Q_EMIT Busy(tr("connecting..."));
    RunStartWorker([this] { DoStartBody(); });
}

// Every failure of the start's worker is logged; either way the start ends on the UI thread.
void TStartSequence::RunStartWorker(std::function<void()> body) {
    FWorkers.Run(
        [this, body = std::move(body)] {
            try {
                body();
            } catch (...) {
                LogPair(this, "Radio.Init failed: ", CurrentExceptionText());
            }
        },
        [this] {
            Q_EMIT Idle();
            Q_EMIT Finished();
        });
}

// User.sdb was opened and read while the window was built: the radio screen with the stations
// is the window's first frame, with no busy indicator in between. The directory and the login
// follow on a worker.
bool TStartSequence::StartWithTheLibraryReadAhead() {
    if (!UserDbReadAhead() || !ReturningStart() || !Cfg().WizardShown())
        return false;
    const std::shared_ptr<IUserDatabase> db = TakeUserDbAhead();
    if (!db)
        return false; // the worker opens it again and reports what fails
    Log(this, "DoStart");
    FUserDbOpened = true;
    Q_EMIT UserDbReady(db);
    Log(this, "All systems ready. Go for Radio...");
    Q_EMIT FirstFrameChosen(TFirstFrame::Radio);
    // The directory and the login load the TLS libraries and busy a core: they wait until the
    // stations are on screen, or a little while for a window that is not drawn.
    if (FFrameShown) {
        StartNetwork();
        return true;
    }
    FNetworkWaits = true;
    QTimer::singleShot(cNetworkWaitForFrameMs, this, [this] {
        if (FNetworkWaits)
            StartNetwork();
    });
    return true;
}

void TStartSequence::FirstFrameShown() {
    FFrameShown = true;
    if (FNetworkWaits)
        StartNetwork();
}

void TStartSequence::StartNetwork() {
    FNetworkWaits = false;
    RunStartWorker([this] {
        OpenDirectory();
        LoginAtStart();
    });
}

void TStartSequence::DoStartBody() {
    Log(this, "DoStart");
    IMainConfig& cfg = Cfg();
    // An app.ini that cannot be read says nothing about a new installation: never a first
    // start (which empties the library) on its defaults.
    const QString problem = cfg.ConfigProblem();
    const bool initial = problem.isEmpty() && cfg.InitialStart();
    if (initial) {
        Log(this, "InitialStart");
        cfg.SetInitialStart(false);
        cfg.SaveCfg();
        cfg.SetVeryInitialStart(true);
        cfg.SetUpdCheckWithMsg(true);
    }
    const bool opened = OpenUserDb(initial) != nullptr;
    OpenDirectory();
    if (!problem.isEmpty()) {
        Log(this, "!configuration not readable, first-start steps skipped");
        Q_EMIT ConfigUnreadable(problem);
        Q_EMIT FirstFrameChosen(TFirstFrame::Radio);
    } else if (initial) {
        Q_EMIT FirstFrameChosen(TFirstFrame::Welcome);
    } else if (!cfg.WizardShown()) {
        Log(this, "WizardShow");
        Q_EMIT FirstFrameChosen(TFirstFrame::Wizard);
    } else {
        Log(this, "All systems ready. Go for Radio...");
        Q_EMIT FirstFrameChosen(TFirstFrame::Radio);
        if (opened)
            LoginAtStart();
    }
}

// The listener's own stations come from User.sdb alone: the library lists them before the
// directory servers are probed, however long that takes. A new installation starts empty.
std::shared_ptr<IUserDatabase> TStartSequence::OpenUserDb(bool initialStart) {
    if (FUserDbOpened || !FServices.CreateUserDb)
        return nullptr;
    FUserDbOpened = true;
    std::shared_ptr<IUserDatabase> db = TakeUserDbAhead();
    const bool readAhead = db != nullptr;
    if (!db)
        db = FServices.CreateUserDb();
    if (!db)
        return nullptr;
    if (initialStart) {
        const QString backup = db->EmptyAll();
        if (!backup.isEmpty())
            Q_EMIT LibraryEmptied(backup);
    }
    if (!readAhead || initialStart)
        db->ReadFirstLibraryView();
    Q_EMIT UserDbReady(db);
    return db;
}

void TStartSequence::OpenDirectory() {
    if (FDirectoryOpened || !FServices.OpenDirectory)
        return;
    FDirectoryOpened = true;
    FServices.OpenDirectory();
    Q_EMIT DirectoryReady();
}

void TStartSequence::LoginAtStart() {
    if (!Cfg().UseFrontApi())
        return;
    Log(this, "Prepare REST");
    if (!Cfg().HasAccount() || !FServices.Account)
        return;
    // The start's worker hands the login to the UI thread, where the account's answers come.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FServices.Account->LoginWithStoredAccount(
                [self = QPointer(this)](bool ok, const QString& err) {
                    if (self && !ok)
                        Q_EMIT self->LoginFailed(err);
                });
        },
        Qt::QueuedConnection);
}

void TStartSequence::Tick(int secondsSinceShow) {
    if (FHasCheckedUpdates || secondsSinceShow <= 3)
        return;
    Log(this, "FHasCheckedUpdates = 0, doing update");
    FHasCheckedUpdates = true;
    Cfg().SetUpdCheckWithMsg(false);
    auto checker = FServices.UpdateChecker;
    Log(this, "Updatecheck by Timer");
    checker->DownloadUpdateInfo(false, [self = QPointer(this)](TUpdateCheckResult result) {
        if (!self)
            return;
        if (result == TUpdateCheckResult::Done)
            Log(self, "Delayed Updatecheck successful");
        else if (result == TUpdateCheckResult::NoInformation)
            Log(self, "#Delayed Updatecheck: no update information");
        else
            Log(self, "!Delayed Updatecheck failed");
        Q_EMIT self->DelayedUpdateCheckDone(result);
    });
}
