// The rig itself: a real renderer in the rig's namespace is found over SSDP, plays the local
// icecast stream into its sink, follows stop and volume, and is gone once killed.
#include "CastRendererRig.h"
#include "IcecastTestServer.h"
#include "RendererProbe.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets a renderer of its own, started in SetUp() and killed when the fixture is
// destroyed. A skip or a failed ASSERT in SetUp() keeps the test body from running, so the bodies
// can use renderer_ without a null check.
class CastRig : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TCastRendererRig::Available())
            GTEST_SKIP() << "runs inside the cast rig (ctest wraps it in scripts/lib/cast-rig.sh)";
        renderer_ = std::make_unique<TCastRendererRig>(QStringLiteral("Rig Speaker"));
        ASSERT_TRUE(renderer_->WaitReady()) << renderer_->Error().toStdString();
    }
    std::unique_ptr<TCastRendererRig> renderer_;
};

TEST_F(CastRig, RendererAnswersASearchOnThePlayersLink) {
    const QList<QUrl> found = SearchRendererLocations();
    // Location() is built from the rig's address and the logged port, so a match shows that the
    // SSDP answer names the same URL.
    EXPECT_TRUE(found.contains(renderer_->Location()))
        << "found " << found.size() << " renderers; " << renderer_->Log().toStdString();
    TRendererProbe probe(renderer_->Location());
    ASSERT_TRUE(probe.Ready()) << probe.Error().toStdString();
    EXPECT_EQ(probe.TransportState(), QStringLiteral("STOPPED"));
}

TEST_F(CastRig, PlaysTheLocalStreamAndFollowsVolumeAndStop) {
    IcecastTestServer icecast;
    ASSERT_TRUE(icecast.Ready()) << icecast.Error().toStdString();
    IcecastTestServer::Source source;
    source.mount = QStringLiteral("/rig.mp3");
    source.codec = {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                    QStringLiteral("128k")};
    source.contentType = QStringLiteral("audio/mpeg");
    source.container = QStringLiteral("mp3");
    ASSERT_TRUE(icecast.StartSource(source));
    const QString url = icecast.Url(source.mount);

    TRendererProbe probe(renderer_->Location());
    ASSERT_TRUE(probe.Ready()) << probe.Error().toStdString();
    ASSERT_TRUE(probe.SetUri(url)) << probe.Error().toStdString();
    ASSERT_TRUE(probe.Play()) << probe.Error().toStdString();
    ASSERT_TRUE(probe.WaitForState(QStringLiteral("PLAYING")))
        << probe.Error().toStdString() << renderer_->Log().toStdString();
    // The URL is escaped on the way out and the answer is decoded by the XML reader, so it must
    // come back character for character.
    EXPECT_EQ(probe.CurrentUri(), url);
    // Two seconds of 44.1 kHz 16-bit stereo is 352,800 bytes: ask for a second of it.
    EXPECT_TRUE(renderer_->AudioFlows(176400)) << renderer_->Log().toStdString();

    ASSERT_TRUE(probe.SetVolume(30)) << probe.Error().toStdString();
    EXPECT_EQ(probe.Volume(), std::optional<int>(30));

    ASSERT_TRUE(probe.Stop()) << probe.Error().toStdString();
    EXPECT_TRUE(probe.WaitForState(QStringLiteral("STOPPED")));
    // AudioFlows() measures from its own start, so bytes the sink writes late must be out before
    // it is called.
    QTest::qWait(500);
    // Takes the whole 1.5 s when the sink is silent; a stream still playing would add about
    // 264,600 bytes in that time, far over 4096.
    EXPECT_FALSE(renderer_->AudioFlows(4096, 1500));
}

TEST_F(CastRig, AKilledRendererAnswersNothing) {
    // The probe has to be made while the renderer lives, because it reads the control addresses
    // from the description.
    TRendererProbe probe(renderer_->Location());
    ASSERT_TRUE(probe.Ready()) << probe.Error().toStdString();
    renderer_->Kill();
    EXPECT_FALSE(renderer_->Running());
    EXPECT_TRUE(probe.TransportState().isEmpty());
    // A probe that came up ready has no error yet, so this text comes from the failed call above.
    EXPECT_FALSE(probe.Error().isEmpty());
    EXPECT_FALSE(SearchRendererLocations(1500).contains(renderer_->Location()));
}

} // namespace
