// A listener whose sound server is down is told so, and the next start after the server came up
// plays without a restart of the program. Its own process: the sound server address is read by
// the audio library, and the other device tests must not see the broken one.
#include "FakeStreamHost.h"
#include "PlayerProbe.h"
#include "PulseTestServer.h"
#include "audio/DeviceAudioOutput.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using State = IStreamPlayer::EState;

fakes::FakeStreamHost::Route ToneRoute() {
    fakes::FakeStreamHost::Route route;
    route.body = fakes::TestToneMp3();
    route.headers.emplace_back("icy-name", "Tone");
    return route;
}

TEST(NoSoundDevice, SaysSoAndPlaysOnceTheServerIsBack) {
    PulseTestServer& pulse = SharedPulse();
    ASSERT_TRUE(pulse.Ready()) << pulse.Error().toStdString();
    const QByteArray server = qgetenv("PULSE_SERVER");
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", "unix:" + nowhere.filePath(QStringLiteral("none")).toUtf8());
    RegisterDeviceAudioOutput();

    fakes::FakeStreamHost host;
    host.Add("/tone", ToneRoute());
    TRadioSession session(TRadioSessionParts{
        [] { return std::make_unique<StreamPlayer>(QStringLiteral("device")); }, {}, {}, {}});
    auto* player = static_cast<StreamPlayer*>(session.RebuildPlayer());
    ASSERT_NE(player, nullptr);
    PlayerProbe probe(*player);

    session.Play(TStationRec{}, host.Url("/tone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->State() == State::Failed; }, 10000));
    EXPECT_EQ(probe.stateTexts.back(), QStringLiteral("No sound output available"));
    EXPECT_EQ(session.State(), State::Failed);

    qputenv("PULSE_SERVER", server);
    session.Play(TStationRec{}, host.Url("/tone"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->State() != State::Opening; }, 15000));
    EXPECT_EQ(player->State(), State::Playing) << probe.stateTexts.back().toStdString();
    session.Stop();
}

} // namespace
