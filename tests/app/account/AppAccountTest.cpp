// The listener's account in the application as main assembles it, against the fake front
// service over HTTPS: the login screen driven by keys and clicks, the login at start, and the
// uploads after the listener reorders the library.
#include "AppFixture.h"
#include "FakeFrontPeer.h"
#include "FakeHintPeer.h"
#include "FakeServerHost.h"
#include "NamedChild.h"
#include "TrustFakeHost.h"
#include "core/account/AccountService.h"
#include "core/config/Settings.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/ModuleAdapters.h"
#include "ui/frames/account/TFrameLogin.h"
#include "ui/frames/hint/TFrameHint.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/side/TFrameSlide.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <string>

namespace {

using fakes::Fault;
using fakes::FaultKind;

const QString kUser = QStringLiteral("ann@example.test");
const QString kPassword = QStringLiteral("secret \"pw\"");
constexpr int kWaitMs = 15000;

class AppAccount : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Front = std::make_shared<fakes::FakeFrontPeer>();
        Host.AddPeer(Front);
        Host.AddPeer(std::make_shared<fakes::FakeHintPeer>(
            std::vector<fakes::FakeHintPeer::Station>{{"Xmas One", "http://127.0.0.1:9/one.mp3"}}));
        ASSERT_TRUE(StartTrustedHost(Host, Home.path()));
        StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
        AddCategories({"Rock"});
        AddSecondStation();
    }

    void UseFrontService(bool on) {
        WriteUpdateConfig({QStringLiteral("UseFrontApi=%1").arg(on ? 1 : 0), "[FrontApiServer]",
                           "URL1=" + QString::fromStdString(Host.HttpsBaseUrl())});
    }

    // An account kept by an earlier run: the address in app.ini, the password in the store.
    void StoreAccount(const QString& user, const QString& password) {
        TDM dm(Options);
        UserCfg().Account = user;
        UserCfg().Password = password;
        ASSERT_TRUE(dm.SaveCfg());
    }

    void AddSecondStation() {
        TDM dm(Options);
        TSettings settings(&dm);
        auto db = CreateUserDatabase(settings);
        ASSERT_TRUE(db);
        const auto cats = Store::Categories::ByListPos(*db);
        ASSERT_FALSE(cats.isEmpty());
        Store::StationRow station;
        station.categoryId = cats.first().id;
        station.uuid = "0b5f4a0e-1111-4c6e-9a55-000000000002";
        station.name = "Second FM";
        station.urlStream = "http://127.0.0.1:9/second";
        ASSERT_TRUE(Store::Stations::Insert(*db, station));
        JazzId = cats.first().id;
    }

    bool LoggedIn() const { return App->Account().LoggedIn(); }
    bool LoginShown() const { return App->Window().FrameStand().IsVisible(TFrameSlot::Login); }
    TFrameLogin* Login() const {
        return qobject_cast<TFrameLogin*>(App->Window().FrameStand().Frame(TFrameSlot::Login));
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }
    void Type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }

    // The login screen from the side menu, both fields typed as the listener types them.
    void TypeAccountIntoLoginScreen(const QString& user, const QString& password) {
        ChooseMenuEntry("Account");
        ASSERT_TRUE(QTest::qWaitFor([&] { return LoginShown(); }, kWaitMs));
        EXPECT_TRUE(Find<QToolButton>("BtnBack")->isVisible());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return QApplication::focusWidget() == NamedChild<QLineEdit>(*Login(), "EmailEdit");
            },
            kWaitMs));
        NamedChild<QLineEdit>(*Login(), "EmailEdit")->selectAll();
        Type(user);
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), NamedChild<QLineEdit>(*Login(), "PasswordEdit"));
        NamedChild<QLineEdit>(*Login(), "PasswordEdit")->selectAll();
        Type(password);
    }

    // The first station moved below the second: a click on its row, then Ctrl+Down.
    void MoveFirstStationDown() {
        auto* list = Find<QListView>("lb");
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 2; }, kWaitMs));
        App->Window().activateWindow(); // a message box closed before may have held it
        ASSERT_TRUE(QTest::qWaitForWindowActive(&App->Window()));
        const QModelIndex first = list->model()->index(0, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        list->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }, kWaitMs));
        Key(Qt::Key_Down, Qt::ControlModifier);
    }

    // The category editor opened by its key and left by Escape after a move.
    void MoveFirstCategoryDownInTheEditor() {
        Find<QListView>("lb")->setFocus();
        Key(Qt::Key_C);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return App->Window().FrameStand().IsVisible(TFrameSlot::RadioCat); }, kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return qobject_cast<QListWidget*>(QApplication::focusWidget()) != nullptr; },
            kWaitMs));
        Key(Qt::Key_Down, Qt::ControlModifier);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !App->Window().FrameStand().IsVisible(TFrameSlot::RadioCat); }, kWaitMs));
    }

    size_t Uploads() { return Host.Requests().CountUnder("/user/"); }

    // The account's copy of the category list, once it names `present` and not `absent`.
    bool ServerCategoriesBecome(const std::string& present, const std::string& absent) {
        std::optional<std::string> categories;
        const bool reached = QTest::qWaitFor(
            [&] {
                categories = Front->Account().Categories(kUser.toStdString());
                return categories && categories->find(present) != std::string::npos &&
                       categories->find(absent) == std::string::npos;
            },
            kWaitMs);
        EXPECT_TRUE(reached) << categories.value_or("nothing uploaded");
        return reached;
    }

    std::shared_ptr<fakes::FakeFrontPeer> Front;
    fakes::FakeServerHost Host;
    qint64 JazzId = 0;
};

// A new listener signs up on the login screen; the next start logs in with what was kept, and
// logging out forgets it, so the start after that sends nothing.
TEST_F(AppAccount, SignUpOnTheLoginScreenThenLoginAtTheNextStartUntilLoggedOut) {
    UseFrontService(true);
    Start();
    TypeAccountIntoLoginScreen("new@example.test", kPassword);
    QTest::mouseClick(NamedChild<QPushButton>(*Login(), "BtnSignUp"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Messages.contains("Login ok"); }, kWaitMs))
        << Messages.join('|').toStdString();
    EXPECT_FALSE(LoginShown());
    EXPECT_TRUE(Front->Account().HasUser("new@example.test"));
    EXPECT_TRUE(LoggedIn());
    QFile ini(App->DM()->LocalIniFilename);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray stored = ini.readAll();
    EXPECT_TRUE(stored.contains("new@example.test"));
    EXPECT_FALSE(stored.contains("secret")) << "the password lives in the secret store";

    App.reset();
    Host.Requests().Clear();
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoggedIn(); }, kWaitMs));
    const auto login = Front->Account().RequestsFor("/login").back();
    EXPECT_TRUE(login.authorized);
    EXPECT_EQ(login.user, "new@example.test");
    EXPECT_EQ(Find<QMessageBox>("LoginFailedBox"), nullptr);

    ChooseMenuEntry("Account");
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoginShown(); }, kWaitMs));
    EXPECT_EQ(NamedChild<QLineEdit>(*Login(), "EmailEdit")->text(),
              QStringLiteral("new@example.test"));
    QTest::mouseClick(NamedChild<QPushButton>(*Login(), "BtnLogout"), Qt::LeftButton);
    EXPECT_FALSE(LoggedIn());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return App->AppSettings().User().Account.isEmpty(); }, kWaitMs));

    App.reset();
    Host.Requests().Clear();
    Start();
    EXPECT_EQ(Host.Requests().All().size(), 0u);
}

// A sign-up the service refuses: the listener reads the service's reason as a sentence.
TEST_F(AppAccount, ARefusedSignUpShowsTheServicesReasonAsText) {
    Front->Account().AddUser(kUser.toStdString(), kPassword.toStdString());
    UseFrontService(true);
    Start();
    TypeAccountIntoLoginScreen(kUser, "another password");
    QTest::mouseClick(NamedChild<QPushButton>(*Login(), "BtnSignUp"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, kWaitMs));
    EXPECT_EQ(Messages, QStringList{"This e-mail address already has an account"});
    EXPECT_TRUE(LoginShown());
}

TEST_F(AppAccount, ReordersUploadTheStationsAndTheCategoriesWhileLoggedIn) {
    Front->Account().AddUser(kUser.toStdString(), kPassword.toStdString());
    StoreAccount(kUser, kPassword);
    UseFrontService(true);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoggedIn(); }, kWaitMs));

    MoveFirstStationDown();
    const std::string stations = "/user/stations/" + std::to_string(JazzId);
    // The fake logs a request before its handler stores the upload: wait for the stored list.
    std::optional<std::string> uploaded;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            uploaded = Front->Account().Stations(kUser.toStdString(), std::to_string(JazzId));
            return uploaded.has_value();
        },
        kWaitMs));
    EXPECT_EQ(Host.Requests().CountForPath(stations), 1u);
    EXPECT_LT(uploaded->find("Second FM"), uploaded->find("Loopback FM")) << *uploaded;

    MoveFirstCategoryDownInTheEditor();
    std::optional<std::string> categories;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            categories = Front->Account().Categories(kUser.toStdString());
            return categories && categories->find("Rock") < categories->find("Jazz");
        },
        kWaitMs))
        << categories.value_or("nothing uploaded");
}

// The Christmas offer's category reaches the account with the import, and leaves it again when
// the listener declines the offer.
TEST_F(AppAccount, ADeclinedChristmasOfferLeavesTheAccountsCategoryListToo) {
    Front->Account().AddUser(kUser.toStdString(), kPassword.toStdString());
    StoreAccount(kUser, kPassword);
    WriteUpdateConfig({"Homepage=" + QString::fromStdString(Host.HttpBaseUrl()) + "/",
                       "UseFrontApi=1", "[FrontApiServer]",
                       "URL1=" + QString::fromStdString(Host.HttpsBaseUrl())});
    Now = [] { return QDateTime(QDate(2026, 12, 1), QTime(18, 0)); };
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoggedIn(); }, kWaitMs));
    ChooseMenuEntry("XMAS Gift");
    TFrameHint* hint = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            hint = Find<TFrameHint>("FrameHint");
            return hint && App->Window().FrameStand().IsVisible(TFrameSlot::Hint);
        },
        kWaitMs));
    ASSERT_TRUE(ServerCategoriesBecome("XMAS Stations", "no such category"));

    QTest::mouseClick(NamedChild<QPushButton>(*hint, "Btn1"), Qt::LeftButton); // "No, thanks!"
    EXPECT_TRUE(ServerCategoriesBecome("Jazz", "XMAS Stations"));
}

// With the service switched off nothing reaches it: no login, no upload, no menu entry.
TEST_F(AppAccount, WithTheServiceSwitchedOffNoRequestIsMadeAtAll) {
    Front->Account().AddUser(kUser.toStdString(), kPassword.toStdString());
    StoreAccount(kUser, kPassword);
    UseFrontService(false);
    Start();
    MoveFirstStationDown();
    MoveFirstCategoryDownInTheEditor();
    QTest::mouseClick(Find<QToolButton>("BtnMenu"), Qt::LeftButton);
    auto* slide = Find<TFrameSlide>("FrameSlide");
    ASSERT_TRUE(slide);
    EXPECT_TRUE(NamedChild<QListWidget>(*slide, "lbslide")
                    ->findItems("Account", Qt::MatchExactly)
                    .isEmpty());
    EXPECT_FALSE(LoggedIn());
    EXPECT_EQ(Host.Requests().All().size(), 0u);
}

// A password changed elsewhere: the start says why the login failed, its OK leads to the login
// screen, and the library's changes are no longer sent.
TEST_F(AppAccount, ARefusedLoginAtStartOpensTheLoginScreenAndStopsTheUploads) {
    Front->Account().AddUser(kUser.toStdString(), kPassword.toStdString());
    StoreAccount(kUser, "changed elsewhere");
    UseFrontService(true);
    Start();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (box = Find<QMessageBox>("LoginFailedBox")); }, kWaitMs));
    // The service's own sentence, not the JSON document that carried it.
    EXPECT_EQ(box->text(), "Login failed:\r\nREST Error " +
                               QString::fromStdString(Host.HttpsBaseUrl()) +
                               " = Wrong e-mail address or password");
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoginShown(); }, kWaitMs));
    EXPECT_EQ(NamedChild<QLineEdit>(*Login(), "EmailEdit")->text(), kUser);
    EXPECT_FALSE(LoggedIn());

    QTest::mouseClick(Find<QToolButton>("BtnBack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !LoginShown(); }, kWaitMs));
    MoveFirstStationDown();
    MoveFirstCategoryDownInTheEditor();
    EXPECT_EQ(Uploads(), 0u);
}

// Whatever answers in the service's place, the listener reads a clear error on the login
// screen, stays there, and nothing is stored.
TEST_F(AppAccount, ALoginAnsweredByAWebPageOrAServerErrorStoresNothing) {
    Front->Account().AddUser(kUser.toStdString(), kPassword.toStdString());
    UseFrontService(true);
    const struct {
        const char* name;
        Fault fault;
        const char* shown;
    } cases[] = {
        {"server error", {FaultKind::Status, 500}, "HTTP 500"},
        {"web page", {FaultKind::Garbage, 0}, "answered with a web page"},
    };
    for (const auto& c : cases) {
        Host.Faults().Set("/login", c.fault);
        Messages.clear();
        Start();
        TypeAccountIntoLoginScreen(kUser, kPassword);
        QTest::mouseClick(NamedChild<QPushButton>(*Login(), "BtnLogin"), Qt::LeftButton);
        EXPECT_TRUE(Login()->Busy()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, kWaitMs)) << c.name;
        EXPECT_TRUE(Messages.first().contains(c.shown)) << Messages.first().toStdString();
        EXPECT_TRUE(LoginShown()) << c.name;
        EXPECT_FALSE(LoggedIn()) << c.name;
        EXPECT_TRUE(App->AppSettings().User().Account.isEmpty()) << c.name;
        App.reset();
    }
}

} // namespace
