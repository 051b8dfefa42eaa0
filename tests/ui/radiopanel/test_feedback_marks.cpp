// The play panel tells the listener what is going on: the heart says whether the song on screen
// is a favourite, and a recording shows its running time and where its files go.
#include "RadioFixture.h"
#include "ui/frames/radio/TRadioRecordingView.h"

#include <QDir>
#include <QTest>

namespace {

// Adds to the radio fixture what both marks need: a way to send a title and wait for its effects,
// a check of the heart, and a clock value the tests set by hand.
class FeedbackMarks : public RadioFixture {
protected:
    // Sends the title as UTF-8 bytes through the fake player, then waits for the lookups it
    // started, so the heart is read only after the panel has settled.
    void Title(const QString& text) {
        Player().Title(text.toUtf8());
        SettleLookups();
    }
    QToolButton* Heart() const { return Find<QToolButton>("BtnFav"); }
    // The heart's three faces agree: icon, tool tip and accessible name.
    void ExpectHeart(bool favourite, const char* when) const {
        const QString name =
            favourite ? QStringLiteral("In your favourites") : QStringLiteral("Add to favourites");
        EXPECT_EQ(Heart()->toolTip(), name) << when;
        EXPECT_EQ(Heart()->accessibleName(), name) << when;
        const QImage shown = Heart()->icon().pixmap(24, 24).toImage();
        // A filled heart is opaque at its centre, while an outlined one lets the background
        // through, so alpha above 128 at this pixel means "favourite".
        const QColor middle = shown.pixelColor(12, 12); // inside the heart, off its outline
        EXPECT_EQ(middle.alpha() > 128, favourite) << when;
    }

    QLabel* RecMark() const { return Find<QLabel>("LabelRec"); }
    // The recording view reads this through a lambda that captures the fixture, so a new value
    // counts from the view's next reading of the clock.
    qint64 ClockMs = 0;
};

TEST_F(FeedbackMarks, HeartShowsWhetherTheSongOnScreenIsAFavourite) {
    // The row carries only a title, so the heart has to be found by the title alone, without
    // station or year.
    Store.Favourites.push_back({.SongTitle = QStringLiteral("Loved Artist - Loved Song")});
    StartAndPlay();
    ExpectHeart(false, "before any title");
    Title(QStringLiteral("Loved Artist - Loved Song"));
    ExpectHeart(true, "a stored favourite");
    Title(QStringLiteral("New Artist - New Song"));
    ExpectHeart(false, "a new song");

    QTest::mouseClick(Heart(), Qt::LeftButton);
    SettleLookups();
    ExpectHeart(true, "after the click");
    ASSERT_EQ(Store.Favourites.size(), 2u);
    EXPECT_EQ(Store.Favourites.back().SongTitle, QStringLiteral("New Artist - New Song"));

    Title(QStringLiteral("Radio One News at nine"));
    ExpectHeart(false, "a title that is no song");
}

TEST_F(FeedbackMarks, RecordingShowsRecWithItsRunningTimeUntilItStops) {
    const QString folder = CoverCache.filePath(QStringLiteral("Recorded"));
    Session.SetRecordFolder(folder);
    // The clock is replaced before recording begins, because the running time is measured from the
    // reading taken at the start.
    Frame->RecordingView()->SetClock([this] { return ClockMs; });
    StartAndPlay();
    auto* record = Find<QToolButton>("BtnRecord");
    const QString shownFolder = QDir::toNativeSeparators(folder);
    EXPECT_TRUE(record->toolTip().contains(shownFolder)) << record->toolTip().toStdString();
    EXPECT_FALSE(RecMark()->isVisible());
    QTimer& tick = Frame->RecordingView()->RecTimer();
    EXPECT_FALSE(tick.isActive());

    // Starting at 5000 and not at zero tells elapsed time from the raw clock: at 6000 the mark
    // must read 0:01, not 0:06.
    ClockMs = 5000;
    QTest::mouseClick(record, Qt::LeftButton);
    ASSERT_TRUE(Session.Recording());
    EXPECT_EQ(Player().RecordingInto, folder);
    EXPECT_TRUE(RecMark()->isVisible());
    EXPECT_EQ(RecMark()->text(), QStringLiteral("REC 0:00"));
    EXPECT_TRUE(tick.isActive());
    EXPECT_EQ(tick.interval(), 1000);
    EXPECT_TRUE(record->toolTip().contains(shownFolder)) << record->toolTip().toStdString();
    EXPECT_EQ(RecMark()->toolTip(), QStringLiteral("Recording into ") + shownFolder);
    EXPECT_TRUE(Messages.isEmpty()) << "the mark names the folder; no box stands in the way";

    // Part seconds are cut off, not rounded: 64999 - 5000 = 59999 ms is still 0:59, and one
    // millisecond more gives 1:00. The last row is 754 s = 12 * 60 + 34, hence 12:34.
    for (const auto& [ms, text] :
         std::vector<std::pair<qint64, const char*>>{{6000, "REC 0:01"},
                                                     {64999, "REC 0:59"},
                                                     {65000, "REC 1:00"},
                                                     {5000 + 754000, "REC 12:34"}}) {
        ClockMs = ms;
        // The tick is called by hand, so no real second has to pass. The text comes from the clock
        // and not from a count of ticks: one tick takes it from 0:01 to 0:59.
        Frame->RecordingView()->RecTimerTimer();
        EXPECT_EQ(RecMark()->text(), QString::fromLatin1(text)) << ms;
    }

    QTest::mouseClick(record, Qt::LeftButton);
    EXPECT_FALSE(Session.Recording());
    EXPECT_FALSE(RecMark()->isVisible());
    EXPECT_FALSE(tick.isActive());
}

TEST_F(FeedbackMarks, StoppingThePlayEndsTheRecordingMark) {
    StartAndPlay();
    // Recording is switched on at the session and not by the button, so the mark has to follow the
    // session's state whoever changed it.
    ASSERT_TRUE(Session.SetRecording(true));
    EXPECT_TRUE(RecMark()->isVisible());
    EXPECT_TRUE(Frame->RecordingView()->RecTimer().isActive());
    Frame->StopPlay();
    Deliver();
    EXPECT_FALSE(Session.Recording());
    EXPECT_FALSE(RecMark()->isVisible());
    EXPECT_FALSE(Frame->RecordingView()->RecTimer().isActive());
    // Without a folder set the files go to the default one, and the tip says which.
    EXPECT_TRUE(Find<QToolButton>("BtnRecord")
                    ->toolTip()
                    .contains(QDir::toNativeSeparators(Session.RecordingFolder())));
    EXPECT_FALSE(Session.RecordingFolder().isEmpty());
}

} // namespace
