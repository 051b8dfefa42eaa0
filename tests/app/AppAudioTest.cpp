// Volume and recording as a listener reaches them in the assembled application: the slider and
// the record button of the player area, the session behind them and app.ini.
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "NamedChild.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "ui/SleepTimer.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"
#include "ui/widgets/TDisplayLabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using fakes::FakeStreamHost;
using fakes::TitledStation;

// Each test here stores a station of the local stream host before Start(), plays it, and then
// works the controls of the window, comparing what the screen shows with the state of the session
// behind it. `Messages` gathers what the application tells the listener, so an empty list means
// nothing was reported.
class AppAudio : public AppFixture {
protected:
    // Reads the file anew at each call, so it can be polled; a file that cannot be opened gives
    // empty bytes, which a poll takes as not written yet.
    QByteArray AppIni() const {
        QFile file(App->AppSettings().DM()->LocalIniFilename);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeStreamHost Server;
};

TEST_F(AppAudio, VolumeSliderSetsTheSessionAndSurvivesARestart) {
    Server.Add("/live", TitledStation("Quiet Artist - Quiet Song", 64000));
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    PlayFirstStation("Quiet Artist - Quiet Song");
    auto* slider = Find<QSlider>("SliderVolume");
    ASSERT_TRUE(slider && slider->isVisible());
    EXPECT_EQ(slider->value(), 100);
    slider->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->hasFocus(); }, 2000));
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(slider, Qt::Key_PageDown); // ten percent a page
    // Five pages of ten from 100 leave 50.
    EXPECT_EQ(slider->value(), 50);
    // Wheel notches over the player area: up, up, down.
    auto* song = Find<QWidget>("LayoutControl");
    // A delta of 120 is one wheel notch. The events go to the panel, not to the slider, so the
    // panel has to pass them on to the volume.
    for (const int notch : {120, 120, -120}) {
        const QPointF at(song->width() / 2.0, song->height() / 2.0);
        QWheelEvent wheel(at, song->mapToGlobal(at), {}, {0, notch}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(song, &wheel);
    }
    // Two notches up and one down leave one up, worth five percent: 50 + 5 = 55.
    EXPECT_EQ(slider->value(), 55);
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(slider, Qt::Key_Left); // one percent a step
    EXPECT_EQ(slider->value(), 50);
    EXPECT_DOUBLE_EQ(App->Session().Volume(), 0.5);
    // The file may be written some time after the slider moves, so it is polled. Waiting before
    // the restart shows that the value was saved while the application ran.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppIni().contains("Volume=50"); }, 5000))
        << AppIni().constData();
    Radio()->StopPlay();

    // The new application has only the stored value to go by; session and slider must both start
    // from it.
    App.reset();
    Start();
    EXPECT_DOUBLE_EQ(App->Session().Volume(), 0.5);
    EXPECT_EQ(Find<QSlider>("SliderVolume")->value(), 50);
}

TEST_F(AppAudio, RecordButtonRecordsThePlayingStationUntilPressedAgain) {
    Server.Add("/live", TitledStation("Rec Artist - Rec Song", 16000));
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    const QString folder = Home.filePath(QStringLiteral("Recorded"));
    // The test only names the folder and does not create it; that is left to the recording.
    App->AppSettings().Update([&](TAppCfg& a, TUserCfg&) { a.RecordFolder = folder; });
    PlayFirstStation("Rec Artist - Rec Song");
    auto* record = Find<QToolButton>("BtnRecord");
    ASSERT_TRUE(record && record->isVisible());
    const QString shownFolder = QDir::toNativeSeparators(folder);
    EXPECT_TRUE(record->toolTip().contains(shownFolder)) << record->toolTip().toStdString();
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_TRUE(record->isChecked());
    EXPECT_TRUE(App->Session().Recording());
    EXPECT_TRUE(Messages.isEmpty());
    auto* mark = Find<QLabel>("LabelRec");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->toolTip(), QStringLiteral("Recording into ") + shownFolder);
    // The last digit is left open, so any time from 0:00 to 0:09 passes on a slow machine.
    EXPECT_TRUE(mark->text().startsWith(QStringLiteral("REC 0:0"))) << mark->text().toStdString();
    // The song was already playing when the button was pressed, so its file is marked as partial.
    const QString file =
        QDir(folder).filePath(QStringLiteral("Rec Artist - Rec Song (partial).mp3"));
    // A missing file has size 0, so this one wait covers both its creation and its growth.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 4000; }, 10000))
        << QDir(folder).entryList().join(u',').toStdString();
    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_FALSE(record->isChecked());
    EXPECT_FALSE(App->Session().Recording());
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    Radio()->StopPlay();
}

TEST_F(AppAudio, RecordingIntoAFolderThatCannotBeMadeSaysSoAndPlayingGoesOn) {
    Server.Add("/live", TitledStation("Rec Artist - Rec Song", 16000));
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    // A plain file takes the name of the parent folder, so "taken/Recorded" cannot be created
    // beneath it.
    QFile blocker(Home.filePath(QStringLiteral("taken")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Start();
    App->AppSettings().Update([&](TAppCfg& a, TUserCfg&) {
        a.RecordFolder = Home.filePath(QStringLiteral("taken/Recorded"));
    });
    PlayFirstStation("Rec Artist - Rec Song");
    auto* record = Find<QToolButton>("BtnRecord");
    QTest::mouseClick(record, Qt::LeftButton);
    // The click checked the button; the failed start has to set it back, or it would show a
    // recording that does not run.
    EXPECT_FALSE(record->isChecked());
    // Exactly one message, asserted because first() below needs a list that is not empty.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("Recording not started: the folder")))
        << Messages.first().toStdString();
    EXPECT_EQ(App->Session().State(), IStreamPlayer::EState::Playing);
    Radio()->StopPlay();
}

// The sleep timer commands the radio session: when it runs out the stream stops, and the radio
// screen, which did not ask for it, shows the stopped panel.
TEST_F(AppAudio, TheSleepTimerStopsTheSessionAndTheScreenFollows) {
    Server.Add("/live", TitledStation("Night Artist - Night Song", 16000));
    StoreLibrary("Jazz", Server.Url("/live"), 0);
    Start();
    // The station has to play first, or the stopped state checked at the end would hold from the
    // start.
    PlayFirstStation("Night Artist - Night Song");
    TfrmMain& window = App->Window();
    QTest::mouseClick(NamedChild<QToolButton>(window, "BtnTimer"), Qt::LeftButton);
    QInputDialog* box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Hidden boxes of the same name are passed over; only the one on the screen can be
            // answered.
            for (auto* d : window.findChildren<QInputDialog*>(QStringLiteral("SleepInput")))
                if (d->isVisible())
                    box = d;
            return box != nullptr;
        },
        5000));
    box->setTextValue(QStringLiteral("1"));
    box->accept();
    ASSERT_TRUE(window.Sleep().IsRunning());

    // Calls the timer's handler directly instead of waiting; with one minute set, a single call
    // runs it out.
    window.Sleep().SleepTimerTimer(); // the minute is up

    // No wait from here on: session, player and radio screen must all have changed by the time the
    // handler returns.
    EXPECT_EQ(App->Session().State(), IStreamPlayer::EState::Stopped);
    EXPECT_EQ(App->Session().Player()->State(), IStreamPlayer::EState::Stopped);
    EXPECT_FALSE(Radio()->IsPlaying());
    EXPECT_TRUE(Find<QWidget>("RectConnect")->isVisible());
    EXPECT_FALSE(Find<QWidget>("RectPlay")->isVisible());
}

} // namespace
