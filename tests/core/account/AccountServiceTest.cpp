// The account service against the fake front service: the order of its requests and what it
// stores, with the UI thread free while the service takes its time.
#include "core/account/AccountService.h"

#include "FakeFrontService.h"
#include "LoopTicks.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using fakes::FaultKind;

const QString kUser = QStringLiteral("ann@example.test");
const QString kPassword = QStringLiteral("right pw");

class AccountServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Front =
            StartFrontWithAccount(Host, Dir.path(), kUser.toStdString(), kPassword.toStdString());
        ASSERT_TRUE(Front);
        Account::TAccountService::TSources sources;
        const QString base = QString::fromStdString(Host.HttpsBaseUrl());
        sources.Settings = [base] {
            Account::TAccountSettings settings;
            settings.UseFrontApi = true;
            settings.FrontApiServerList = {base};
            settings.TimeoutMs = 5000;
            return settings;
        };
        sources.StoredAccount = [this] { return Stored(); };
        sources.StoreAccount = [this](const QString& account, const QString& password) {
            QMutexLocker lock(&FStoreLock);
            FStored = {account, password};
        };
        Service = std::make_unique<Account::TAccountService>(std::move(sources));
    }

    Account::TStoredAccount Stored() {
        QMutexLocker lock(&FStoreLock);
        return FStored;
    }

    fakes::FakeServerHost Host;
    QTemporaryDir Dir;
    std::shared_ptr<fakes::FakeFrontPeer> Front;
    std::unique_ptr<Account::TAccountService> Service;

private:
    QMutex FStoreLock; // the service stores on its worker
    Account::TStoredAccount FStored;
};

// While the service takes two seconds to answer, the thread that asked keeps turning its event
// loop; the login then stores the account.
TEST_F(AccountServiceTest, ASlowLoginLeavesTheEventLoopTurning) {
    Host.Faults().Set("/login", {FaultKind::Delay, 2000});
    QSignalSpy finished(Service.get(), &Account::TAccountService::LoginFinished);
    TLoopTicks loop;
    const quint64 id = Service->Login(kUser, kPassword);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_GE(loop.ElapsedMs(), 2000);
    EXPECT_GE(loop.Ticks(), 10); // about 40 at full speed; a loaded machine may drop some
    EXPECT_EQ(finished.at(0).at(0).toULongLong(), id);
    EXPECT_TRUE(finished.at(0).at(1).toBool()) << finished.at(0).at(2).toString().toStdString();
    EXPECT_TRUE(Service->LoggedIn());
    EXPECT_EQ(Stored().Account, kUser);
    EXPECT_EQ(Host.Requests().CountForPath("/user/config"), 1u) << "the configuration follows";
}

// Requests go out one after the other in the order asked: the second login is sent only once
// the first has been answered, however long that takes.
TEST_F(AccountServiceTest, RequestsGoOutOneAfterTheOther) {
    Host.Faults().Set("/login", {FaultKind::Delay, 500});
    std::vector<size_t> loginsSentAtEachAnswer;
    std::vector<bool> answers;
    QObject::connect(Service.get(), &Account::TAccountService::LoginFinished,
                     [&](quint64, bool ok, const QString&) {
                         loginsSentAtEachAnswer.push_back(Host.Requests().CountForPath("/login"));
                         answers.push_back(ok);
                     });
    Service->Login(kUser, kPassword);
    Service->Login(kUser, QStringLiteral("wrong"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 30000));
    EXPECT_EQ(loginsSentAtEachAnswer, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Service->LoggedIn());
}

// A log-out while the login is still out wins: the account is not stored once the login's
// answer arrives, and the stored one stays forgotten.
TEST_F(AccountServiceTest, ALogOutDuringTheLoginKeepsTheAccountForgotten) {
    Host.Faults().Set("/login", {FaultKind::Delay, 1000});
    QSignalSpy finished(Service.get(), &Account::TAccountService::LoginFinished);
    Service->Login(kUser, kPassword);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Host.Requests().CountForPath("/login") == 1; }, 10000));
    Service->LogOut();
    ASSERT_TRUE(finished.wait(30000));
    QTest::qWait(200); // a store after the answer would have run by now
    EXPECT_TRUE(Stored().Account.isEmpty());
    EXPECT_TRUE(Stored().Password.isEmpty());
    EXPECT_FALSE(Service->LoggedIn());
}

} // namespace
