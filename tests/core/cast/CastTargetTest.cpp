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

using CastTarget = CastToRenderer;

TEST_F(CastTarget, PlaysTheStationWithOurAddressAndFollowsVolumeAndStop) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    CastAndPlay(url);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(probe_->TransportState(), QStringLiteral("PLAYING"));
    EXPECT_EQ(probe_->CurrentUri().toStdString(), url.toStdString());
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

// A slider dragged down sends many values at once; the renderer must end on the last one,
// not on whichever call happened to arrive last.
TEST_F(CastTarget, ABurstOfVolumeChangesEndsOnTheLastOne) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    CastAndPlay(url);
    if (HasFatalFailure())
        return;
    for (int volume = 95; volume >= 30; volume -= 5)
        target_->SetVolume(volume);
    EXPECT_TRUE(WaitUntil([&] { return probe_->Volume() == std::optional<int>(30); }, 5000))
        << probe_->Volume().value_or(-1);
    QTest::qWait(1000); // room for any call still on its way
    EXPECT_EQ(probe_->Volume(), std::optional<int>(30));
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
