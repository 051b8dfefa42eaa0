/*
 * Builds a main window whose outside services are fakes, so a test can steer and watch it. SetUp
 * makes the shared config, update checker and counter anew for each test, and Services hands them
 * to the window while the fixture keeps its own pointers. A test sets Cfg or FNow, makes the
 * window, and reads the fakes afterwards.
 */
#pragma once

#include "ui/FrameBase.h"
#include "ui/FrameStand.h"
#include "ui/MainServices.h"
#include "ui/frmMain.h"
#include "ui/widgets/TLoadIndicator.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// QTest::qWaitFor under the name the main window tests use.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    return QTest::qWaitFor(done, timeoutMs);
}

struct FakeUpdateChecker : IUpdateChecker {
    std::atomic_int Calls{0};
    std::atomic_bool LastWithMsg{false};
    TUpdateCheckResult Result = TUpdateCheckResult::NoInformation;
    void DownloadUpdateInfo(bool withMsg, TDone done) override {
        LastWithMsg = withMsg;
        // The flag is stored before the count goes up, so a test that waits for Calls to change
        // then reads the flag of that call.
        ++Calls;
        done(Result);
    }
};

struct FakeUserDb : IUserDatabase {
    // Shared with the fixture, so the count can still be read after the window has let go of the
    // database.
    std::shared_ptr<std::atomic_int> Emptied;
    explicit FakeUserDb(std::shared_ptr<std::atomic_int> e) : Emptied(std::move(e)) {}
    QString EmptyAll() override {
        ++*Emptied;
        return {};
    }
};

struct FakeAccount : IAccountLogin {
    QString LoginError; // empty: the login succeeds
    explicit FakeAccount(QString loginError = {}) : LoginError(std::move(loginError)) {}
    void LoginWithStoredAccount(TLoginDone done) override {
        done(LoginError.isEmpty(), LoginError);
    }
};

// A stand-in for a frame that later work builds: a plain frame with a name.
class TTestFrame : public TFrameBase {
public:
    explicit TTestFrame(const QString& name, QWidget* parent) : TFrameBase(parent) {
        setObjectName(name);
        resize(200, 200);
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cfg = std::make_shared<TMemoryMainConfig>();
        Cfg->FInitialStart = false;
        Cfg->FWizardShown = true;
        Checker = std::make_shared<FakeUpdateChecker>();
        Emptied = std::make_shared<std::atomic_int>(0);
    }

    TMainServices Services() {
        TMainServices s;
        s.Config = Cfg;
        s.UpdateChecker = Checker;
        auto emptied = Emptied;
        s.CreateUserDb = [emptied] { return std::make_unique<FakeUserDb>(emptied); };
        s.OpenDirectory = [] {};
        s.Account = std::make_shared<FakeAccount>();
        // Holds the fixture and reads FNow at every call: changing FNow moves the window's clock
        // even after it was made, and the window must not outlive the fixture.
        s.Now = [this] { return FNow; };
        s.ScreenHeightOverride = 1024;
        return s;
    }

    std::unique_ptr<TfrmMain> MakeWindow() { return MakeWindow(Services()); }
    std::unique_ptr<TfrmMain> MakeWindow(TMainServices s) {
        auto w = std::make_unique<TfrmMain>(std::move(s));
        return w;
    }

    std::shared_ptr<TMemoryMainConfig> Cfg;
    std::shared_ptr<FakeUpdateChecker> Checker;
    std::shared_ptr<std::atomic_int> Emptied;
    QDateTime FNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
};
