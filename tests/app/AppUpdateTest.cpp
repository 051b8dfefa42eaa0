// The update check of the assembled application against the fake update service.
#include "AppFixture.h"
#include "FakeServerHost.h"
#include "FakeUpdatePeer.h"
#include "TrustFakeHost.h"
#include "core/config/AppCfg.h"
#include "ui/frames/firstrun/TFrameWelcome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>

namespace {

// Matches on the object name, so another visible message box is not mistaken for the update
// question. Null means no question is showing, which the tests use both to poll for it and to
// prove its absence.
QMessageBox* UpdateQuestion() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->objectName() == "UpdateQuestion")
            return box;
    return nullptr;
}

class AppUpdate : public AppFixture {
protected:
    // The peer is added before the host starts. Prepare and Homepage read the host's address, so
    // they are called only after this.
    void SetUp() override {
        AppFixture::SetUp();
        Host.AddPeer(Update);
        ASSERT_TRUE(StartTrustedHost(Host, Home.path()));
    }

    QString Homepage() const { return QString::fromStdString(Host.HttpsBaseUrl()) + "/"; }

    // The installed app_update.ini points at the fake service, which publishes version; the
    // last check is long ago, so the start checks first and may ask.
    void Prepare(const std::string& version) {
        const std::string home = Host.HttpsBaseUrl();
        // The same lines go into the installed file and the published one, so both lead to the
        // fake service.
        const QStringList addresses = {"Homepage=" + Homepage(), "ShowUpdateHint=1", "UseBackApi=1",
                                       "[BackApiServer_v2]",
                                       "URL1=" + QString::fromStdString(home)};
        Published =
            QByteArray::fromStdString(fakes::FakeUpdatePeer::UpdateIni(
                "Linux", version, addresses.join("\r\n").toStdString() + "\r\n[Config]\r\n")) +
            "\r\n";
        // The service gets the text without its final line break, while Published keeps it,
        // because the installed file is expected to end with one more CR LF than was served.
        Update->SetUpdateIni(Published.chopped(2).toStdString());
        WriteUpdateConfig(addresses);
        TDM dm(Options);
        AppCfg().LastUpdateCheck = QDateTime::currentDateTime().addDays(-10);
        ASSERT_TRUE(dm.SaveCfg());
    }

    // An unreadable file gives an empty array, which never equals Published, so polling simply
    // goes on.
    QByteArray InstalledUpdateIni() const {
        QFile file(Home.filePath("VyrentaFM/LocalFiles/app_update.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<fakes::FakeUpdatePeer> Update = std::make_shared<fakes::FakeUpdatePeer>();
    fakes::FakeServerHost Host;
    QByteArray Published;
};

TEST_F(AppUpdate, ANewerVersionIsOfferedOncePerRunAndYesOpensTheDownloadPage) {
    Prepare("1.0.76");
    Start();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = UpdateQuestion()) != nullptr; }, 5000));
    EXPECT_EQ(box->text(), "An Update v1.0.76 is available. Download and install?");
    EXPECT_EQ(InstalledUpdateIni(), Published);
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    EXPECT_EQ(OpenedUrls(1), QStringList{Homepage()});

    // A second check in the same run finds the same version and asks nothing.
    bool done = false;
    auto checker = App->Window().Services().UpdateChecker;
    checker->DownloadUpdateInfo(true, [&done](TUpdateCheckResult) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
    QCoreApplication::processEvents(); // a question would have been queued by now
    EXPECT_EQ(UpdateQuestion(), nullptr);
    // One request from the start and one from the explicit check: the second check did reach the
    // service, so the silence is not due to a skipped request.
    EXPECT_EQ(Update->PostedRequests().size(), 2u);
}

// "1.0.8" is the telling case: compared as text it would come after "1.0.75", but as numbers 8 is
// below 75. "v1.0.75" checks that a leading letter does not make a version newer.
TEST_F(AppUpdate, TheSameOrAnOlderVersionIsNeverOffered) {
    for (const std::string version : {"1.0.75", "1.0.8", "v1.0.75"}) {
        SCOPED_TRACE(version);
        // The previous round's application is destroyed before Prepare saves a new configuration
        // to the same folder.
        App.reset();
        Prepare(version);
        Start();
        QCoreApplication::processEvents();
        EXPECT_EQ(InstalledUpdateIni(), Published); // the check ran and installed the file
        EXPECT_EQ(UpdateQuestion(), nullptr);
        EXPECT_TRUE(OpenedUrls().isEmpty());
    }
}

TEST_F(AppUpdate, ANewInstallationAsksNothingInItsFirstRun) {
    Prepare("1.0.76");
    {
        // Runs after Prepare to add InitialStart to the configuration saved there. The block ends
        // this TDM before Start.
        TDM dm(Options);
        AppCfg().InitialStart = true;
        AppCfg().LastUpdateCheck = QDateTime::currentDateTime().addDays(-10);
        ASSERT_TRUE(dm.SaveCfg());
    }
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return InstalledUpdateIni() == Published; }, 10000));
    // Waiting for the welcome screen makes the absence of a question meaningful: the first run has
    // got as far as its own screen.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* welcome = Find<TFrameWelcome>("FrameWelcome");
            return welcome && welcome->isVisible();
        },
        10000));
    QCoreApplication::processEvents(); // a question would have been queued by now
    EXPECT_EQ(UpdateQuestion(), nullptr);
}

} // namespace
