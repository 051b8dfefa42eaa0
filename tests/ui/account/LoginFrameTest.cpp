// The login screen over a real account service and the fake front service: what the listener
// sees while a request runs, and what becomes of an answer that comes after they left.
#include "FakeFrontService.h"
#include "NamedChild.h"
#include "RecordingDesktop.h"
#include "TestSettings.h"
#include "core/account/AccountService.h"
#include "ui/frames/account/TFrameLogin.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using fakes::FaultKind;

// Members are destroyed in reverse order, so Frame goes before the Service, Config and Desktop its
// constructor was given, and Service goes before the Stored list its callback writes to. Keep new
// members in an order that preserves this.
class LoginFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Front = StartFrontWithAccount(Host, Dir.path(), "ann@example.test", "pw");
        ASSERT_TRUE(Front);

        Account::TAccountService::TSources sources;
        const QString base = QString::fromStdString(Host.HttpsBaseUrl());
        // The address is captured by value because the service can call this after SetUp has
        // returned and the local is gone.
        sources.Settings = [base] {
            Account::TAccountSettings s;
            s.UseFrontApi = true;
            s.FrontApiServerList = {base};
            return s;
        };
        sources.StoreAccount = [this](const QString& account, const QString&) {
            Stored.append(account);
        };
        Service = std::make_unique<Account::TAccountService>(sources);
        Frame = std::make_unique<TFrameLogin>(*Service, Config.Settings(), Desktop);
        Frame->OnCancel = [this] { Frame->hide(); };
        Frame->Init();
        Frame->show();
        // A failed assertion here keeps the test body from running at all.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    }

    // Sends one key event per character, which adds to whatever the fields already hold.
    void TypeAccount(const QString& user, const QString& password) {
        QTest::keyClicks(NamedChild<QLineEdit>(*Frame, "EmailEdit"), user);
        QTest::keyClicks(NamedChild<QLineEdit>(*Frame, "PasswordEdit"), password);
    }

    std::shared_ptr<fakes::FakeFrontPeer> Front;
    fakes::FakeServerHost Host;
    QTemporaryDir Dir;
    QStringList Stored;
    TTestSettings Config;
    TRecordingDesktop Desktop;
    std::unique_ptr<Account::TAccountService> Service;
    std::unique_ptr<TFrameLogin> Frame;
};

TEST_F(LoginFrame, ReturnInThePasswordLogsInAndTheScreenWaitsForTheAnswer) {
    // Holding the answer back 300 ms leaves a stretch in which the request is still open, so the
    // busy state can be checked.
    Host.Faults().Set("/login", {FaultKind::Delay, 300});
    TypeAccount("ann@example.test", "pw");
    QTest::keyClick(NamedChild<QLineEdit>(*Frame, "PasswordEdit"), Qt::Key_Return);
    EXPECT_TRUE(Frame->Busy());
    EXPECT_FALSE(NamedChild<QPushButton>(*Frame, "BtnLogin")->isEnabled());
    EXPECT_FALSE(NamedChild<QPushButton>(*Frame, "BtnSignUp")->isEnabled());
    // Runs the event loop until the frame hides itself; 10000 ms is a limit, not a fixed pause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Frame->isVisible(); }, 10000));
    EXPECT_EQ(Stored, QStringList{"ann@example.test"});
    EXPECT_TRUE(Desktop.Messages.isEmpty());
    EXPECT_TRUE(Service->LoggedIn());
}

TEST_F(LoginFrame, EmptyFieldsAreToldAndSendNothing) {
    QTest::keyClicks(NamedChild<QLineEdit>(*Frame, "EmailEdit"), "ann@example.test");
    QTest::mouseClick(NamedChild<QPushButton>(*Frame, "BtnLogin"), Qt::LeftButton);
    ASSERT_EQ(Desktop.Messages.size(), 1);
    EXPECT_TRUE(Desktop.Messages.first().contains("password"));
    EXPECT_FALSE(Frame->Busy());
    // Counts requests to every path, so SetUp must not cause any either.
    EXPECT_EQ(Host.Requests().All().size(), 0u);
}

// The listener left while the login was on its way: the screen stays shut and says nothing.
TEST_F(LoginFrame, AnAnswerAfterLeavingTheScreenIsDropped) {
    Host.Faults().Set("/login", {FaultKind::Silent, 0});
    // The account was made with "pw", so the late answer is a refusal, which is the kind that
    // could raise a message.
    TypeAccount("ann@example.test", "wrong");
    QTest::mouseClick(NamedChild<QPushButton>(*Frame, "BtnLogin"), Qt::LeftButton);
    // Leaving only counts as leaving mid-request once the server has seen the login.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Host.Requests().CountForPath("/login") == 1; }, 5000));
    Frame->Cancel();
    bool answered = false;
    // Qt runs directly connected slots in the order of connection, so a slot connected earlier to
    // this signal has already run when answered turns true.
    QObject::connect(Service.get(), &Account::TAccountService::LoginFinished,
                     [&] { answered = true; });
    Host.Faults().Clear("/login");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    EXPECT_TRUE(Desktop.Messages.isEmpty());
    EXPECT_FALSE(Frame->isVisible());
    EXPECT_FALSE(Frame->Busy());
}

} // namespace
