// Keys as the listener presses them, on the control that has the focus.
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using fakes::FakeStreamHost;
using fakes::TestToneMp3;

FakeStreamHost::Route EndlessTone() {
    FakeStreamHost::Route route;
    route.body = TestToneMp3();
    route.bytesPerSecond = 16000;
    return route;
}

} // namespace

TEST_F(AppFixture, RightArrowOnTheStationListMovesOneCategory) {
    StoreLibrary("Jazz", "http://127.0.0.1:9/none", 0);
    AddCategories({"Rock", "News"});
    Start();
    QListWidget* cats = LibraryUi().lbCat;
    ASSERT_EQ(cats->count(), 3);
    cats->setCurrentRow(0);
    auto* list = Find<QListView>("lb");
    App->Window().activateWindow();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(cats->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(cats->currentRow(), 0);
}

TEST_F(AppFixture, PlayPauseKeyInTheSearchEditPausesPlayback) {
    FakeStreamHost server;
    server.Add("/tone", EndlessTone());
    StoreLibrary("Jazz", server.Url("/tone"), 0);
    Start();
    DoubleClickStation(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Radio()->IsPlaying(); }, 20000));

    auto* search = Find<QLineEdit>("SearchEdit");
    search->setFocus();
    // A key without text: the press and the release go to the focused edit as the desktop
    // sends them.
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_MediaTogglePlayPause, QString(),
                        Qt::NoModifier);
    auto* hold = Find<QToolButton>("BtnHold");
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->accessibleName(), QStringLiteral("Play")) << "the sound holds";
    EXPECT_TRUE(Radio()->IsPlaying()) << "the station goes on arriving";
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_MediaTogglePlayPause, QString(),
                        Qt::NoModifier);
    EXPECT_EQ(hold->accessibleName(), QStringLiteral("Pause"));
    // Stop still stops.
    QTest::sendKeyEvent(QTest::Click, search, Qt::Key_MediaStop, QString(), Qt::NoModifier);
    EXPECT_FALSE(Radio()->IsPlaying());
}

// A station that takes the request and never answers: the start stays connecting. Escape on the
// focused station list, Escape on the window and a click on the play button (which reads "Stop"
// then) each take the start back at once and stop the engine.
TEST_F(AppFixture, EscapeOrThePlayButtonTakesBackAConnectingStart) {
    FakeStreamHost server;
    FakeStreamHost::Route hanging;
    hanging.hang = true;
    server.Add("/hang", hanging);
    StoreLibrary("Jazz", server.Url("/hang"), 0);
    Start();
    auto* list = Find<QListView>("lb");
    auto* play = Find<QToolButton>("BtnPlay");
    auto* connect = Find<TDisplayLabel>("LabelConnect");
    App->Window().activateWindow();
    const struct {
        const char* how;
        std::function<void()> cancel;
    } ways[] = {
        {"Escape on the station list", [&] { QTest::keyClick(list, Qt::Key_Escape); }},
        {"Escape on the window", [&] { QTest::keyClick(&App->Window(), Qt::Key_Escape); }},
        {"the play button", [&] { QTest::mouseClick(play, Qt::LeftButton); }},
    };
    int requests = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        DoubleClickStation(0);
        ++requests;
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests("/hang") == requests; }, 10000));
        ASSERT_EQ(connect->DisplayText(), QStringLiteral("Connecting"));
        ASSERT_TRUE(play->isVisible());
        EXPECT_EQ(play->accessibleName(), QStringLiteral("Stop"));
        list->setFocus();

        way.cancel();

        EXPECT_TRUE(connect->DisplayText().isEmpty());
        EXPECT_FALSE(Find<QWidget>("ConIndi")->isVisible());
        EXPECT_EQ(play->accessibleName(), QStringLiteral("Play"));
        EXPECT_EQ(Radio()->Session().State(), IStreamPlayer::EState::Stopped);
        EXPECT_EQ(Radio()->Session().Player()->State(), IStreamPlayer::EState::Stopped);
    }
    QTest::qWait(200);
    EXPECT_EQ(server.Requests("/hang"), requests) << "a cancelled start was opened again";
    EXPECT_FALSE(Radio()->IsPlaying());
}
