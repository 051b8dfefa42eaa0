// Casting in the assembled application against a real renderer in the rig: BtnCast appears,
// the chosen renderer plays the station at our address while its titles show here, the stop
// button and the volume slider act on the renderer, and a renderer pulled from the network is
// reported with the way back to this computer.
#include "AppFixture.h"
#include "CastRendererRig.h"
#include "IcecastTestServer.h"
#include "RendererProbe.h"
#include "ui/cast/TCastBar.h"
#include "ui/cast/TCastController.h"
#include "ui/cast/TCastMenu.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

class AppCast : public AppFixture {
protected:
    void SetUp() override {
        if (!TCastRendererRig::Available())
            GTEST_SKIP() << "runs inside the cast rig (ctest wraps it in scripts/lib/cast-rig.sh)";
        AppFixture::SetUp();
        ASSERT_TRUE(Icecast.Ready()) << Icecast.Error().toStdString();
        Source.mount = QStringLiteral("/living.mp3");
        Source.codec = {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                        QStringLiteral("-b:a"), QStringLiteral("128k")};
        Source.contentType = QStringLiteral("audio/mpeg");
        Source.container = QStringLiteral("mp3");
        ASSERT_TRUE(Icecast.StartSource(Source));
        Renderer = std::make_unique<TCastRendererRig>(QStringLiteral("Living-room Speaker"));
        ASSERT_TRUE(Renderer->WaitReady()) << Renderer->Error().toStdString();
    }

    QString Url() const { return Icecast.Url(Source.mount); }
    TCastBar* Bar() const { return App->Window().Cast().Bar(); }
    QString SongShown() const { return Find<TDisplayLabel>("LabelSong")->DisplayText(); }

    // Opens the list with BtnCast and clicks the renderer, as the listener does.
    void ChooseRenderer(const QString& name) {
        auto* button = Find<QToolButton>("BtnCast");
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 15000))
            << "the renderer was never found";
        QTest::mouseClick(button, Qt::LeftButton);
        TCastMenu* menu = App->Window().Cast().Menu();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
        for (QAction* action : menu->actions())
            if (action->iconText() == name) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        FAIL() << "no entry " << name.toStdString();
    }

    // The speaker's bar text once the cast has started.
    bool BarSaysPlayingOnTheSpeaker() const {
        return QTest::qWaitFor([&] { return Bar()->Text() == "Playing on Living-room Speaker"; },
                               20000);
    }

    // The first station, playing here with that title, moved to the speaker by the listener.
    void PlayHereThenOnTheSpeaker(const QString& title) {
        ASSERT_TRUE(Icecast.SetTitle(Source.mount, title));
        PlayFirstStation(title);
        ChooseRenderer(QStringLiteral("Living-room Speaker"));
        ASSERT_TRUE(BarSaysPlayingOnTheSpeaker())
            << Bar()->Text().toStdString() << Renderer->Log().toStdString();
    }

    IcecastTestServer Icecast;
    IcecastTestServer::Source Source;
    std::unique_ptr<TCastRendererRig> Renderer;
};

TEST_F(AppCast, TheStationPlaysOnTheRendererWhileItsTitlesShowHere) {
    StoreLibrary("Jazz", Url(), 0);
    Start();
    ASSERT_NO_FATAL_FAILURE(PlayHereThenOnTheSpeaker(QStringLiteral("First Artist - First Song")));
    TRendererProbe probe(Renderer->Location());
    ASSERT_TRUE(probe.Ready()) << probe.Error().toStdString();
    EXPECT_EQ(probe.TransportState(), QStringLiteral("PLAYING"));
    EXPECT_EQ(probe.CurrentUri(), Url());
    EXPECT_TRUE(Renderer->AudioFlows(176400)) << Renderer->Log().toStdString();

    ASSERT_TRUE(Icecast.SetTitle(Source.mount, QStringLiteral("Second Artist - Second Song")));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return SongShown() == "Second Artist - Second Song"; }, 20000))
        << SongShown().toStdString();

    auto* slider = Find<QSlider>("SliderVolume");
    ASSERT_TRUE(slider && slider->isVisible());
    slider->setFocus();
    for (int step = 0; step < 6; ++step)
        QTest::keyClick(slider, Qt::Key_PageDown); // ten percent a page
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.Volume() == std::optional<int>(40); }, 10000))
        << probe.Volume().value_or(-1);

    auto* stop = Find<QToolButton>("BtnPause");
    ASSERT_TRUE(stop && stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(probe.WaitForState(QStringLiteral("STOPPED"), 10000))
        << probe.Error().toStdString();
}

// Stopped while casting, the bar no longer says the renderer plays; the next start plays there.
TEST_F(AppCast, TheStopButtonLeavesTheRendererChosenAndTheBarSaysSo) {
    StoreLibrary("Jazz", Url(), 0);
    Start();
    ASSERT_NO_FATAL_FAILURE(PlayHereThenOnTheSpeaker(QStringLiteral("Some Artist - Some Song")));
    TRendererProbe probe(Renderer->Location());
    ASSERT_TRUE(probe.Ready()) << probe.Error().toStdString();

    auto* stop = Find<QToolButton>("BtnPause");
    ASSERT_TRUE(stop && stop->isVisible());
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(probe.WaitForState(QStringLiteral("STOPPED"), 10000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Bar()->Text() == "Stopped on Living-room Speaker"; }, 10000))
        << Bar()->Text().toStdString();
    EXPECT_EQ(App->Window().Cast().Current(), Renderer->Udn());

    PlayFirstStation(QStringLiteral("Some Artist - Some Song"));
    EXPECT_TRUE(BarSaysPlayingOnTheSpeaker()) << Bar()->Text().toStdString();
    EXPECT_TRUE(probe.WaitForState(QStringLiteral("PLAYING"), 10000));
}

// The renderer shows the station's own picture: the library row's picture address reaches it in
// the cast's DIDL-Lite.
TEST_F(AppCast, TheRendererIsToldTheStationsPicture) {
    const QString picture = QStringLiteral("https://pictures.invalid/loopback-fm.png?size=300");
    StoreLibrary("Jazz", Url(), 0, picture);
    Start();
    ASSERT_NO_FATAL_FAILURE(PlayHereThenOnTheSpeaker(QStringLiteral("Some Artist - Some Song")));
    TRendererProbe probe(Renderer->Location());
    ASSERT_TRUE(probe.Ready()) << probe.Error().toStdString();
    const QString metadata = probe.CurrentUriMetaData();
    static const QRegularExpression albumArt(
        QStringLiteral("<upnp:albumArtURI[^>]*>([^<]*)</upnp:albumArtURI>"));
    EXPECT_EQ(albumArt.match(metadata).captured(1), picture.toHtmlEscaped())
        << metadata.toStdString();
}

TEST_F(AppCast, ARendererPulledFromTheNetworkIsReportedWithTheWayBack) {
    StoreLibrary("Jazz", Url(), 0);
    Start();
    ASSERT_NO_FATAL_FAILURE(PlayHereThenOnTheSpeaker(QStringLiteral("Some Artist - Some Song")));

    Renderer->Kill();
    // A few polls without an answer, each within a call's deadline.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Bar()->Text().startsWith("Living-room Speaker stopped playing"); }, 15000))
        << Bar()->Text().toStdString();
    ASSERT_TRUE(Bar()->BackButton()->isVisible());
    QTest::mouseClick(Bar()->BackButton(), Qt::LeftButton);
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_TRUE(App->Window().Cast().Current().isEmpty());
}

// A renderer that stops answering leaves the list at once rather than when its announcement
// expires, and its next announcement brings it back.
TEST_F(AppCast, AKilledRendererLeavesTheListUntilItAnnouncesItselfAgain) {
    StoreLibrary("Jazz", Url(), 0);
    Start();
    ASSERT_NO_FATAL_FAILURE(PlayHereThenOnTheSpeaker(QStringLiteral("Some Artist - Some Song")));
    auto* button = Find<QToolButton>("BtnCast");

    Renderer->Kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isVisible(); }, 15000))
        << "BtnCast stays while the renderer answers nothing";
    EXPECT_TRUE(Bar()->Text().startsWith("Living-room Speaker stopped playing"))
        << Bar()->Text().toStdString();

    ASSERT_TRUE(Renderer->Restart()) << Renderer->Error().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 15000))
        << "the renderer's announcement did not bring it back";
    ChooseRenderer(QStringLiteral("Living-room Speaker"));
    EXPECT_TRUE(BarSaysPlayingOnTheSpeaker())
        << Bar()->Text().toStdString() << Renderer->Log().toStdString();
}

} // namespace
