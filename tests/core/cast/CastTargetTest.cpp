// Casting to a real renderer: it plays the local icecast stream with our address and metadata,
// follows volume and stop, and a renderer that stops by itself, refuses or vanishes is
// reported within the deadlines.
#include "core/cast/CastTarget.h"

#include "CastTestSupport.h"
#include "IcecastTestServer.h"
#include "RendererProbe.h"
#include "core/cast/CastDiscovery.h"
#include "core/player/PlayStats.h"

namespace {

// Loss: the missed polls, each at most a call's deadline apart, and some slack.
constexpr int kLossReportedMs =
    TCastTarget::cCallDeadlineMs + TCastTarget::cMissedPollsForLoss * TCastTarget::cPollMs + 3000;

class CastTarget : public CastRigTest {
protected:
    void SetUp() override {
        CastRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        discovery_ = std::make_unique<TCastDiscovery>();
        ASSERT_TRUE(
            WaitUntil([&] { return !discovery_->Renderer(renderer_->Udn()).Udn.isEmpty(); }, 10000))
            << renderer_->Log().toStdString();
        target_ =
            std::make_unique<TCastTarget>(*discovery_, discovery_->Renderer(renderer_->Udn()));
        probe_ = std::make_unique<TRendererProbe>(renderer_->Location());
        ASSERT_TRUE(probe_->Ready()) << probe_->Error().toStdString();
    }

    QString StartStation() {
        source_.mount = QStringLiteral("/cast.mp3");
        source_.codec = {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                         QStringLiteral("-b:a"), QStringLiteral("128k")};
        source_.contentType = QStringLiteral("audio/mpeg");
        source_.container = QStringLiteral("mp3");
        if (!icecast_.Ready() || !icecast_.StartSource(source_))
            return {};
        return icecast_.Url(source_.mount);
    }

    static TStationRec Station() {
        TStationRec station;
        station.Name = QStringLiteral("Kitchen FM");
        station.UUID = QStringLiteral("9617a958-0601-11e8-ae97-52543be04c81");
        return station;
    }

    // Casts and waits for Playing.
    void CastAndPlay(const QString& url) {
        QSignalSpy playing(target_.get(), &TCastTarget::Playing);
        QSignalSpy failed(target_.get(), &TCastTarget::Failed);
        target_->Cast(Station(), url, QStringLiteral("audio/mpeg"),
                      QStringLiteral("http://127.0.0.1:1/kitchen.png"));
        ASSERT_TRUE(WaitUntil([&] { return playing.count() > 0 || failed.count() > 0; }, 15000))
            << renderer_->Log().toStdString();
        ASSERT_EQ(failed.count(), 0) << failed.first().at(0).toString().toStdString();
        EXPECT_TRUE(target_->Casting());
    }

    IcecastTestServer icecast_;
    IcecastTestServer::Source source_;
    std::unique_ptr<TCastDiscovery> discovery_;
    std::unique_ptr<TCastTarget> target_;
    std::unique_ptr<TRendererProbe> probe_;
};

TEST_F(CastTarget, PlaysTheStationWithOurAddressAndFollowsVolumeAndStop) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    CastAndPlay(url);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(probe_->TransportState(), QStringLiteral("PLAYING"));
    EXPECT_EQ(probe_->CurrentUri(), url);
    EXPECT_TRUE(probe_->CurrentUriMetaData().contains(QStringLiteral("Kitchen FM")));
    EXPECT_TRUE(renderer_->AudioFlows(176400)) << renderer_->Log().toStdString();

    target_->SetVolume(35);
    EXPECT_TRUE(WaitUntil([&] { return probe_->Volume() == std::optional<int>(35); }, 5000));

    QSignalSpy stopped(target_.get(), &TCastTarget::Stopped);
    target_->Stop();
    EXPECT_FALSE(target_->Casting());
    ASSERT_TRUE(WaitUntil([&] { return stopped.count() == 1; }, TCastTarget::cCallDeadlineMs));
    EXPECT_EQ(probe_->TransportState(), QStringLiteral("STOPPED"));
}

TEST_F(CastTarget, ARendererThatStopsByItselfIsReported) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    CastAndPlay(url);
    if (HasFatalFailure())
        return;
    QSignalSpy stopped(target_.get(), &TCastTarget::Stopped);
    ASSERT_TRUE(probe_->Stop()) << probe_->Error().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return stopped.count() == 1; }, 4 * TCastTarget::cPollMs));
    EXPECT_FALSE(target_->Casting());
}

TEST_F(CastTarget, AKilledRendererIsLostWithinTheDeadline) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    CastAndPlay(url);
    if (HasFatalFailure())
        return;
    QSignalSpy lost(target_.get(), &TCastTarget::Lost);
    renderer_->Kill();
    EXPECT_TRUE(WaitUntil([&] { return lost.count() == 1; }, kLossReportedMs));
    EXPECT_FALSE(target_->Casting());
}

TEST_F(CastTarget, CastingToAKilledRendererFailsWithinTheDeadline) {
    renderer_->Kill();
    QSignalSpy failed(target_.get(), &TCastTarget::Failed);
    target_->Cast(Station(), QStringLiteral("http://127.0.0.1:9/none.mp3"), {});
    ASSERT_TRUE(
        WaitUntil([&] { return failed.count() == 1; }, TCastTarget::cCallDeadlineMs + 1000));
    EXPECT_FALSE(failed.first().at(0).toString().isEmpty());
    EXPECT_FALSE(target_->Casting());
}

TEST_F(CastTarget, ARefusedStreamFailsWithTheRenderersReason) {
    // No source handles the scheme, so the renderer refuses to play it with a UPnP error.
    QSignalSpy failed(target_.get(), &TCastTarget::Failed);
    QSignalSpy playing(target_.get(), &TCastTarget::Playing);
    target_->Cast(Station(), QStringLiteral("vyrenta-none://127.0.0.1/none.mp3"),
                  QStringLiteral("audio/mpeg"));
    ASSERT_TRUE(WaitUntil([&] { return failed.count() == 1; }, 2 * TCastTarget::cCallDeadlineMs))
        << renderer_->Log().toStdString();
    EXPECT_EQ(playing.count(), 0);
    const QString reason = failed.first().at(0).toString();
    // gmediarender's own answer to a Play it cannot start.
    EXPECT_TRUE(reason.contains(QStringLiteral("UPnPError 501: Playing failed")))
        << reason.toStdString();
    EXPECT_FALSE(target_->Casting());
}

TEST_F(CastTarget, DestroyingATargetWithACallInFlightWaitsForNothing) {
    renderer_->Kill();
    target_->Cast(Station(), QStringLiteral("http://127.0.0.1:9/none.mp3"), {});
    QElapsedTimer clock;
    clock.start();
    target_.reset();
    discovery_.reset();
    EXPECT_LT(clock.elapsed(), TCastTarget::cCallDeadlineMs / 2);
}

} // namespace
