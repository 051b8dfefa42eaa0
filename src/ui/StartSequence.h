#pragma once

#include "ui/MainServices.h"

#include <QObject>
#include <functional>
#include <future>
#include <memory>

class TUiWorkers;

// The screen a start ends on.
enum class TFirstFrame { Radio, Welcome, Wizard };

// What happens between the first show of the window and the first screen: an update check when
// one is due, then the modules are created on a worker (the user database first, so the
// listener's own stations are listed before the directory servers are probed), then the first
// screen is chosen. Everything it finds goes out as signals, in this order, on the UI thread.
class TStartSequence : public QObject {
    Q_OBJECT
public:
    TStartSequence(const TMainServices& services, TUiWorkers& workers, QObject* parent = nullptr);

    // While the window is being built: a start that will open User.sdb opens it and reads the
    // library's first rows on a worker now, so they are there when the start needs them.
    void OpenUserDbAhead();
    // That read has ended and waits for the start.
    bool UserDbReadAhead() const;
    // Before the home screen is shown.
    void Prepare();
    // Right after the first show: an update check first when one is due, then DoStart.
    void Begin();
    void DoStart();
    void DoStartUpdateCheck();
    // Once a second from the first show: an update check that the start skipped runs here.
    void Tick(int secondsSinceShow);
    // The window's first frame has been drawn: the start's network work may begin.
    void FirstFrameShown();
    // No delayed update check is wanted any more.
    void MarkUpdatesChecked() { FHasCheckedUpdates = true; }
    bool HasCheckedUpdates() const { return FHasCheckedUpdates; }

Q_SIGNALS:
    void Busy(const QString& text);
    void Idle();
    void UserDbReady(std::shared_ptr<IUserDatabase> db);
    // The application's directory client is open.
    void DirectoryReady();
    // app.ini is there but cannot be read: the start goes on without any first-start step.
    void ConfigUnreadable(const QString& text);
    // A new installation's first start emptied a library that had rows; backupFile keeps it.
    void LibraryEmptied(const QString& backupFile);
    void FirstFrameChosen(TFirstFrame frame);
    void LoginFailed(const QString& error);
    // The start ended, done or failed.
    void Finished();
    void DelayedUpdateCheckDone(TUpdateCheckResult result);

private:
    IMainConfig& Cfg() const { return *FServices.Config; }
    bool UpdateCheckDue() const;
    bool ReturningStart() const;
    bool StartWithTheLibraryReadAhead();
    void RunStartWorker(std::function<void()> body);
    void DoStartBody();
    std::shared_ptr<IUserDatabase> OpenUserDb(bool initialStart);
    std::shared_ptr<IUserDatabase> TakeUserDbAhead();
    void StartNetwork();
    void OpenDirectory();
    void LoginAtStart();

    const TMainServices& FServices;
    TUiWorkers& FWorkers;
    bool FHasCheckedUpdates = false;
    // Set on the start worker, or on the UI thread before it exists.
    bool FUserDbOpened = false;
    bool FDirectoryOpened = false;
    // The stations' start waits for the first frame before its network work (UI thread).
    static constexpr int cNetworkWaitForFrameMs = 2000;
    bool FFrameShown = false;
    bool FNetworkWaits = false;
    // Set on the UI thread; taken there by a start that finds it done, else by the start's
    // worker, which the UI thread starts after setting it.
    std::future<std::shared_ptr<IUserDatabase>> FUserDbAhead;
};
