/*
 * Runs one fake HTTPS directory server for the whole test program and gives each test a clean
 * state on top of it. The first suite starts the server and installs its certificate authority,
 * and later suites reuse both. Per-test work is limited to resetting the server's switches and, on
 * demand, opening a database in the test's own temporary folder.
 */
#include "DirectoryFixture.h"

#include "core/util/NetworkTrust.h"

#include <QTcpServer>

fakes::FakeServerHost* DirectoryFixture::gHost = nullptr;
std::shared_ptr<fakes::FakeRadioBrowser> DirectoryFixture::gDirectory;

void DirectoryFixture::SetUpTestSuite() {
    // Called once per suite, so a second suite finds the server running and keeps it.
    if (gHost)
        return;
    gDirectory = std::make_shared<fakes::FakeRadioBrowser>(fakes::RadioBrowserData::Generate(11));
    gHost = new fakes::FakeServerHost();
    gHost->AddPeer(gDirectory);
    ASSERT_TRUE(gHost->Start());
    // Static, so the folder and the PEM file in it last until the program exits.
    static QTemporaryDir caDir;
    const QString caFile = caDir.filePath(QStringLiteral("test-ca.pem"));
    ASSERT_TRUE(gHost->Ca().WriteCaPem(caFile.toStdString()));
    // The variable must name the written file before the install call, which reads it.
    qputenv(VyrUtil::kExtraCaVariable, caFile.toLocal8Bit());
    ASSERT_EQ(VyrUtil::InstallExtraCaFromEnvironment(), 1);
}

// The host stays up for the whole program: suites share it.
void DirectoryFixture::TearDownTestSuite() {}

void DirectoryFixture::SetUp() {
    ASSERT_TRUE(FDir.isValid());
    Host().Faults().ClearAll();
    Host().Requests().Clear();
    Fake().SetNumbersAsText(false);
    Fake().SetStatsStatus("OK");
}

void DirectoryFixture::TearDown() {
    Host().Faults().ClearAll();
    FUser.reset();
}

QString DirectoryFixture::FakeEntry(const fakes::FakeServerHost& host) {
    return QStringLiteral("127.0.0.1:%1").arg(host.HttpsPort());
}

QString DirectoryFixture::DeadEntry() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Read before close, after which the socket no longer reports its port.
    const quint16 port = probe.serverPort();
    probe.close(); // nothing listens there any more: connections are refused at once
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

TDirectorySettings DirectoryFixture::Settings(std::optional<QStringList> servers,
                                              const QString& defaultServer) {
    TDirectorySettings settings;
    settings.RadioServerList = std::move(servers);
    settings.DefaultRadioServer = defaultServer;
    settings.AppName = QStringLiteral("VyrentaFM");
    settings.AppVersion = QStringLiteral("1.0.75");
    settings.InternetPresent = [] { return true; };
    return settings;
}

std::unique_ptr<TWaitedRadio> DirectoryFixture::MakeRadio(std::optional<QStringList> servers,
                                                          const QString& defaultServer, bool init) {
    auto radio =
        std::make_unique<TWaitedRadio>(Settings(std::move(servers), defaultServer), FUser.get());
    // FUser is null here unless the test called User() first, so a radio that needs the database
    // has to be made after it.
    if (init)
        radio->Init();
    return radio;
}

TDMUser& DirectoryFixture::User() {
    if (!FUser) {
        TDMUserOptions options;
        options.localFilesPath = FDir.path();
        options.lastVacuum = [] { return QDateTime(QDate(1900, 1, 1), QTime(0, 0)); };
        options.saveLastVacuum = [](const QDateTime&) {};
        FUser = std::make_shared<TDMUser>(options);
        FUser->DataModuleCreate();
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
        EXPECT_TRUE(FUser->Connected());
    }
    return *FUser;
}

std::shared_ptr<TDMUser> DirectoryFixture::SharedUser() {
    // Creates the database if needed, so the shared pointer is never null.
    User();
    return FUser;
}
