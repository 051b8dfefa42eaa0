/*
 * These tests change a small library through its dialogs, menus, keys and buttons, then compare
 * three views of the result: the titles shown, the names and positions stored, and the uploads
 * recorded. The fixture writes two categories before it loads them, so a test begins with the
 * first one on screen. An action that asks something leaves a dialog open, and the test answers it
 * in a separate call right afterwards. Stored order is read per category, which is how a station
 * moved to another category can be followed.
 */
#include "LibraryFixture.h"
#include "core/library/TStationListModel.h"
#include "ui/frames/radio/library/TCategoryBar.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QToolButton>

// Rock sorts before Jazz by position (10 against 20), so LoadCats shows Rock and the row numbers
// in the tests refer to A, B, C.
class LibraryEdit : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        Rock = AddCat(QStringLiteral("Rock"), 10);
        Jazz = AddCat(QStringLiteral("Jazz"), 20);
        // 5, 7 and 9 are not multiples of ten, so a test can tell untouched positions from a
        // renumbering to 10, 20, 30.
        AddStation(Rock, QStringLiteral("A"), 5);
        AddStation(Rock, QStringLiteral("B"), 7);
        AddStation(Rock, QStringLiteral("C"), 9);
        AddStation(Jazz, QStringLiteral("J"), 10);
        // Loading comes last because the rows above go straight into the store; the screen learns
        // of them only here.
        Lib->LoadCats();
    }
    void Select(int row) { Ui().lb->setCurrentIndex(Lib->Model()->index(row)); }
    qint64 Rock = 0, Jazz = 0;
};

TEST_F(LibraryEdit, AddStationGoesFirstWithSchemeAndSurvivesRestart) {
    struct Case {
        QString typed, stored;
    };
    const Case cases[] = {
        {QStringLiteral("radio.test/live"), QStringLiteral("https://radio.test/live")},
        {QStringLiteral("http://radio.test/a"), QStringLiteral("http://radio.test/a")},
        {QStringLiteral("https://radio.test/b"), QStringLiteral("https://radio.test/b")},
        {QStringLiteral("HTTP://radio.test/c"), QStringLiteral("http://radio.test/c")},
        {QStringLiteral(" HttpS://radio.test/D"), QStringLiteral("https://radio.test/D")},
        {QStringLiteral("httpradio.test/e"), QStringLiteral("https://httpradio.test/e")},
    };
    // The cases share one library, so the station added by one case is an old row for the next.
    // After the first, the positions are 1, 10, 20, 30; the second add moves the earlier 1 to 10
    // and takes 1 itself.
    for (const Case& c : cases) {
        Lib->BtnAddClick();
        // The address is asked first and the name second; the answers must come in that order.
        AnswerText(c.typed);
        AnswerText(QStringLiteral("New & 'One'"));
        EXPECT_EQ(ShownTitles().first(), QStringLiteral("New & 'One'"));
        EXPECT_EQ(Lib->Model()->Item(0).URLStream, c.stored);
        EXPECT_EQ(Lib->SelectedRow(), 0);
        const QList<qint64> pos = StoredPositions(Rock);
        EXPECT_EQ(pos.first(), 1);
        EXPECT_EQ(pos.mid(1).first(), 10); // the rows shown before were renumbered
    }
    // The titles are taken before the store is opened again, since the comparison below needs what
    // was on screen until then.
    const QStringList before = ShownTitles();
    EXPECT_EQ(Lib->Model()->Item(0).UUID.size(), 36);
    OpenUser();
    MakeLibrary();
    Lib->LoadCats();
    EXPECT_EQ(ShownTitles(), before);
}

TEST_F(LibraryEdit, CancelledAddStoresNothing) {
    // The add can be given up at either of its two questions. A valid address followed by a
    // cancelled name must leave the store as untouched as a cancelled address.
    for (const bool cancelAtName : {false, true}) {
        Lib->BtnAddClick();
        if (cancelAtName) {
            AnswerText(QStringLiteral("radio.test/x"));
            AnswerText(QString(), false);
        } else {
            AnswerText(QString(), false);
        }
        EXPECT_FALSE(DialogOpen());
        EXPECT_EQ(StoredNames(Rock), (QStringList{"A", "B", "C"}));
    }
}

TEST_F(LibraryEdit, MovesUpAndDown) {
    // Up on the first row: nothing changes and nothing is stored.
    Select(0);
    Lib->MoveStation(VyrUtil::maUp);
    EXPECT_EQ(ShownTitles(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(StoredPositions(Rock), (QList<qint64>{5, 7, 9}));
    // Down on the last row: the order stays and is stored again.
    Select(2);
    Lib->MoveStation(VyrUtil::maDown);
    EXPECT_EQ(ShownTitles(), (QList<QString>{"A", "B", "C"}));
    EXPECT_EQ(StoredPositions(Rock), (QList<qint64>{10, 20, 30}));
    // Ctrl+Up in the middle: exchanged, stored, the moved row keeps the selection.
    Select(1);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ShownTitles(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(StoredNames(Rock), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(Lib->SelectedRow(), 0);
    // The menu acts on the selected row, which is B at row 0 after the key press, so moving it
    // down restores A, B, C.
    Ui().MenuDown()->trigger();
    EXPECT_EQ(StoredNames(Rock), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(StationUploads.isEmpty()); // not logged in: nothing goes to the account
    // The login state is switched between two moves of the same kind, so the one upload recorded
    // comes from the second move. It carries the id of the category whose order changed.
    LoggedIn = true;
    Ui().BtnUp->click();
    EXPECT_EQ(StationUploads, QStringList{QString::number(Rock)});
}

TEST_F(LibraryEdit, MoveToPutsStationFirstInTargetAndHidesIt) {
    Select(1);
    // The popup call fills the move menu, so it must run before the entries are read. The category
    // on screen is left out, which leaves Jazz as the one target.
    Lib->PopupMenuStationsPopup();
    const QList<QAction*> entries = Ui().MenuMove()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Jazz"));
    EXPECT_TRUE(Ui().BtnDel->isVisible());
    entries[0]->trigger();
    EXPECT_EQ(ShownTitles(), (QStringList{"A", "C"}));
    EXPECT_EQ(StoredNames(Rock), (QStringList{"A", "C"}));
    // A later renumbering of this list leaves the moved station first in its new home.
    Lib->MoveStation(VyrUtil::maDown);
    // J is stored at 10, so B has to get a smaller position to come first. The move just above
    // rewrites Rock's order and must not touch B any more.
    EXPECT_EQ(StoredNames(Jazz), (QStringList{"B", "J"}));
    Ui().lbCat->setCurrentRow(1);
    EXPECT_EQ(ShownTitles(), (QStringList{"B", "J"}));
}

TEST_F(LibraryEdit, PopupWithoutSelectionDisablesEntries) {
    // Clearing the selection model also drops the current index, so the popup finds no row to act
    // on.
    Ui().lb->selectionModel()->clear();
    Lib->PopupMenuStationsPopup();
    for (QAction* a :
         {Ui().MenuUp(), Ui().MenuDown(), Ui().MenuDel(), Ui().MenuMove()->menuAction()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(LibraryEdit, DeleteStationAfterConfirmation) {
    // Row 1 is B. It is deleted on the second attempt only, because the first question is answered
    // with no.
    Select(1);
    Key(Qt::Key_Delete);
    AnswerConfirm(false);
    EXPECT_EQ(StoredNames(Rock).size(), 3);
    Key(Qt::Key_Delete);
    AnswerConfirm(true);
    EXPECT_EQ(StoredNames(Rock), (QStringList{"A", "C"}));
    EXPECT_EQ(ShownTitles(), (QStringList{"A", "C"}));
    // Some row must stay selected after a delete so that keys and menus still have a target; which
    // one is left open here.
    EXPECT_GE(Lib->SelectedRow(), 0);
}

TEST_F(LibraryEdit, DeleteCategoryTakesItsStations) {
    // Here the entry is reached by its place in the menu and below by its name; the refused
    // question must leave both tabs.
    Ui().PopupMenuCat()->actions().first()->trigger();
    AnswerConfirm(false);
    EXPECT_EQ(TabTexts(), (QStringList{"Rock", "Jazz"}));
    Ui().MenuDelCat()->trigger();
    AnswerConfirm(true);
    EXPECT_EQ(TabTexts(), QStringList{"Jazz"});
    // When the current category goes, the next one becomes current and its stations are loaded.
    // The store must hold neither the category row nor stations under its old id.
    EXPECT_EQ(Lib->CurCat(), Jazz);
    EXPECT_EQ(ShownTitles(), QStringList{"J"});
    EXPECT_TRUE(StoredNames(Rock).isEmpty());
    EXPECT_FALSE(Store::Categories::ById(*FUser, Rock).has_value());
    // The last category goes too: bar and list are empty.
    Lib->MoveCat(VyrUtil::maDelete);
    AnswerConfirm(true);
    EXPECT_EQ(Ui().lbCat->count(), 0);
    EXPECT_EQ(Lib->Model()->rowCount(), 0);
}
