#pragma once

#include "CastRendererRig.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Waits on the event loop until done() holds; false when timeoutMs passed first.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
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
