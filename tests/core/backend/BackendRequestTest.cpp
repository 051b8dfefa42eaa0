/*
 * Covers the helpers that talk to the backend: the shared JSON members, the platform strings, a
 * JSON POST over HTTPS and the probe that tells whether a server accepts connections. The first
 * two tests only compare returned values. The BackendPeer tests start a fake host on this machine,
 * send real requests to it and then read from its log and its peer what arrived. Asynchronous
 * calls go through AwaitAnswer, whose optional result stays empty when no answer came.
 */
#include "core/backend/BackendRequest.h"

#include "AwaitAnswer.h"
#include "FakeServerHost.h"
#include "FakeUpdatePeer.h"
#include "TrustFakeHost.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

Backend::TBackendIdentity Identity() {
    Backend::TBackendIdentity id;
    id.UserAgent = "Vyrenta FM/1.0.75";
    id.InstID = "5d2b3c4e-0000-4000-8000-000000000001";
    id.DeviceID = "1234567890AA";
    id.PrgName = "Vyrenta FM";
    id.PrgVer = "1.0.75";
    id.OS = "Linux";
    id.OSVer = "6.1";
    id.Country = "DE";
    // A letter outside ASCII, a quote and two braces: a body pasted together from plain strings
    // would no longer parse, so this value proves both the escaping and the UTF-8 encoding.
    id.UserCountry = QString::fromUtf8("Ö\"}{");
    return id;
}

TEST(BackendRequest, CommonMembersAreStringsInTheirOrder) {
    const auto body = Backend::CommonMembers(Identity());
    std::vector<std::string> names;
    // items() walks the object in its own order. The expected list is not alphabetical (UserUUID
    // comes first), so a JSON type that sorts its keys would fail here.
    for (const auto& [name, value] : body.items()) {
        names.push_back(name);
        EXPECT_TRUE(value.is_string()) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"UserUUID", "DeviceID", "PrgName", "PrgVer", "IsAPK",
                                               "OS", "OSVER", "Country", "UserCountry"}));
    EXPECT_EQ(body["IsAPK"], "0");
    EXPECT_EQ(body["UserCountry"], "Ö\"}{");

    // An unknown system version drops the member altogether instead of sending it as an empty
    // string.
    Backend::TBackendIdentity unknownVersion = Identity();
    unknownVersion.OSVer.clear();
    EXPECT_FALSE(Backend::CommonMembers(unknownVersion).contains("OSVER"));
}

TEST(BackendRequest, ThisPlatformIsTheRunningSystem) {
    EXPECT_EQ(Backend::ThisPlatform(), "Linux");
    // Exactly two numbers joined by one dot: "6.1" matches, "6.1.0" does not.
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(Backend::OsVersion()).hasMatch())
        << Backend::OsVersion().toStdString();
}

class BackendPeer : public ::testing::Test {
protected:
    void SetUp() override {
        Host.AddPeer(Update);
        ASSERT_TRUE(CaDir.isValid());
        ASSERT_TRUE(StartTrustedHost(Host, CaDir.path()));
    }
    QString Https() const { return QString::fromStdString(Host.HttpsBaseUrl()); }

    std::shared_ptr<fakes::FakeUpdatePeer> Update = std::make_shared<fakes::FakeUpdatePeer>();
    fakes::FakeServerHost Host;
    QTemporaryDir CaDir;
};

TEST_F(BackendPeer, PostJsonSendsOneUtf8ObjectWithTheUserAgent) {
    QObject receiver;
    const auto answer = AwaitAnswer<VyrUtil::THttpResult>([&](auto done) {
        Backend::PostJson(Https() + "/appinfo/update", Backend::CommonMembers(Identity()),
                          Identity(), &receiver, done);
    });
    ASSERT_TRUE(answer);
    const VyrUtil::THttpResult& result = *answer;
    ASSERT_TRUE(result.Ok()) << result.errorText.toStdString();
    ASSERT_EQ(Update->PostedRequests().size(), 1u);
    const auto posted = nlohmann::json::parse(Update->PostedRequests().front());
    // Both sides are compared as parsed JSON, so spacing and escaping style in the body do not
    // matter, only names and values.
    EXPECT_EQ(posted, Backend::CommonMembers(Identity()));
    const auto logged = Host.Requests().LastForPath("/appinfo/update");
    ASSERT_TRUE(logged);
    EXPECT_EQ(logged->userAgent, "Vyrenta FM/1.0.75");
    EXPECT_TRUE(nlohmann::json::parse(result.body.toStdString()).contains("AppUpdateInfo"));
}

// The server check connects to the port the address names (or its scheme's), not always 80.
TEST_F(BackendPeer, ServerPresentConnectsToTheAddressPort) {
    // Listening without a port number lets the system pick a free one. Once the socket is closed
    // again, nothing answers on that port and a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // The addresses come with and without a path and even without a scheme. An empty address and a
    // scheme with no host after it must answer false rather than leave the caller waiting.
    struct {
        QString address;
        bool present;
    } const cases[] = {
        {Https() + "/", true},
        {Https(), true},
        {QString::fromStdString(Host.HttpBaseUrl()) + "/svc", true},
        {QStringLiteral("https://127.0.0.1:%1/").arg(closedPort), false},
        {QStringLiteral("127.0.0.1:%1").arg(Host.HttpPort()), true},
        {QString(), false},
        {QStringLiteral("https://"), false},
    };
    QObject receiver;
    for (const auto& c : cases) {
        const auto present =
            AwaitAnswer<bool>([&](auto done) { Backend::ProbeServer(c.address, &receiver, done); });
        // Comparing with a filled optional makes a probe that never answered fail too, also where
        // false is expected.
        EXPECT_EQ(present, std::optional<bool>(c.present)) << c.address.toStdString();
    }
}

} // namespace
