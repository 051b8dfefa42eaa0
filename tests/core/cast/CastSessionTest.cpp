// The radio session casting to a real renderer: the stream plays there, at the address the
// engine plays once playlists are followed, while the session's own muted connection keeps the
// titles coming; stop, volume, another station and a lost renderer act alike from every source.
#include "CastTestSupport.h"
#include "core/cast/CastSwitch.h"
#include "core/player/StreamPlayer.h"
#include "core/session/TRadioSession.h"

namespace {

using EState = IStreamPlayer::EState;

class CastSession : public CastToRenderer {
protected:
    // The base SetUp goes first because it finds the renderer and builds target_. The session is
    // made only after that, so a skipped run never starts a player.
    void SetUp() override {
        CastToRenderer::SetUp();
        // GTEST_SKIP and ASSERT return only from the base's SetUp, not from this one. Without this
        // check the code would go on to build a session for a test that is already skipped or
        // failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The factory makes nothing but StreamPlayer, which is what lets LocalVolume() cast the
        // session's player without a check. A different player type here would make that cast
        // undefined.
        session_ = std::make_unique<TRadioSession>(TRadioSessionParts{
            [] { return std::make_unique<StreamPlayer>(QStringLiteral("null")); }, {}, {}, {}});
        ASSERT_NE(session_->RebuildPlayer(), nullptr);
    }
    // The session goes while target_ and the renderer still exist: TearDown runs before the
    // fixture's members are destroyed.
    void TearDown() override { session_.reset(); }

    // Reads the volume of the player on this computer, not the session's. While casting the two
    // differ: the session keeps the listener's value and the local player stands at 0.
    double LocalVolume() const { return static_cast<StreamPlayer*>(session_->Player())->Volume(); }
    bool WaitForSession(EState state, int timeoutMs = 15000) {
        return WaitUntil([&] { return session_->State() == state; }, timeoutMs);
    }

    std::unique_ptr<TRadioSession> session_;
};

TEST_F(CastSession, APlayingStationMovesOverAndItsTitlesGoOnHere) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    session_->SetVolume(0.8);
    session_->Play(Station(), url);
    ASSERT_TRUE(WaitForSession(EState::Playing));
    EXPECT_DOUBLE_EQ(LocalVolume(), 0.8);

    // The spy has to exist before CastTo, or a Playing signal could pass uncounted.
    QSignalSpy playing(target_.get(), &TCastTarget::Playing);
    session_->CastTo(target_.get());
    EXPECT_TRUE(session_->Casting());
    ASSERT_TRUE(WaitUntil([&] { return playing.count() == 1; }, 15000))
        << renderer_->Log().toStdString();
    EXPECT_EQ(probe_->CurrentUri().toStdString(), url.toStdString());
    EXPECT_TRUE(renderer_->AudioFlows(176400));
    EXPECT_DOUBLE_EQ(LocalVolume(), 0.0);
    // The session's 0.0 to 1.0 becomes the renderer's whole percent, so 0.8 must arrive as 80 and
    // the later 0.4 as 40. The call travels over the network, hence the wait instead of a direct
    // comparison.
    EXPECT_TRUE(WaitUntil([&] { return probe_->Volume() == std::optional<int>(80); }, 5000));

    // The new title is given to icecast, not to the renderer, so it can reach TitleDecided only
    // through the stream connection that the session kept open.
    QSignalSpy titles(session_.get(), &TRadioSession::TitleDecided);
    ASSERT_TRUE(icecast_.SetTitle(QStringLiteral("/cast.mp3"), QStringLiteral("Kitchen - Sink")));
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Each pass looks through all decisions recorded so far, because one about an earlier
            // title may come before the one that holds "Sink".
            for (const auto& args : titles)
                if (args.at(0).value<nowplaying::TitleDecision>().Cleaned.contains("Sink"))
                    return true;
            return false;
        },
        20000));

    session_->SetVolume(0.4);
    EXPECT_TRUE(WaitUntil([&] { return probe_->Volume() == std::optional<int>(40); }, 5000));
    EXPECT_DOUBLE_EQ(LocalVolume(), 0.0);

    session_->Stop();
    EXPECT_TRUE(probe_->WaitForState(QStringLiteral("STOPPED"), TCastTarget::cCallDeadlineMs));

    // The local player gets back the volume last chosen during the cast, 0.4, not the 0.8 it had
    // when the cast began.
    session_->CastToThisComputer();
    EXPECT_FALSE(session_->Casting());
    EXPECT_DOUBLE_EQ(LocalVolume(), 0.4);
}

TEST_F(CastSession, APlaylistsStationGivesTheRendererTheStreamAndAnotherStationFollows) {
    const QString url = StartStation();
    const QString other = StartStation(QStringLiteral("/other.mp3"));
    ASSERT_FALSE(url.isEmpty() || other.isEmpty()) << icecast_.Error().toStdString();
    // The renderer is chosen while nothing plays, so Play itself has to start the cast.
    session_->CastTo(target_.get());
    // Icecast serves every mount's playlist beside it.
    session_->Play(Station(), url + QStringLiteral(".m3u"));
    ASSERT_TRUE(WaitForSession(EState::Playing));
    ASSERT_TRUE(probe_->WaitForState(QStringLiteral("PLAYING"), 15000));
    // The session was given the address ending in .m3u. The renderer must have the address inside
    // that playlist, which equals url without the suffix.
    EXPECT_EQ(probe_->CurrentUri().toStdString(), url.toStdString());

    TStationRec next = Station();
    next.Name = QStringLiteral("Other FM");
    // No second CastTo: the chosen renderer stays in force for the next station. The address is
    // awaited before the state, since PLAYING alone could still belong to the first station.
    session_->Play(next, other);
    EXPECT_TRUE(WaitUntil([&] { return probe_->CurrentUri() == other; }, 15000));
    EXPECT_TRUE(probe_->WaitForState(QStringLiteral("PLAYING"), 15000));
    EXPECT_TRUE(probe_->CurrentUriMetaData().contains(QStringLiteral("Other FM")));
}

TEST_F(CastSession, ARendererThatStopsByItselfStopsTheSession) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    session_->CastTo(target_.get());
    session_->Play(Station(), url);
    ASSERT_TRUE(probe_->WaitForState(QStringLiteral("PLAYING"), 15000));
    // Leaves time for two polls while the stream plays, so that the stop which follows is a change
    // from a running state.
    QTest::qWait(2 * TCastTarget::cPollMs);
    // The stop comes from the probe, past both the session and the target, as if someone had used
    // another remote control.
    ASSERT_TRUE(probe_->Stop());
    EXPECT_TRUE(WaitForSession(EState::Stopped, 4 * TCastTarget::cPollMs));
}

TEST_F(CastSession, AKilledRendererEndsTheStretchWithItsReason) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    session_->CastTo(target_.get());
    session_->Play(Station(), url);
    ASSERT_TRUE(probe_->WaitForState(QStringLiteral("PLAYING"), 15000));
    QTest::qWait(2 * TCastTarget::cPollMs);
    renderer_->Kill();
    ASSERT_TRUE(WaitForSession(EState::Failed, kLossReportedMs));
    EXPECT_FALSE(session_->FailReason().isEmpty());
    EXPECT_TRUE(session_->Casting()) << "the listener chooses where to go on";
    // After a loss the session still counts as casting. Only this call moves the sound back and
    // restores the local volume to the session's own value.
    session_->CastToThisComputer();
    EXPECT_DOUBLE_EQ(LocalVolume(), session_->Volume());
}

TEST_F(CastSession, ATargetDestroyedWhileCastingGivesTheSoundBack) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    session_->Play(Station(), url);
    ASSERT_TRUE(WaitForSession(EState::Playing));
    // No event loop runs between CastTo and the next check, so the local player has to be muted
    // within the call, before the renderer has answered.
    session_->CastTo(target_.get());
    EXPECT_DOUBLE_EQ(LocalVolume(), 0.0);
    // The session holds no ownership of the target and must let go of it during its destruction.
    // The checks below follow without a wait, and the state is still Playing because the local
    // connection never stopped.
    target_.reset();
    EXPECT_FALSE(session_->Casting());
    EXPECT_DOUBLE_EQ(LocalVolume(), 1.0);
    EXPECT_EQ(session_->State(), EState::Playing);
}

// The cast controls' path: choose the renderer, lose it, and one choice of this computer plays
// the station here again.
TEST_F(CastSession, TheSwitchCastsReportsALostRendererAndComesBackHereInOneChoice) {
    const QString url = StartStation();
    ASSERT_FALSE(url.isEmpty()) << icecast_.Error().toStdString();
    TCastSwitch castSwitch(*session_);
    const QString udn = renderer_->Udn();
    // The switch is asked only for renderers it lists itself, so the test waits until the rig's
    // identifier shows up there.
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const TCastRenderer& renderer : castSwitch.Renderers())
                if (renderer.Udn == udn)
                    return true;
            return false;
        },
        10000));
    QSignalSpy casting(&castSwitch, &TCastSwitch::Casting);
    QSignalSpy failed(&castSwitch, &TCastSwitch::CastFailed);
    QSignalSpy ended(&castSwitch, &TCastSwitch::CastEnded);
    castSwitch.CastTo(udn);
    EXPECT_EQ(castSwitch.CurrentUdn(), udn);
    session_->Play(Station(), url);
    ASSERT_TRUE(WaitUntil([&] { return casting.count() == 1; }, 15000));
    EXPECT_EQ(casting.first().at(0).toString(), udn);
    EXPECT_EQ(probe_->CurrentUri().toStdString(), url.toStdString());

    renderer_->Kill();
    ASSERT_TRUE(WaitUntil([&] { return failed.count() == 1; }, kLossReportedMs));
    EXPECT_EQ(failed.first().at(0).toString(), udn);
    EXPECT_FALSE(failed.first().at(1).toString().isEmpty());
    EXPECT_EQ(session_->State(), EState::Failed);

    // An empty identifier means this computer. Coming back emits CastEnded at once, and the
    // session, which had Failed, plays the station again without another call to Play.
    castSwitch.CastTo({});
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(session_->Casting());
    ASSERT_TRUE(WaitForSession(EState::Playing));
    EXPECT_DOUBLE_EQ(LocalVolume(), 1.0);
}

TEST_F(CastSession, ChoosingARendererThatIsNotKnownFailsAndKeepsTheSoundHere) {
    TCastSwitch castSwitch(*session_);
    QSignalSpy failed(&castSwitch, &TCastSwitch::CastFailed);
    // The failure is reported inside the call: the count is asserted with no wait. CurrentUdn
    // stays empty, so the unknown renderer is never shown as the chosen one.
    castSwitch.CastTo(QStringLiteral("uuid:00000000-0000-0000-0000-000000000000"));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.first().at(1).toString().isEmpty());
    EXPECT_FALSE(session_->Casting());
    EXPECT_TRUE(castSwitch.CurrentUdn().isEmpty());
}

} // namespace
