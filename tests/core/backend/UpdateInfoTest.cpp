/*
 * Runs the update check against a fake update service and looks at what it leaves on disk and in
 * memory. Install writes the starting files and creates the configuration module and the settings
 * over them; Check then runs one whole check and notes which way brought the file. The check asks
 * the back service by POST first and falls back to fetching the plain file. Only a usable file may
 * replace app_update.ini, refresh the settings and move the time of the last check. The last test
 * calls the content check directly, with no network.
 */
#include "core/backend/UpdateInfo.h"

#include "../config/DMFixture.h"
#include "AwaitAnswer.h"
#include "FakeServerHost.h"
#include "FakeUpdatePeer.h"
#include "LoopTicks.h"
#include "TrustFakeHost.h"
#include "core/config/IniFile.h"
#include "core/config/Settings.h"
#include "core/util/NetworkTrust.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Answer = fakes::FakeUpdatePeer::Answer;

// Both the address of the plain file on the fake host and the key under which its requests are
// counted and its faults are set.
const std::string kPlainPath =
    std::string(fakes::FakeUpdatePeer::cRemoteBaseDir) + "/App_Update.ini";

// A data folder whose installed app_update.ini points every address at the fake update
// service; the service publishes a newer version with a changed support address.
class UpdateInfoCheck : public DMFixture {
protected:
    void SetUp() override {
        // The base class goes first, as the host is started with the folder it provides.
        DMFixture::SetUp();
        Host.AddPeer(Update);
        ASSERT_TRUE(StartTrustedHost(Host, FDir.path()));
        // The published file differs from the installed one in its version, 1.0.76 against 1.0.70,
        // and in the support address, so a test can tell from either value which file is in use.
        Update->SetUpdateIni(fakes::FakeUpdatePeer::UpdateIni(
            "Linux", "1.0.76", "SupportMail=new@example.org\r\n" + Addresses(Https())));
    }

    std::string Https() const { return Host.HttpsBaseUrl(); }

    static std::string Addresses(const std::string& home, bool useBackApi = true) {
        // The text starts with bare keys, so it must be put inside a section that is already open.
        // It ends by opening [Config], so lines that follow it are not read as part of the InfoURL
        // list.
        return "Homepage=" + home +
               "/\r\nShowUpdateHint=1\r\nUseBackApi=" + (useBackApi ? "1" : "0") +
               "\r\n[BackApiServer_v2]\r\nURL1=" + home + "\r\n[InfoURL]\r\nURL1=" + home +
               fakes::FakeUpdatePeer::cRemoteBaseDir + "\r\n[Config]\r\n";
    }

    // Installs the starting app_update.ini and app.ini, then creates the module over them.
    void Install(bool useBackApi, const std::string& home) {
        // Settings holds a pointer to the module, so it has to go first. AppInit then clears the
        // global configuration, which matters where a test calls Install more than once.
        Settings.reset();
        DM.reset();
        AppInit();
        Installed = QByteArray::fromStdString(
            fakes::FakeUpdatePeer::UpdateIni("Linux", "1.0.70", Addresses(home, useBackApi)));
        WriteLocal("app_update.ini", Installed);
        // The old time of the last check lets a test see whether a check has moved it.
        WriteLocal("app.ini", "[System]\r\nLastUpdateCheck=2026-01-02 03:04:05\r\n"
                              "[User]\r\nInitialStart=0\r\nWizardShown=1\r\n");
        DM = CreateDM();
        // Read only after the module was created, so whatever the module itself writes at its
        // start is not taken for a change made by the check.
        AppIni = ReadLocal("app.ini");
        Settings = std::make_unique<TSettings>(DM.get());
    }

    bool Check() {
        Backend::TUpdateInfo check(*DM, *Settings);
        // The check object lives on this stack frame, and AwaitAnswer returns only when the answer
        // came or the wait ran out. InstalledVia is read before the object goes.
        const auto installed =
            AwaitAnswer<bool>([&](auto done) { check.DownloadUpdateInfo(done); });
        EXPECT_TRUE(installed.has_value()) << "the check never ended";
        Via = check.InstalledVia();
        return installed.value_or(false);
    }

    QString RemotePrgVer() const {
        // The version is copied under the configuration lock, so the caller gets its own string
        // and needs no lock.
        QMutexLocker lock(&CfgLock());
        return DM->RemotePrgVer;
    }

    std::shared_ptr<fakes::FakeUpdatePeer> Update = std::make_shared<fakes::FakeUpdatePeer>();
    fakes::FakeServerHost Host;
    std::unique_ptr<TDM> DM;
    std::unique_ptr<TSettings> Settings;
    QByteArray Installed;
    QByteArray AppIni;
    QString Via; // how the latest Check got its file
};

TEST_F(UpdateInfoCheck, TheBackServiceInstallsNewInformation) {
    Install(true, Https());
    ASSERT_TRUE(Check());
    EXPECT_EQ(Via, "RequestUpdateInfo");
    EXPECT_EQ(Update->PostedRequests().size(), 1u);
    // No request for the plain file: the second way is used only if the first one fails or is off.
    EXPECT_EQ(Host.Requests().CountForPath(kPlainPath), 0u);
    // The file that comes through the back service carries one more line end than the published
    // text; apart from that it must match byte for byte.
    EXPECT_EQ(ReadLocal("app_update.ini"),
              QByteArray::fromStdString(fakes::FakeUpdatePeer::UpdateIni(
                  "Linux", "1.0.76", "SupportMail=new@example.org\r\n" + Addresses(Https()))) +
                  "\r\n");
    // The download goes to a file of its own first, which must be gone once its content is
    // installed.
    EXPECT_FALSE(QFile::exists(LocalFile("app_update_remote.ini")));
    EXPECT_EQ(RemotePrgVer(), "1.0.76");
    EXPECT_EQ(Settings->App().SupportMail, "new@example.org"); // read again at once
    const TIniFile appIni(LocalFile("app.ini"));
    const auto checked =
        VyrUtil::TextToDateTime(appIni.ReadString("System", "LastUpdateCheck", {}));
    ASSERT_TRUE(checked);
    // Install set the last check to a day in January, so zero days ago means that this check wrote
    // the current time.
    EXPECT_EQ(DaysAgo(*checked), 0);
}

// New update information is read alone: a setting the listener changed but that waits to be
// written (the volume is written once the slider stops) keeps its new value, in memory and then
// in app.ini, instead of going back to the file's old one.
TEST_F(UpdateInfoCheck, ASettingNotYetWrittenSurvivesNewUpdateInformation) {
    Install(true, Https());
    // With false the change stays in memory and is not written at once, which leaves app.ini
    // behind the settings when the check starts.
    Settings->Update([](TAppCfg& a, TUserCfg&) { a.Volume = 37; }, false);
    ASSERT_TRUE(Check());
    EXPECT_EQ(Settings->App().SupportMail, "new@example.org");
    EXPECT_EQ(Settings->App().Volume, 37);
    // The default of -1 makes a missing entry differ from the expected 37.
    EXPECT_EQ(TIniFile(LocalFile("app.ini")).ReadInteger("User", "Volume", -1), 37);
}

TEST_F(UpdateInfoCheck, ThePlainFileServesWhenTheBackServiceIsOffOrFails) {
    for (const bool backServiceFails : {false, true}) {
        SCOPED_TRACE(backServiceFails ? "back service fails" : "back service off");
        // The log is kept by the host across rounds, so it is emptied to count only this round's
        // requests.
        Host.Requests().Clear();
        if (backServiceFails)
            Host.Faults().Set("/appinfo/update", {fakes::FaultKind::Garbage, 0});
        // One flag serves twice: in the first round the back service is switched off in the file,
        // in the second it is switched on but answers garbage. So the POST count is 0 and then 1,
        // while the plain file is fetched once in both.
        Install(backServiceFails, Https());
        ASSERT_TRUE(Check());
        EXPECT_EQ(Via, "DownloadUpdateInfo");
        EXPECT_EQ(Host.Requests().CountForPath("/appinfo/update"), backServiceFails ? 1u : 0u);
        EXPECT_EQ(Host.Requests().CountForPath(kPlainPath), 1u);
        EXPECT_EQ(RemotePrgVer(), "1.0.76");
        EXPECT_EQ(Settings->App().SupportMail, "new@example.org");
    }
}

// Neither way gives a usable file: the installed copy and app.ini stay byte for byte.
TEST_F(UpdateInfoCheck, ABrokenUpdateFileLeavesTheInstalledCopy) {
    // A status of 0 means that no fault is set and the content alone is bad. The last case is the
    // reverse: the content is a good update file, and only the status 500 on both paths spoils it.
    struct {
        const char* what;
        Answer answer;
        int status;
    } const cases[] = {
        {"not INI", Answer::NotIni, 0},
        {"HTML", Answer::Html, 0},
        {"huge", Answer::Huge, 0},
        {"no section", Answer::NoSection, 0},
        {"status 500", Answer::UpdateFile, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Update->SetAnswer(c.answer);
        // Faults stay set until they are cleared, so those of an earlier case are dropped before
        // this one sets its own.
        Host.Faults().ClearAll();
        if (c.status) {
            Host.Faults().Set("/appinfo/update", {fakes::FaultKind::Status, c.status});
            Host.Faults().Set(kPlainPath, {fakes::FaultKind::Status, c.status});
        }
        Host.Requests().Clear();
        Install(true, Https());
        EXPECT_FALSE(Check());
        EXPECT_TRUE(Via.isEmpty());
        EXPECT_EQ(Host.Requests().CountForPath(kPlainPath), 1u); // both ways were tried
        EXPECT_EQ(ReadLocal("app_update.ini"), Installed);
        // Nothing in app.ini may move, the time of the last check included, so a failed check does
        // not pass for a done one.
        EXPECT_EQ(ReadLocal("app.ini"), AppIni);
        EXPECT_FALSE(QFile::exists(LocalFile("app_update_remote.ini")));
        EXPECT_TRUE(RemotePrgVer().isEmpty());
    }
}

// The check runs on the thread that asked for it without holding it: while the back service
// takes two seconds, that thread's timers keep firing.
TEST_F(UpdateInfoCheck, ASlowBackServiceLeavesTheEventLoopTurning) {
    Install(true, Https());
    Host.Faults().Set("/appinfo/update", {fakes::FaultKind::Delay, 2000});
    // Created after Install, so the ticks and the time cover little more than the check itself.
    TLoopTicks loop;
    ASSERT_TRUE(Check());
    // Proves that the delay really took place; without it the tick count would say nothing.
    EXPECT_GE(loop.ElapsedMs(), 2000);
    EXPECT_GE(loop.Ticks(), 10); // about 40 at full speed; a loaded machine may drop some
    EXPECT_EQ(Via, "RequestUpdateInfo");
}

// Two checks asked at once share the download file, so the second starts once the first ended.
TEST_F(UpdateInfoCheck, ChecksAskedTogetherRunOneAfterTheOther) {
    Install(true, Https());
    Backend::TUpdateInfo check(*DM, *Settings);
    std::optional<bool> first;
    bool secondStartedEarly = false;
    check.DownloadUpdateInfo([&](bool installed) {
        first = installed;
        // When the first check reports its end, the peer must have seen one POST. A count of 2
        // here would mean that the second had already sent its own.
        secondStartedEarly = Update->PostedRequests().size() > 1;
    });
    // Asked for before the event loop has turned again, so the first check is still under way and
    // this one has to wait its turn.
    const auto second = AwaitAnswer<bool>([&](auto done) { check.DownloadUpdateInfo(done); });
    EXPECT_EQ(first, std::optional<bool>(true));
    EXPECT_EQ(second, std::optional<bool>(true));
    EXPECT_FALSE(secondStartedEarly);
    EXPECT_EQ(Update->PostedRequests().size(), 2u);
}

TEST_F(UpdateInfoCheck, AnUnreachableHomepageSendsNothing) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port was free a moment ago and is closed again, so the connection to the homepage is
    // refused and the check ends before it asks for any update information.
    const std::string home = "https://127.0.0.1:" + std::to_string(closed.serverPort());
    closed.close();
    Install(true, home);
    EXPECT_FALSE(Check());
    EXPECT_TRUE(Host.Requests().All().empty());
    EXPECT_EQ(ReadLocal("app_update.ini"), Installed);
    EXPECT_EQ(ReadLocal("app.ini"), AppIni);
}

TEST(UpdateIniCheck, RefusesWhatIsNoUpdateFile) {
    // The refused samples mostly hold a valid section and version as well, so one flaw has to be
    // enough. The binary one gives its length, 36, because a QByteArray built from a bare literal
    // would end at the first NUL and lose the bytes that make it binary. The too large one is a
    // good file followed by 2 MiB of semicolons.
    struct {
        const char* what;
        QByteArray bytes;
        bool usable;
    } const cases[] = {
        {"update file", "[Info_Linux]\nMajorVersion=1.0.76\nMinorVersion=1.0.76.1\n", true},
        {"other platform", "[Info_Windows]\nMajorVersion=1.0.76\n", false},
        {"empty version", "[Info_Linux]\nMajorVersion=\n", false},
        {"no version", "[Info_Linux]\nMajorVersion=<script>\n", false},
        {"html", "  <html>[Info_Linux]\nMajorVersion=1.0.76\n</html>", false},
        {"binary", QByteArray("[Info_Linux]\nMajorVersion=1.0.76\n\0\x01", 36), false},
        {"no sections", "MajorVersion=1.0.76\n", false},
        {"too large", "[Info_Linux]\nMajorVersion=1.0.76\n" + QByteArray(2 << 20, ';'), false},
    };
    for (const auto& c : cases) {
        // A fresh string for each case: the reason must be filled when the file is refused and
        // stay empty when it is accepted.
        QString reason;
        const auto version = Backend::CheckUpdateIni(c.bytes, "Linux", &reason);
        EXPECT_EQ(version.has_value(), c.usable) << c.what;
        EXPECT_EQ(reason.isEmpty(), c.usable) << c.what;
    }
}

} // namespace
