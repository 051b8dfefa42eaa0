// The account client against the fake front service over HTTPS.
#include "core/account/AccountClient.h"

#include "AwaitAnswer.h"
#include "FakeFrontService.h"
#include "TestUserDb.h"
#include "core/account/AccountDocuments.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreUpload.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Account::TAccountClient;
using Account::TAccountResult;
using fakes::Fault;
using fakes::FaultKind;

const QString kUser = QStringLiteral("ann@example.test");
// The quotes and the space are there on purpose: a login that succeeds with this password also
// shows that such characters reach the service unharmed.
const QString kPassword = QStringLiteral("right \"pw\"");

// Each test gets its own fake front service that knows one account, and builds its client after it
// has set up the settings, the stored account and the faults it needs.
class AccountClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Front =
            StartFrontWithAccount(Host, Dir.path(), kUser.toStdString(), kPassword.toStdString());
        ASSERT_TRUE(Front);
        Settings.UseFrontApi = true;
        // The address exists only once the host is running, so the settings are filled in after
        // the service has been started.
        Settings.FrontApiServerList = {QString::fromStdString(Host.HttpsBaseUrl())};
        Settings.TimeoutMs = 3000;
        // The stored account matches the one the service knows. A test that wants a refusal
        // without calling the login itself changes this copy.
        Stored = {kUser, kPassword};
    }

    // The sources capture the fixture and read its fields at the moment the client asks, so a
    // change to Settings or Stored counts for every later read. The client must not outlive the
    // fixture. The stored account is handed over at once, inside the call.
    std::unique_ptr<TAccountClient> Client() {
        TAccountClient::TSources sources;
        sources.Settings = [this] { return Settings; };
        sources.StoredAccount = [this](auto done) { done(Stored); };
        return std::make_unique<TAccountClient>(sources);
    }

    // The answers, waited for; a call that never answers fails the test.
    static TAccountResult Login(TAccountClient& client, const QString& user, const QString& pw) {
        // The client answers through a callback; AwaitAnswer turns that into an optional that is
        // empty when no answer came.
        const auto result =
            AwaitAnswer<TAccountResult>([&](auto done) { client.ApiLogin(user, pw, done); });
        // The check is an EXPECT because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one. The default result below lets the test go on
        // after the failure is recorded.
        EXPECT_TRUE(result.has_value()) << "no answer to the login";
        return result.value_or(TAccountResult{});
    }
    static TAccountResult SignUp(TAccountClient& client, const QString& user, const QString& pw) {
        const auto result =
            AwaitAnswer<TAccountResult>([&](auto done) { client.ApiCreateUser(user, pw, done); });
        EXPECT_TRUE(result.has_value()) << "no answer to the sign-up";
        return result.value_or(TAccountResult{});
    }
    // For calls that answer with a plain bool. False can mean a negative answer or no answer at
    // all; only the second also records a failure here.
    static bool Answered(const std::function<void(std::function<void(bool)>)>& call) {
        const auto result = AwaitAnswer<bool>(call);
        EXPECT_TRUE(result.has_value()) << "no answer";
        return result.value_or(false);
    }

    QString Base() const { return QString::fromStdString(Host.HttpsBaseUrl()); }
    // Counts whatever the host has logged on any path, so a zero rules out stray requests as well
    // as the expected ones.
    size_t Requests() { return Host.Requests().All().size(); }

    std::shared_ptr<fakes::FakeFrontPeer> Front;
    fakes::FakeServerHost Host;
    QTemporaryDir Dir;
    Account::TAccountSettings Settings;
    Account::TStoredAccount Stored;
};

TEST_F(AccountClientTest, AWrongPasswordIsRefusedAndTheRightOneLogsIn) {
    auto client = Client();
    const TAccountResult wrong = Login(*client, kUser, "wrong");
    EXPECT_FALSE(wrong.Ok);
    // The listener's text is built from the server's address and the reason, in the form "REST
    // Error <address> = <reason>".
    EXPECT_EQ(wrong.Error, "REST Error " + Base() + " = Wrong e-mail address or password");
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_FALSE(client->HasCredentials()) << "a refused login forgets its credentials";

    EXPECT_TRUE(Login(*client, kUser, kPassword).Ok);
    EXPECT_TRUE(client->LoggedIn());
    // The service's own log tells the two tries apart: the first arrived but was not authorized,
    // the second was, and under the right user.
    const auto logins = Front->Account().RequestsFor("/login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_FALSE(logins[0].authorized);
    EXPECT_TRUE(logins[1].authorized);
    EXPECT_EQ(logins[1].user, kUser.toStdString());
}

// Whatever answers in the service's place, the listener reads what happened and nothing is
// taken for a login.
TEST_F(AccountClientTest, AnswersThatAreNoLoginGiveAClearError) {
    // Each row pairs a way for the login to go wrong with a piece of the text that must come out
    // of it. The number in a fault is the HTTP status for the first row; the others leave it at 0.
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
        // A new client for each row, so that no login state or credentials carry over from the row
        // before.
        auto client = Client();
        const auto [ok, err] = Login(*client, kUser, kPassword);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(err.startsWith("REST Error " + Base() + " = ")) << c.name;
        EXPECT_TRUE(err.contains(c.errorPart)) << c.name << ": " << err.toStdString();
        EXPECT_FALSE(err.contains("<")) << c.name << ": no markup for the listener";
        EXPECT_FALSE(client->LoggedIn()) << c.name;
    }
}

TEST_F(AccountClientTest, ALoginThatTimesOutKeepsItsCredentialsForLaterRequests) {
    // Shortened before the client exists, so that the silent service costs the test about 300 ms
    // instead of the usual 3000.
    Settings.TimeoutMs = 300;
    Host.Faults().Set("/login", {FaultKind::Silent, 0});
    auto client = Client();
    const auto [ok, err] = Login(*client, kUser, kPassword);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(err.contains("did not answer in time")) << err.toStdString();
    EXPECT_FALSE(client->LoggedIn());
    // With the fault gone a second login would succeed as well, so the answer of CheckAuth alone
    // could not show whether one was sent. The request count below does: it stays at the one login
    // that timed out.
    Host.Faults().Clear("/login");
    EXPECT_TRUE(Answered([&](auto done) { client->CheckAuth(done); }));
    EXPECT_EQ(Host.Requests().CountForPath("/login"), 1u) << "no second login";
}

TEST_F(AccountClientTest, NothingIsSentWithoutAnHttpsServiceOrWithTheServiceSwitchedOff) {
    // The last row offers a good HTTPS address, so only the switch can be what stops the request
    // there; the first two have the switch on and fail on the address.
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
        const auto [ok, err] = Login(*client, kUser, kPassword);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_TRUE(err.contains(c.error)) << c.name << ": " << err.toStdString();
        EXPECT_FALSE(SignUp(*client, "new@example.test", "pw").Ok) << c.name;
        EXPECT_FALSE(Answered([&](auto done) { client->ApiGetConfig(done); })) << c.name;
        EXPECT_FALSE(client->LoggedIn()) << c.name;
    }
    // Counted once after the loop, so it covers the login, the sign-up and the configuration
    // request of all three rows.
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(AccountClientTest, SignUpCreatesTheAccountOnceAndTellsTheServicesReason) {
    auto client = Client();
    const TAccountResult created = SignUp(*client, "new@example.test", "p\"w");
    EXPECT_TRUE(created.Ok) << created.Error.toStdString();
    EXPECT_TRUE(Front->Account().HasUser("new@example.test"));
    EXPECT_FALSE(client->LoggedIn()) << "signing up is no login";
    // The address alone decides: a different password does not make it a new account. The
    // service's reason arrives here without the "REST Error" prefix that a failed login carries.
    const TAccountResult again = SignUp(*client, "new@example.test", "other");
    EXPECT_FALSE(again.Ok);
    EXPECT_EQ(again.Error, "This e-mail address already has an account");
    // The sign-up password is p"w, which JSON writes with a backslash before the quote; the
    // literal searched for is that escaped form.
    for (const auto& r : Front->Account().RequestsFor("/user"))
        EXPECT_EQ(r.body.find("p\\\"w"), std::string::npos) << "no password in the fake's log";
}

// Adds a user database with one category and one station, so that uploads have real rows to send.
class AccountUploads : public AccountClientTest {
protected:
    void SetUp() override {
        // Runs first because it checks the temporary directory in which the database is opened.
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
    // The uploads' documents as the service reads them from User.sdb.
    TAccountClient::TDocumentSource CategoriesOfDb() {
        return [this](auto done) {
            done(Account::CategoriesDocument(*Store::Upload::Categories(*Db)));
        };
    }
    // The rows are read when the client asks for the document, not when the source is made. A
    // failed read gives an empty optional, so the client can tell "no document" from a document
    // without stations.
    TAccountClient::TDocumentSource StationsOfDb(qint64 catId) {
        return [this, catId](auto done) {
            const auto rows = Store::Upload::Stations(*Db, catId);
            done(rows ? std::optional(Account::StationsDocument(*rows)) : std::nullopt);
        };
    }
    // The upload's completion carries no result, so the adapter reports true whenever it is
    // called. The helper therefore only waits for the end; what was really uploaded has to be read
    // from the fake service.
    void UploadCats(TAccountClient& client) {
        Answered([&](auto done) { client.UpdateCats(CategoriesOfDb(), [done] { done(true); }); });
    }
    void UploadStations(TAccountClient& client, const QString& catId) {
        Answered([&](auto done) {
            // The client gets the id as text while the database needs a number. Text that is no
            // number, such as "1/../../login", becomes 0 in toLongLong, but the client still sees
            // it unchanged.
            client.UpdateStations(catId, StationsOfDb(catId.toLongLong()), [done] { done(true); });
        });
    }

    std::unique_ptr<TDMUser> Db;
    qint64 CatId = 0;
};

TEST_F(AccountUploads, TheCategoriesAndACategorysStationsReachTheAccount) {
    auto client = Client();
    // No login is called here: the first upload makes the client log in with the stored account,
    // and the second upload reuses that login.
    UploadCats(*client);
    UploadStations(*client, QString::number(CatId));
    EXPECT_EQ(Host.Requests().CountForPath("/login"), 1u) << "one login with the stored account";
    EXPECT_EQ(Front->Account().Categories(kUser.toStdString()),
              Account::CategoriesDocument(*Store::Upload::Categories(*Db)).toStdString());
    EXPECT_EQ(Front->Account().Stations(kUser.toStdString(), std::to_string(CatId)),
              Account::StationsDocument(*Store::Upload::Stations(*Db, CatId)).toStdString());
}

TEST_F(AccountUploads, ARefusedAccountUploadsNothing) {
    // The service still knows the old password, so the login that the first upload needs is
    // refused.
    Stored.Password = "changed elsewhere";
    auto client = Client();
    UploadCats(*client);
    UploadStations(*client, QString::number(CatId));
    UploadStations(*client, "1/../../login");
    // Counts every path below /user/, so neither categories nor stations got through. The uploads
    // still had to call their completion, or the helpers would have recorded a failure.
    EXPECT_EQ(Host.Requests().CountUnder("/user/"), 0u);
    EXPECT_FALSE(client->LoggedIn());
    EXPECT_FALSE(client->HasCredentials());
}

} // namespace
