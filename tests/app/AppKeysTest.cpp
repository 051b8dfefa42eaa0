// Keys as the listener presses them, on the control that has the focus.
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>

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
    QListWidget* cats = Radio()->lbCat;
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

TEST_F(AppFixture, PlayPauseKeyInTheSearchEditStopsPlayback) {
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
    EXPECT_FALSE(Radio()->IsPlaying());
}
