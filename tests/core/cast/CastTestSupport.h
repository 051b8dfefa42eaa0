/*
 * Builds the surroundings in which the cast tests run against a real renderer process. CastRigTest
 * starts the renderer or skips the test, and CastToRenderer then finds it by discovery, makes a
 * target for it and connects a probe that asks the renderer directly, so a test can compare what
 * the target reports with what the renderer does. Each SetUp depends on the one below it having
 * succeeded. A test calls StartStation for a stream address and passes it on to a cast, using
 * WaitUntil for whatever arrives later.
 */
#pragma once

#include "CastRendererRig.h"
#include "IcecastTestServer.h"
#include "RendererProbe.h"
#include "core/cast/CastDiscovery.h"
#include "core/cast/CastTarget.h"
#include "core/player/PlayStats.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Waits on the event loop until done() holds; false when timeoutMs passed first.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // qWait runs the event loop, which a plain sleep would not. Signals and network replies
        // could otherwise never arrive.
        QTest::qWait(20);
    }
    return true;
}

// A renderer of the rig, started for one test.
class CastRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TCastRendererRig::Available())
            GTEST_SKIP() << "runs inside the cast rig (ctest wraps it in scripts/lib/cast-rig.sh)";
        renderer_ = std::make_unique<TCastRendererRig>(QStringLiteral("Kitchen Speaker"));
        ASSERT_TRUE(renderer_->WaitReady()) << renderer_->Error().toStdString();
    }
    std::unique_ptr<TCastRendererRig> renderer_;
};

// Loss: the missed polls, each at most a call's deadline apart, and some slack.
inline constexpr int kLossReportedMs =
    TCastTarget::cCallDeadlineMs + TCastTarget::cMissedPollsForLoss * TCastTarget::cPollMs + 3000;

// A renderer found by discovery, a target for it, a probe of its state and a local icecast.
class CastToRenderer : public CastRigTest {
protected:
    void SetUp() override {
        CastRigTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        discovery_ = std::make_unique<TCastDiscovery>();
        // Discovery answers an unknown identifier with a record whose Udn is empty, so a filled
        // one means the renderer has been found.
        ASSERT_TRUE(
            WaitUntil([&] { return !discovery_->Renderer(renderer_->Udn()).Udn.isEmpty(); }, 10000))
            << renderer_->Log().toStdString();
        target_ =
            std::make_unique<TCastTarget>(*discovery_, discovery_->Renderer(renderer_->Udn()));
        probe_ = std::make_unique<TRendererProbe>(renderer_->Location());
        ASSERT_TRUE(probe_->Ready()) << probe_->Error().toStdString();
    }

    QString StartStation(const QString& mount = QStringLiteral("/cast.mp3")) {
        IcecastTestServer::Source source;
        source.mount = mount;
        source.codec = {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                        QStringLiteral("-b:a"), QStringLiteral("128k")};
        source.contentType = QStringLiteral("audio/mpeg");
        source.container = QStringLiteral("mp3");
        // An empty address stands for failure, as a function that returns a value cannot use
        // ASSERT. Callers check it before they cast.
        if (!icecast_.Ready() || !icecast_.StartSource(source))
            return {};
        return icecast_.Url(source.mount);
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
        // Waiting for either signal lets a refused cast end at once instead of using up the 15
        // seconds.
        ASSERT_TRUE(WaitUntil([&] { return playing.count() > 0 || failed.count() > 0; }, 15000))
            << renderer_->Log().toStdString();
        // The reason is read only when the assertion fails, so first() never meets an empty list.
        // An ASSERT here leaves just this helper; callers must check HasFatalFailure() themselves.
        ASSERT_EQ(failed.count(), 0) << failed.first().at(0).toString().toStdString();
        EXPECT_TRUE(target_->Casting());
    }

    IcecastTestServer icecast_;
    // Declared before target_, which is built on a reference to it: members are destroyed in
    // reverse order, so the target goes first.
    std::unique_ptr<TCastDiscovery> discovery_;
    std::unique_ptr<TCastTarget> target_;
    std::unique_ptr<TRendererProbe> probe_;
};
