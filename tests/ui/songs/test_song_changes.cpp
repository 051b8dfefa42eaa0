// Deleting and clearing on the history and favourites screens.
#include "NamedChild.h"
#include "SongsFixture.h"
#include "core/store/StoreSongs.h"

#include <QFile>
#include <QListView>
#include <QTest>
#include <QToolButton>

namespace {
// Shares its month with the fixture's clock, which stands at the 15th, 12:00. At(15, 9) is
// therefore three hours ago.
QDateTime At(int day, int hour) {
    return QDateTime(QDate(2026, 6, day), QTime(hour, 0));
}
} // namespace

TEST_F(SongsFixture, ClearingTheHistoryAsksFirstAndKeepsTheFavourites) {
    AddHistory("One - Song", At(15, 9));
    AddHistory("Two - Song", At(15, 10));
    AddFavourite("Kept - Favourite", At(14, 9));
    ShowFrame(TSongListKind::History);

    Click(NamedChild<QToolButton>(*Frame, "BtnClear"));
    // Answering No comes first, while both rows are still there, to show that the question alone
    // changes nothing: no row goes, no change is reported and the frame is not cancelled.
    AnswerConfirm(false);
    EXPECT_EQ(Store::History::Recent(*FUser).size(), 2);
    EXPECT_EQ(ShownTitles().size(), 2);
    EXPECT_TRUE(Changes.isEmpty());
    EXPECT_EQ(Cancels, 0);

    Click(NamedChild<QToolButton>(*Frame, "BtnClear"));
    AnswerConfirm(true);
    // The clear finishes after the click returns, so the test waits for the cancel that follows
    // success. The change must have been reported by then, as it is checked without another wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cancels == 1; }, 10000));
    EXPECT_TRUE(Store::History::Recent(*FUser).isEmpty());
    EXPECT_EQ(Store::Favourites::Count(*FUser), 1);
    ASSERT_EQ(Changes.size(), 1);
    EXPECT_EQ(Changes.first().Kind, TSongListKind::History);
    // All tells a cleared list from a single deleted row, where it is false.
    EXPECT_TRUE(Changes.first().All);
}

TEST_F(SongsFixture, ClearingTheFavouritesReportsNoneLeft) {
    AddFavourite("One - Favourite", At(14, 9));
    AddFavourite("Two - Favourite", At(14, 10));
    AddHistory("Kept - Song", At(15, 9));
    ShowFrame(TSongListKind::Favourites);
    Click(NamedChild<QToolButton>(*Frame, "BtnClear"));
    AnswerConfirm(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cancels == 1; }, 10000));
    EXPECT_EQ(Store::Favourites::Count(*FUser), 0);
    // The history row has to survive, which shows that the clear touches just the table behind the
    // shown list.
    EXPECT_EQ(Store::History::Recent(*FUser).size(), 1);
    ASSERT_EQ(Changes.size(), 1);
    EXPECT_EQ(Changes.first().FavouritesLeft, 0);
}

TEST_F(SongsFixture, DeletingFavouritesByButtonAndKeyTakesTheirCovers) {
    const qint64 a = AddFavourite("A - Favourite", At(14, 9));
    const qint64 b = AddFavourite("B - Favourite", At(14, 10));
    const qint64 c = AddFavourite("C - Favourite", At(14, 11));
    // A gets no cover, so the last delete below runs for a favourite that has no file to remove.
    const QString coverB = SaveCover(b, Qt::blue);
    const QString coverC = SaveCover(c, Qt::green);
    ShowFrame(TSongListKind::Favourites);
    // Newest first: 11:00, 10:00 and 9:00 give C, B, A, so row 1 is B.
    ASSERT_EQ(ShownTitles(), QStringList({"C - Favourite", "B - Favourite", "A - Favourite"}));

    ClickRow(1);
    Click(NamedChild<QToolButton>(*Frame, "BtnDel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changes.size() == 1; }, 10000));
    EXPECT_EQ(ShownTitles(), QStringList({"C - Favourite", "A - Favourite"}));
    // Checked right after the change was reported, so the cover must be gone by the time listeners
    // hear of the delete.
    EXPECT_FALSE(QFile::exists(coverB));
    EXPECT_TRUE(QFile::exists(coverC));
    EXPECT_EQ(Changes.last().FavouritesLeft, 2);
    EXPECT_EQ(Changes.last().Title, "B - Favourite");

    Key(Qt::Key_Delete); // the first row is selected again
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changes.size() == 2; }, 10000));
    EXPECT_EQ(ShownTitles(), QStringList({"A - Favourite"}));
    EXPECT_FALSE(QFile::exists(coverC));

    // No row is clicked here: the selection has to move to A, the one row left, by itself.
    Click(NamedChild<QToolButton>(*Frame, "BtnDel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changes.size() == 3; }, 10000));
    EXPECT_EQ(Changes.last().FavouritesLeft, 0);
    EXPECT_EQ(Store::Favourites::Count(*FUser), 0);
    // With the last row gone there is nothing to act on, so the buttons must hide without a
    // reload.
    for (QToolButton* button :
         {NamedChild<QToolButton>(*Frame, "BtnSpotify"), NamedChild<QToolButton>(*Frame, "BtnYT"),
          NamedChild<QToolButton>(*Frame, "BtnDel"), NamedChild<QToolButton>(*Frame, "BtnClear")})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    Q_UNUSED(a);
}

TEST_F(SongsFixture, DeletingAHistoryRowLeavesTheOthers) {
    AddHistory("One - Song", At(15, 9));
    const qint64 two = AddHistory("Two - Song", At(15, 10));
    ShowFrame(TSongListKind::History);
    // Nothing is clicked first, because a freshly shown list has its first row selected. That is
    // the newest song, Two.
    Click(NamedChild<QToolButton>(*Frame, "BtnDel"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changes.size() == 1; }, 10000));
    EXPECT_EQ(Changes.first().Id, two);
    EXPECT_FALSE(Changes.first().All);
    EXPECT_EQ(ShownTitles(), QStringList({"One - Song"}));
    const auto stored = Store::History::Recent(*FUser);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().songTitle, "One - Song");
}

TEST_F(SongsFixture, ASongStoredWhileShownAppearsOnReload) {
    AddFavourite("First - Favourite", At(14, 9));
    ShowFrame(TSongListKind::Favourites);
    AddFavourite("Second - Favourite", At(14, 10));
    // Reload is not used here, since it would go through Init. The count is taken before the call
    // so that this read is the one waited for.
    const int before = Loads;
    // The cast is unchecked and holds only because ShowFrame was given Favourites.
    static_cast<TFrameRadioFavSongs*>(Frame)->LoadFavSongs();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Loads > before; }, 10000));
    EXPECT_EQ(ShownTitles(), QStringList({"Second - Favourite", "First - Favourite"}));
}

TEST_F(SongsFixture, ARefusedDeleteIsToldAndLosesNothing) {
    const qint64 id = AddFavourite("Kept - Favourite", At(14, 9));
    const QString cover = SaveCover(id, Qt::blue);
    ShowFrame(TSongListKind::Favourites);
    // The trigger stops deletes only, so the row and its cover stay in place and can be compared
    // afterwards.
    RefuseDeletes("FAV_SONGS");

    Click(NamedChild<QToolButton>(*Frame, "BtnDel"));
    // A refused delete reports no change, so waiting on Changes would run into the timeout. The
    // message is the sign that the answer has come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.isEmpty(); }, 10000));
    EXPECT_EQ(Messages.last(), "The song could not be deleted.");
    EXPECT_EQ(ShownTitles(), QStringList({"Kept - Favourite"}));
    EXPECT_TRUE(QFile::exists(cover));
    EXPECT_EQ(Store::Favourites::Count(*FUser), 1);
    EXPECT_TRUE(Changes.isEmpty());

    Click(NamedChild<QToolButton>(*Frame, "BtnClear"));
    AnswerConfirm(true);
    // The first message is still in the list, so the wait is for a second one. Testing for a
    // non-empty list would pass at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Messages.size() == 2; }, 10000));
    EXPECT_EQ(Messages.last(), "The list could not be cleared.");
    EXPECT_EQ(Store::Favourites::Count(*FUser), 1);
    EXPECT_TRUE(Changes.isEmpty());
}

// Store calls run and answer in the order they were made: by the time the delete asked for
// after two list reads has answered, both reads have answered too, and only the newer counted.
TEST_F(SongsFixture, OnlyTheNewestReadIsShown) {
    AddHistory("Old - Song", At(15, 9));
    AddHistory("New - Song", At(15, 10));
    ShowFrame(TSongListKind::History);
    const int before = Loads;
    // Called directly because Reload would wait for this read to finish, and the two reads would
    // then never overlap.
    Frame->Init();
    static_cast<TFrameRadioHistory*>(Frame)->LoadHistory();
    Key(Qt::Key_Delete); // the row still selected from the first showing
    ASSERT_TRUE(QTest::qWaitFor([&] { return Changes.size() == 1; }, 10000));
    // Two reads were asked for but one counts: the older answer is dropped without a ListLoaded.
    EXPECT_EQ(Loads, before + 1);
    EXPECT_EQ(ShownTitles(), QStringList({"Old - Song"}));
}
