// The alarm as the application assembles it: set on its screen from the side menu, kept in
// app.ini across a restart, ringing the library's station through the one radio session at the
// time the application's clock tells.
#include "AppFixture.h"
#include "FakeStreamHost.h"
#include "NamedChild.h"
#include "core/alarm/TAlarmClock.h"
#include "core/config/IniFile.h"
#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"
#include "ui/frames/side/TFrameAlarm.h"
#include "ui/frames/side/TFrameSlide.h"
#include "ui/widgets/TTimeField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Runs the alarm through one full life on a clock the test sets by hand. The fixture serves a tone
// from a local stream host, stores it as the library's station and gives the application `Clock`
// as its time, so moving `Clock` stands in for waiting. The test sets the alarm with mouse and
// keys, checks the file, builds the application anew, then lets the alarm ring, snooze, ring again
// and stop. The route, the library and `Now` are set before Start().
constexpr int kWaitMs = 20000;

class AppAlarm : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        fakes::FakeStreamHost::Route live;
        live.body = fakes::TestToneMp3();
        live.bytesPerSecond = 32000;
        Server.Add("/live", live);
        StoreLibrary("Morning", Server.Url("/live"), 0);
        // The lambda reads `Clock` afresh at each call, so a later assignment in the test reaches
        // the running application.
        Now = [this] { return Clock; };
    }
    // Leaves the side menu open and finds the entry by its first word, because the rest of its
    // text changes with the alarm, as in "Alarm: Mon 07:15". Null when the menu or the entry is
    // not found.
    QListWidgetItem* AlarmEntry() {
        OpenSideMenu();
        auto* slide = Find<TFrameSlide>("FrameSlide");
        for (int i = 0; slide && i < NamedChild<QListWidget>(*slide, "lbslide")->count(); ++i)
            if (NamedChild<QListWidget>(*slide, "lbslide")
                    ->item(i)
                    ->text()
                    .startsWith(QStringLiteral("Alarm")))
                return NamedChild<QListWidget>(*slide, "lbslide")->item(i);
        return nullptr;
    }
    // Null on every failure, so one check in the caller covers the menu, the entry and the wait
    // for the screen.
    TFrameAlarm* OpenAlarmScreen() {
        QListWidgetItem* entry = AlarmEntry();
        if (!entry)
            return nullptr;
        auto* slide = Find<TFrameSlide>("FrameSlide");
        QTest::mouseClick(
            NamedChild<QListWidget>(*slide, "lbslide")->viewport(), Qt::LeftButton, {},
            NamedChild<QListWidget>(*slide, "lbslide")->visualItemRect(entry).center());
        auto* alarm = Find<TFrameAlarm>("FrameAlarm");
        return alarm && QTest::qWaitFor([&] { return alarm->isVisible(); }, kWaitMs) ? alarm
                                                                                     : nullptr;
    }
    // Clicks near the left edge: a check box stretched by its layout takes clicks only on its mark
    // and label, so its middle could miss.
    static void Click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    fakes::FakeStreamHost Server;
    QDateTime Clock{QDate(2026, 1, 5), QTime(6, 0)}; // a Monday
};

} // namespace

TEST_F(AppAlarm, SetOnItsScreenKeptAcrossARestartAndRingingTheStationWithSnooze) {
    Start();
    TFrameAlarm* alarm = OpenAlarmScreen();
    ASSERT_TRUE(alarm);
    EXPECT_FALSE(NamedChild<QPushButton>(*alarm, "BtnSnooze")->isVisible());
    NamedChild<QTimeEdit>(*alarm, "EditAlarmTime")->setFocus();
    // With the old text selected, the typed time replaces hour and minute together.
    QTest::keyClick(NamedChild<QTimeEdit>(*alarm, "EditAlarmTime"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(NamedChild<QTimeEdit>(*alarm, "EditAlarmTime"), QStringLiteral("07:15"));
    ASSERT_EQ(NamedChild<QTimeEdit>(*alarm, "EditAlarmTime")->time(), QTime(7, 15));
    Click(alarm->BtnDays[0]); // Monday
    Click(alarm->BtnDays[2]); // Wednesday
    NamedChild<QComboBox>(*alarm, "ComboAlarmStation")->setFocus();
    QTest::keyClick(NamedChild<QComboBox>(*alarm, "ComboAlarmStation"), Qt::Key_Down);
    ASSERT_EQ(NamedChild<QComboBox>(*alarm, "ComboAlarmStation")->currentText(),
              QStringLiteral("Loopback FM"));
    Click(NamedChild<QCheckBox>(*alarm, "CheckAlarmOn"));
    EXPECT_EQ(NamedChild<QLabel>(*alarm, "LabelNextAlarm")->text(),
              QStringLiteral("Alarm: Mon 07:15"));

    TIniFile ini;
    // Read from the disk while the application still runs, so the values were saved without a
    // shutdown.
    ASSERT_TRUE(ini.Load(App->DM()->LocalIniFilename));
    EXPECT_EQ(ini.ReadString("Alarm", "Time", {}), QStringLiteral("07:15"));
    // Day i is bit i: Monday gives 1, Wednesday 1 << 2 = 4, together 5.
    EXPECT_EQ(ini.ReadInteger("Alarm", "Days", 0), 1 | 4);
    EXPECT_EQ(ini.ReadString("Alarm", "StationUUID", {}), QString::fromLatin1(cStationUuid));
    EXPECT_TRUE(ini.ReadBool("Alarm", "Enabled", false));

    // The first application is gone before the second starts, so what the second knows of the
    // alarm comes from storage. `alarm` dangles from here until it is looked up again.
    App.reset();
    Start();
    QListWidgetItem* entry = AlarmEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), QStringLiteral("Alarm: Mon 07:15"));
    App->Window().HideSlide();

    // The exact minute set above; the waits below run the event loop in which the application
    // notices it.
    Clock = QDateTime(QDate(2026, 1, 5), QTime(7, 15));
    ASSERT_TRUE(QTest::qWaitFor([&] { return App->Alarm().Ringing(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return App->Session().State() == IStreamPlayer::EState::Playing; }, kWaitMs));
    EXPECT_EQ(App->Session().Station().UUID, QString::fromLatin1(cStationUuid));

    alarm = Find<TFrameAlarm>("FrameAlarm");
    ASSERT_TRUE(alarm && QTest::qWaitFor([&] { return alarm->isVisible(); }, kWaitMs))
        << "the ringing alarm shows its screen";
    ASSERT_TRUE(NamedChild<QPushButton>(*alarm, "BtnSnooze")->isVisible());
    QTest::mouseClick(NamedChild<QPushButton>(*alarm, "BtnSnooze"), Qt::LeftButton);
    EXPECT_FALSE(App->Alarm().Ringing());
    EXPECT_EQ(App->Session().State(), IStreamPlayer::EState::Stopped);
    // Ten minutes after the ringing at 07:15, hence the same ten minutes added to `Clock` next.
    EXPECT_EQ(NamedChild<QLabel>(*alarm, "LabelNextAlarm")->text(),
              QStringLiteral("Alarm: snoozed until 07:25"));
    Clock = Clock.addSecs(10 * 60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return App->Alarm().Ringing(); }, kWaitMs));
    ASSERT_TRUE(NamedChild<QPushButton>(*alarm, "BtnStopAlarm")->isVisible());
    QTest::mouseClick(NamedChild<QPushButton>(*alarm, "BtnStopAlarm"), Qt::LeftButton);
    EXPECT_FALSE(App->Alarm().Ringing());
    // Monday's 07:15 has passed, so the next marked day is Wednesday.
    EXPECT_EQ(NamedChild<QLabel>(*alarm, "LabelNextAlarm")->text(),
              QStringLiteral("Alarm: Wed 07:15"));
}
