// The account client against the fake front service over HTTPS.
#include "core/account/AccountClient.h"

#include "FakeFrontService.h"
#include "TestUserDb.h"
#include "core/account/AccountDocuments.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreUpload.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Account::TAccountClient;
using fakes::Fault;
using fakes::FaultKind;

const QString kUser = QStringLiteral("ann@example.test");
const QString kPassword = QStringLiteral("right \"pw\"");

class AccountClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Front =
            StartFrontWithAccount(Host, Dir.path(), kUser.toStdString(), kPassword.toStdString());
        ASSERT_TRUE(Front);
        Settings.UseFrontApi = true;
        Settings.FrontApiServerList = {QString::fromStdString(Host.HttpsBaseUrl())};
        Settings.TimeoutMs = 3000;
        Stored = {kUser, kPassword};
    }

    std::unique_ptr<TAccountClient> Client() {
        TAccountClient::TSources sources;
        sources.Settings = [this] { return Settings; };
        sources.StoredAccount = [this] { return Stored; };
        return std::make_unique<TAccountClient>(sources);
    }

    QString Base() const { return QString::fromStdString(Host.HttpsBaseUrl()); }
    size_t Requests() { return Host.Requests().All().size(); }

    std::shared_ptr<fakes::FakeFrontPeer> Front;
    fakes::FakeServerHost Host;
    QTemporaryDir Dir;
    Account::TAccountSettings Settings;
    Account::TStoredAccount Stored;
};

TEST_F(AccountClientTest, AWrongPasswordIsRefusedAndTheRightOneLogsIn) {
    auto client = Client();
    QString err;
    EXPECT_FALSE(client->ApiLogin(kUser, "wrong", err));
    EXPECT_EQ(err, "REST Error " + Base() + " = Wrong e-mail address or password");
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_FALSE(client->HasCredentials()) << "a refused login forgets its credentials";

    EXPECT_TRUE(client->ApiLogin(kUser, kPassword, err));
    EXPECT_TRUE(client->LoggedIn());
    const auto logins = Front->Account().RequestsFor("/login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_FALSE(logins[0].authorized);
    EXPECT_TRUE(logins[1].authorized);
    EXPECT_EQ(logins[1].user, kUser.toStdString());
}

// Whatever answers in the service's place, the listener reads what happened and nothing is
// taken for a login.
TEST_F(AccountClientTest, AnswersThatAreNoLoginGiveAClearError) {
    const struct {
        const char* name;
        Fault fault;
        const char* errorPart;
    } cases[] = {
        {"server error", {FaultKind::Status, 500}, "HTTP 500"},
        {"web page", {FaultKind::Garbage, 0}, "answered with a web page"},
        {"dropped", {FaultKind::Close, 0}, "REST Error"},
    };
    for (const auto& c : cases) {
        Host.Faults().Set("/login", c.fault);
        auto client = Client();
        QString err;
        EXPECT_FALSE(client->ApiLogin(kUser, kPassword, err)) << c.name;
        EXPECT_TRUE(err.startsWith("REST Error " + Base() + " = ")) << c.name;
        EXPECT_TRUE(err.contains(c.errorPart)) << c.name << ": " << err.toStdString();
        EXPECT_FALSE(err.contains("<")) << c.name << ": no markup for the listener";
        EXPECT_FALSE(client->LoggedIn()) << c.name;
    }
}

TEST_F(AccountClientTest, ALoginThatTimesOutKeepsItsCredentialsForLaterRequests) {
    Settings.TimeoutMs = 300;
    Host.Faults().Set("/login", {FaultKind::Silent, 0});
    auto client = Client();
    QString err;
    EXPECT_FALSE(client->ApiLogin(kUser, kPassword, err));
    EXPECT_TRUE(err.contains("did not answer in time")) << err.toStdString();
    EXPECT_FALSE(client->LoggedIn());
    Host.Faults().Clear("/login");
    EXPECT_TRUE(client->CheckAuth());
    EXPECT_EQ(Host.Requests().CountForPath("/login"), 1u) << "no second login";
}

TEST_F(AccountClientTest, NothingIsSentWithoutAnHttpsServiceOrWithTheServiceSwitchedOff) {
    const struct {
        const char* name;
        bool useFrontApi;
        QStringList servers;
        QString error;
    } cases[] = {
        {"plain http", true, {QString::fromStdString(Host.HttpBaseUrl())}, "https address"},
        {"no server", true, {}, "No REST BaseURL set"},
        {"switched off", false, {Base()}, "switched off"},
    };
    for (const auto& c : cases) {
        Settings.UseFrontApi = c.useFrontApi;
        Settings.FrontApiServerList = c.servers;
        auto client = Client();
        QString err;
        EXPECT_FALSE(client->ApiLogin(kUser, kPassword, err)) << c.name;
        EXPECT_TRUE(err.contains(c.error)) << c.name << ": " << err.toStdString();
        EXPECT_FALSE(client->ApiCreateUser("new@example.test", "pw", err)) << c.name;
        EXPECT_FALSE(client->ApiGetConfig()) << c.name;
        EXPECT_FALSE(client->LoggedIn()) << c.name;
    }
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(AccountClientTest, SignUpCreatesTheAccountOnceAndTellsTheServicesReason) {
    auto client = Client();
    QString err;
    EXPECT_TRUE(client->ApiCreateUser("new@example.test", "p\"w", err)) << err.toStdString();
    EXPECT_TRUE(Front->Account().HasUser("new@example.test"));
    EXPECT_FALSE(client->LoggedIn()) << "signing up is no login";
    EXPECT_FALSE(client->ApiCreateUser("new@example.test", "other", err));
    EXPECT_EQ(err, "This e-mail address already has an account");
    for (const auto& r : Front->Account().RequestsFor("/user"))
        EXPECT_EQ(r.body.find("p\\\"w"), std::string::npos) << "no password in the fake's log";
}

class AccountUploads : public AccountClientTest {
protected:
    void SetUp() override {
        AccountClientTest::SetUp();
        Db = OpenTestUserDb(Dir.path());
        ASSERT_TRUE(Db->Connected());
        const auto cat = Store::Categories::Insert(*Db, "Jazz", 10, true);
        ASSERT_TRUE(cat);
        CatId = *cat;
        Store::StationRow station;
        station.categoryId = CatId;
        station.uuid = "0b5f4a0e-1111-4c6e-9a55-000000000001";
        station.name = "Smooth";
        station.urlStream = "https://stream.test/live";
        ASSERT_TRUE(Store::Stations::Insert(*Db, station));
    }
    std::unique_ptr<TDMUser> Db;
    qint64 CatId = 0;
};

TEST_F(AccountUploads, TheCategoriesAndACategorysStationsReachTheAccount) {
    auto client = Client();
    client->UpdateCats(*Db);
    client->UpdateStations(*Db, QString::number(CatId));
    EXPECT_EQ(Host.Requests().CountForPath("/login"), 1u) << "one login with the stored account";
    EXPECT_EQ(Front->Account().Categories(kUser.toStdString()),
              Account::CategoriesDocument(*Store::Upload::Categories(*Db)).toStdString());
    EXPECT_EQ(Front->Account().Stations(kUser.toStdString(), std::to_string(CatId)),
              Account::StationsDocument(*Store::Upload::Stations(*Db, CatId)).toStdString());
}

TEST_F(AccountUploads, ARefusedAccountUploadsNothing) {
    Stored.Password = "changed elsewhere";
    auto client = Client();
    client->UpdateCats(*Db);
    client->UpdateStations(*Db, QString::number(CatId));
    client->UpdateStations(*Db, "1/../../login");
    EXPECT_EQ(Host.Requests().CountUnder("/user/"), 0u);
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_FALSE(client->HasCredentials());
}

} // namespace
