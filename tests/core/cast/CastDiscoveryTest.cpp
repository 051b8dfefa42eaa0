// Discovery against a real renderer on the rig's link: found with its description's names,
// listed once although the namespace reaches it over more than one network.
#include "core/cast/CastDiscovery.h"

#include "CastTestSupport.h"

#include <QProcess>

namespace {

using CastDiscovery = CastRigTest;

int Listed(const TCastDiscovery& discovery, const QString& udn) {
    int count = 0;
    for (const TCastRenderer& renderer : discovery.Renderers())
        count += renderer.Udn == udn ? 1 : 0;
    return count;
}

const QStringList kRigLinks = {QStringLiteral("vcast0"), QStringLiteral("vcast1")};

// True only inside the rig's own namespace: its links are loopback and the rig's pair.
bool InRigNamespace() {
    QProcess ip;
    ip.start(QStringLiteral("ip"),
             {QStringLiteral("-o"), QStringLiteral("link"), QStringLiteral("show")});
    if (!ip.waitForFinished(5000) || ip.exitCode() != 0)
        return false;
    for (const QString& line :
         QString::fromUtf8(ip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(QStringLiteral(": "), 1, 1).section(u'@', 0, 0);
        if (name != QStringLiteral("lo") && !kRigLinks.contains(name))
            return false;
    }
    return true;
}

bool Ip(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("ip"), arguments) == 0;
}

// Takes the rig's networks away and gives them back as the rig made them (a link that goes
// down loses its routes).
bool SetRigLinks(bool up) {
    bool ok = true;
    for (const QString& link : kRigLinks)
        ok = Ip({QStringLiteral("link"), QStringLiteral("set"), link,
                 up ? QStringLiteral("up") : QStringLiteral("down")}) &&
             ok;
    if (up)
        ok = Ip({QStringLiteral("route"), QStringLiteral("replace"), QStringLiteral("239.0.0.0/8"),
                 QStringLiteral("dev"), kRigLinks.first()}) &&
             ok;
    return ok;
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

TEST_F(CastDiscovery, ANetworkThatGoesTakesItsRenderersWithIt) {
    ASSERT_TRUE(InRigNamespace()) << "changes links only inside the rig's own namespace";
    TCastDiscovery discovery;
    ASSERT_TRUE(WaitUntil([&] { return Listed(discovery, renderer_->Udn()) == 1; }, 10000));
    QSignalSpy lost(&discovery, &TCastDiscovery::RendererLost);
    ASSERT_TRUE(SetRigLinks(false));
    const bool gone = WaitUntil([&] { return Listed(discovery, renderer_->Udn()) == 0; }, 5000);
    ASSERT_TRUE(SetRigLinks(true));
    EXPECT_TRUE(gone);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.first().at(0).toString(), renderer_->Udn());

    // With the networks back, a search finds it again.
    TCastDiscovery again;
    EXPECT_TRUE(WaitUntil([&] { return Listed(again, renderer_->Udn()) == 1; }, 10000));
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
