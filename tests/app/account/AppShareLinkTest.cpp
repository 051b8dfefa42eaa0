// The share text of the application as main assembles it: with song links switched on, the
// front service registers the song and the text carries its page.
#include "AppFixture.h"
#include "FakeFrontPeer.h"
#include "FakeServerHost.h"
#include "FakeStreamHost.h"
#include "TrustFakeHost.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

TEST_F(AppFixture, ShareTextCarriesTheFrontServiceSongLink) {
    fakes::FakeStreamHost stations;
    stations.Add("/live", fakes::TitledStation("Linked Artist - Linked Song", 64000));
    auto front = std::make_shared<fakes::FakeFrontPeer>();
    fakes::FakeServerHost host;
    host.AddPeer(front);
    QTemporaryDir caDir;
    ASSERT_TRUE(StartTrustedHost(host, caDir.path()));
    const QString base = QString::fromStdString(host.HttpsBaseUrl());
    WriteUpdateConfig(
        {"Homepage=https://home.example.test", "UseShareID=1", "[FrontApiServer]", "URL1=" + base});
    StoreLibrary("Jazz", stations.Url("/live"), 0);
    Start();
    PlayFirstStation("Linked Artist - Linked Song");

    QTest::mouseClick(Find<QToolButton>("BtnShare"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, 10000));
    ASSERT_EQ(front->PostedSongs().size(), 1u);
    EXPECT_TRUE(Messages.first().endsWith("via " + base + "/song/S1"))
        << Messages.first().toStdString();
    Radio()->StopPlay();
}

} // namespace
