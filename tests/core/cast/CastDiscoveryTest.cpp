// Discovery against a real renderer on the rig's link: found with its description's names,
// listed once although the namespace reaches it over more than one network.
#include "core/cast/CastDiscovery.h"

#include "CastTestSupport.h"

namespace {

using CastDiscovery = CastRigTest;

int Listed(const TCastDiscovery& discovery, const QString& udn) {
    int count = 0;
    for (const TCastRenderer& renderer : discovery.Renderers())
        count += renderer.Udn == udn ? 1 : 0;
    return count;
}

TEST_F(CastDiscovery, FindsTheRendererWithItsDescription) {
    TCastDiscovery discovery;
    QSignalSpy appeared(&discovery, &TCastDiscovery::RendererAppeared);
    ASSERT_TRUE(WaitUntil([&] { return Listed(discovery, renderer_->Udn()) == 1; }, 10000))
        << renderer_->Log().toStdString();
    const TCastRenderer found = discovery.Renderer(renderer_->Udn());
    EXPECT_EQ(found.FriendlyName, QStringLiteral("Kitchen Speaker"));
    EXPECT_EQ(QUrl(found.Location), renderer_->Location());
    EXPECT_FALSE(found.ModelName.isEmpty());
    // gmediarender offers two icons; the larger one, as an address to fetch.
    EXPECT_TRUE(found.IconUrl.endsWith(QStringLiteral("grender-128x128.png")))
        << found.IconUrl.toStdString();
    EXPECT_TRUE(QUrl(found.IconUrl).isValid() && !QUrl(found.IconUrl).isRelative());
    ASSERT_GE(appeared.count(), 1);
    EXPECT_EQ(appeared.last().at(0).value<TCastRenderer>().Udn, renderer_->Udn());
    // Every network the machine joins sees it; it is still one renderer.
    QTest::qWait(1500);
    EXPECT_EQ(Listed(discovery, renderer_->Udn()), 1);
}

// Without the fixture: discovery runs first, the renderer comes later.
TEST(CastDiscoveryLater, ARendererStartedLaterAppearsByItsAnnouncement) {
    if (!TCastRendererRig::Available())
        GTEST_SKIP() << "runs inside the cast rig (ctest wraps it in scripts/lib/cast-rig.sh)";
    TCastDiscovery discovery;
    QTest::qWait(1500); // the first searches are over: only an announcement can bring it
    TCastRendererRig later(QStringLiteral("Attic Speaker"));
    ASSERT_TRUE(later.WaitReady()) << later.Error().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Listed(discovery, later.Udn()) == 1; }, 10000))
        << later.Log().toStdString();
    EXPECT_EQ(discovery.Renderer(later.Udn()).FriendlyName, QStringLiteral("Attic Speaker"));
}

} // namespace
