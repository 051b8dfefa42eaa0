// What the history and favourites screens list, and what their row buttons ask for.
#include "NamedChild.h"
#include "SongsFixture.h"
#include "ui/frames/songs/TSongListModel.h"
#include "ui/widgets/TCoverView.h"

#include <QListView>
#include <QTest>
#include <QToolButton>

namespace {
// Dates are fixed in the month of the fixture's clock, so results do not depend on the day the
// tests run.
QDateTime At(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 6, day), QTime(hour, minute));
}
} // namespace

// Songs 0 to 249 are ten seconds apart from 8:00, so the last is at 8:41:30, still before the
// clock's noon. The newest 199 are 249 down to 51, and song 50 is the first to fall out.
TEST_F(SongsFixture, HistoryShowsTheNewest199SongsOfToday) {
    for (int i = 0; i < 250; ++i)
        AddHistory(QString("Artist - Song %1").arg(i), At(15, 8).addSecs(i * 10));
    ShowFrame(TSongListKind::History);
    const QStringList titles = ShownTitles();
    ASSERT_EQ(titles.size(), 199);
    EXPECT_EQ(titles.first(), "Artist - Song 249");
    EXPECT_EQ(titles.last(), "Artist - Song 51");
    EXPECT_EQ(Frame->SelectedRow(), 0);
}

// "Now" is 2026-06-15 12:00: the day before yesterday counts from its first minute on.
TEST_F(SongsFixture, HistoryReachesBackToTheDayBeforeYesterday) {
    // Half an hour before the 13th begins, so just outside. The next row, half an hour into the
    // 13th, is 59.5 hours old and still listed: the limit follows calendar days, not 48 hours.
    AddHistory("Three Days - Ago", At(12, 23, 30));
    AddHistory("Day Before - Yesterday", At(13, 0, 30));
    AddHistory("This - Morning", At(15, 9));
    ShowFrame(TSongListKind::History);
    EXPECT_EQ(ShownTitles(), QStringList({"This - Morning", "Day Before - Yesterday"}));
}

TEST_F(SongsFixture, EmptyHistoryHidesTheRowButtons) {
    ShowFrame(TSongListKind::History);
    EXPECT_EQ(Frame->Model()->rowCount(), 0);
    // isVisible is also false when a parent is hidden. ShowFrame has shown the frame and its host,
    // so a false here comes from the button itself.
    for (QToolButton* b :
         {NamedChild<QToolButton>(*Frame, "BtnSpotify"), NamedChild<QToolButton>(*Frame, "BtnYT"),
          NamedChild<QToolButton>(*Frame, "BtnShare"),
          NamedChild<QToolButton>(*Frame, "BtnDiscogs"), NamedChild<QToolButton>(*Frame, "BtnDel"),
          NamedChild<QToolButton>(*Frame, "BtnClear")})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
}

TEST_F(SongsFixture, FavouritesListNewestFirstWithTheirCovers) {
    const qint64 old = AddFavourite("Old && Gold - Song", At(1, 10));
    const qint64 fresh = AddFavourite("Fresh - Song", At(14, 10));
    SaveCover(fresh, Qt::red);
    ShowFrame(TSongListKind::Favourites);
    // The title is stored with a doubled ampersand and must be listed with a single one.
    ASSERT_EQ(ShownTitles(), QStringList({"Fresh - Song", "Old & Gold - Song"}));
    const QImage freshCover =
        Frame->Model()->index(0).data(TSongListModel::CoverRole).value<QImage>();
    // SaveCover fills the whole picture with one colour and PNG is lossless, so one pixel inside
    // it can be compared exactly.
    EXPECT_EQ(freshCover.pixelColor(10, 10), QColor(Qt::red));
    // A cover that aged out of the cache shows the default picture.
    EXPECT_EQ(Frame->Model()->index(1).data(TSongListModel::CoverRole).value<QImage>(),
              TCoverView::DefaultCover());
    // The row must carry the id of its own song, since a delete or a cover lookup by a wrong id
    // would hit another favourite.
    EXPECT_EQ(Frame->Model()->Item(1).Id, old);
    for (QToolButton* b :
         {NamedChild<QToolButton>(*Frame, "BtnSpotify"), NamedChild<QToolButton>(*Frame, "BtnYT"),
          NamedChild<QToolButton>(*Frame, "BtnDel"), NamedChild<QToolButton>(*Frame, "BtnClear")})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
}

TEST_F(SongsFixture, RowButtonsActOnTheSelectedSong) {
    AddHistory("Older - Tune", At(15, 9), "Jazz && Blues");
    AddHistory("Newer - Tune", At(15, 10));
    ShowFrame(TSongListKind::History);
    // Row 1 is the older song. Row 0 is selected from the start, so a button that ignored the
    // click would report the newer one and fail below.
    ClickRow(1);
    Click(NamedChild<QToolButton>(*Frame, "BtnSpotify"));
    Click(NamedChild<QToolButton>(*Frame, "BtnYT"));
    Click(NamedChild<QToolButton>(*Frame, "BtnDiscogs"));
    Click(NamedChild<QToolButton>(*Frame, "BtnShare"));
    EXPECT_EQ(Spotify, QStringList({"Older - Tune"}));
    EXPECT_EQ(Youtube, QStringList({"Older - Tune"}));
    EXPECT_EQ(Discogs, QStringList({"Older - Tune"}));
    ASSERT_EQ(Shared.size(), 1);
    EXPECT_EQ(Shared.first().Title, "Older - Tune");
    // The station reaches Share as it was stored, with the doubled ampersand, unlike a title shown
    // in the list.
    EXPECT_EQ(Shared.first().Station, "Jazz && Blues");
    // The year is the one AddHistory writes for each row.
    EXPECT_EQ(Shared.first().Year, "1999");
}

TEST_F(SongsFixture, DoubleClickAndReturnSearchSpotify) {
    AddHistory("Older - Tune", At(15, 9));
    AddHistory("Newer - Tune", At(15, 10));
    ShowFrame(TSongListKind::History);
    const QRect second = OnlyChild<QListView>(*Frame)->visualRect(Frame->Model()->index(1));
    // The single click selects the second row and must launch nothing. Two entries at the end, one
    // for the double click and one for Return, prove that.
    QTest::mouseClick(OnlyChild<QListView>(*Frame)->viewport(), Qt::LeftButton, {},
                      second.center());
    QTest::mouseDClick(OnlyChild<QListView>(*Frame)->viewport(), Qt::LeftButton, {},
                       second.center());
    // Moves from the second row to the first, so Return has to act on the current row and not on
    // the one last clicked.
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_EQ(Spotify, QStringList({"Older - Tune", "Newer - Tune"}));
}

TEST_F(SongsFixture, EndKeyBringsTheLastFavouriteIntoView) {
    // Favourites are one minute apart, so number 29 is the newest, at row 0, and number 0 ends up
    // at row 29.
    for (int i = 0; i < 30; ++i)
        AddFavourite(QString("Artist - Favourite %1").arg(i), At(14, 0).addSecs(i * 60));
    ShowFrame(TSongListKind::Favourites);
    ASSERT_EQ(Frame->Model()->rowCount(), 30);
    const QModelIndex last = Frame->Model()->index(29);
    // Makes sure the last row starts out of view. If all rows fitted, the check after End would
    // pass without any scrolling.
    ASSERT_FALSE(OnlyChild<QListView>(*Frame)->viewport()->rect().contains(
        OnlyChild<QListView>(*Frame)->visualRect(last)));
    Key(Qt::Key_End);
    EXPECT_TRUE(OnlyChild<QListView>(*Frame)->viewport()->rect().contains(
        OnlyChild<QListView>(*Frame)->visualRect(last)));
    EXPECT_EQ(Frame->SelectedRow(), 29);
    EXPECT_EQ(ShownTitles().at(29), "Artist - Favourite 0");
}
