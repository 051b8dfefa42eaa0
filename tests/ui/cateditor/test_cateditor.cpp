// The category editor over a real User.sdb, driven by key presses and pointer clicks on its
// own controls; confirmations are answered on the dialog's buttons.
#include "NamedChild.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/cateditor/TCatEditList.h"
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Store;

namespace {

// Host owns the editor, and the editor reaches the database through a lookup that returns User at
// the time of the call. Widgets therefore have to go before the database, and Editor points at a
// live widget only between ShowEditor and the next reset of Host. After OpenUser a test may read
// the store, but not Editor.
class CatEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        OpenUser();
    }

    void TearDown() override {
        // A confirmation still open after a failed assertion would otherwise reach into the next
        // test, where Answer could pick it up. The list is a copy, so deleting a dialog does not
        // disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w))
                delete w;
        Host.reset();
        User.reset();
    }

    // Opens (again) the database in the test folder, as a new start of the program does.
    void OpenUser() {
        // The editor goes first, while the database it asks for still exists; the old database is
        // then closed before the same folder is opened again.
        Host.reset();
        User.reset();
        TDMUserOptions options;
        options.localFilesPath = Dir.path();
        // The last vacuum is reported as just done and the new time is dropped, so the test needs
        // no settings of its own for it.
        options.lastVacuum = [] { return QDateTime::currentDateTime(); };
        options.saveLastVacuum = [](const QDateTime&) {};
        User = std::make_unique<TDMUser>(options);
        User->DataModuleCreate();
        // A failure here during SetUp keeps the test body from running. Called from a test body,
        // it only leaves this helper and the test goes on.
        ASSERT_TRUE(User->Connected());
    }

    void ShowEditor(int windowHeight = 600) {
        Host = std::make_unique<QWidget>();
        auto* box = new QVBoxLayout(Host.get());
        // The lookup captures the fixture instead of a database pointer. The raw pointer needs no
        // delete, because Host is the parent and destroys the editor.
        Editor = new TFrameRadioCat([this] { return User.get(); }, Host.get());
        box->addWidget(Editor);
        // The height is set before Init and show, so the editor is first laid out at the height
        // the caller asked for.
        Host->resize(420, windowHeight);
        Editor->Init();
        Host->show();
        // Key sends to the application's focus widget, which is null while no window is active;
        // without this wait the key presses would have no target.
        QApplication::setActiveWindow(Host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
        NamedChild<TCatEditList>(*Editor, "lbcatedit")->setFocus();
    }

    // Positions count up in tens, so three names get 10, 20 and 30. The ids come back in the order
    // of the names, and value() throws if an insert yields no id.
    QList<qint64> AddCats(const QStringList& names) {
        QList<qint64> ids;
        qint64 pos = 0;
        for (const QString& name : names)
            ids.append(Categories::Insert(*User, name, pos += 10, true).value());
        return ids;
    }

    // Reads the database, while ListedNames reads the widget. Comparing the two shows whether a
    // change is only on screen or already stored.
    QStringList StoredNames() {
        QStringList names;
        for (const CategoryRow& c : Categories::ByListPos(*User))
            names.append(c.name);
        return names;
    }

    QStringList ListedNames() const {
        QStringList names;
        for (int i = 0; i < NamedChild<TCatEditList>(*Editor, "lbcatedit")->count(); ++i)
            names.append(NamedChild<TCatEditList>(*Editor, "lbcatedit")->item(i)->text());
        return names;
    }

    // A key pressed and released on the control that has the focus.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }

    void Click(QAbstractButton* button) {
        // A synthetic click needs no visible target, so a hidden button fails here instead of
        // taking a click that no user could make.
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The point is in the coordinates of the list's viewport, so mouse events that use it must be
    // sent to viewport() and not to the list.
    QPoint RowCentre(int row) const {
        return NamedChild<TCatEditList>(*Editor, "lbcatedit")
            ->visualItemRect(NamedChild<TCatEditList>(*Editor, "lbcatedit")->item(row))
            .center();
    }

    // The key or click that raises the question returns while the box is still open, so the box is
    // looked for among the top-level windows until one is visible.
    void Answer(QMessageBox::StandardButton button) {
        QMessageBox* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                    box = b;
            return box != nullptr;
        }));
        // Closing may destroy the box; the guarded pointer then turns null, and the wait below
        // accepts either a destroyed or a hidden box.
        const QPointer<QMessageBox> open(box);
        Click(box->button(button));
        // The desktop hands the focus back to the window once the dialog is gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open || !open->isVisible(); }));
        QApplication::setActiveWindow(Host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
    }

    qint64 StationCount(qint64 cat) {
        // Asks for All because the default listing may leave stations out, and a delete has to be
        // checked against those as well.
        return Stations::ByCategory(*User, cat, Stations::Which::All).size();
    }

    void AddStation(qint64 cat, const QString& name) {
        StationRow r;
        r.categoryId = cat;
        r.name = name;
        // The name doubles as the uuid, so stations with different names also differ in their
        // uuid.
        r.uuid = name;
        ASSERT_TRUE(Stations::Insert(*User, r));
    }

    // Members are destroyed in reverse order: the widgets, then the database, and the folder that
    // holds its file last.
    QTemporaryDir Dir;
    std::unique_ptr<TDMUser> User;
    std::unique_ptr<QWidget> Host;
    TFrameRadioCat* Editor = nullptr;
};

TEST_F(CatEditorTest, AddingWithTheButtonAndEnterPutsTheCategoryLast) {
    AddCats({"Rock", "Pop", "Jazz & Blues", "News"});
    ShowEditor();
    Click(NamedChild<QToolButton>(*Editor, "BtnAdd"));
    ASSERT_TRUE(NamedChild<QWidget>(*Editor, "PanelAdd")->isVisible());
    EXPECT_EQ(NamedChild<QLabel>(*Editor, "LabelEdit")->text(), QStringLiteral("New Category"));
    EXPECT_EQ(QApplication::focusWidget(), NamedChild<QLineEdit>(*Editor, "EditCat"));
    QTest::keyClicks(NamedChild<QLineEdit>(*Editor, "EditCat"), QStringLiteral("Jazz"));
    Key(Qt::Key_Return);

    EXPECT_FALSE(NamedChild<QWidget>(*Editor, "PanelAdd")->isVisible());
    const auto stored = Categories::ByListPos(*User);
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored.last().name, QStringLiteral("Jazz"));
    // AddCats gave the four categories 10 to 40, so the new one shares 40 with News and still has
    // to sort behind it. CatUpdatePos below removes the tie by renumbering the five rows from 10
    // to 50.
    EXPECT_EQ(stored.last().listPos, 40);
    EXPECT_TRUE(stored.last().custom);
    EXPECT_EQ(ListedNames().last(), QStringLiteral("Jazz"));
    // The list also holds "Jazz & Blues", so a selection made by the beginning of the name could
    // end on the wrong row.
    EXPECT_EQ(Editor->SelectedCategory(), QStringLiteral("Jazz"));

    Editor->CatUpdatePos(); // what the window's closing hook does
    QList<qint64> positions;
    for (const CategoryRow& c : Categories::ByListPos(*User))
        positions.append(c.listPos);
    EXPECT_EQ(positions, (QList<qint64>{10, 20, 30, 40, 50}));
}

TEST_F(CatEditorTest, ANameStopsAtTwentyCharactersAndMayBeEmpty) {
    ShowEditor();
    Click(NamedChild<QToolButton>(*Editor, "BtnAdd"));
    // Of the 26 letters typed, the field keeps the first 20, a to t.
    QTest::keyClicks(NamedChild<QLineEdit>(*Editor, "EditCat"),
                     QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(NamedChild<QLineEdit>(*Editor, "EditCat")->text(),
              QStringLiteral("abcdefghijklmnopqrst"));
    Click(NamedChild<QPushButton>(*Editor, "BtnOK"));
    Click(NamedChild<QToolButton>(*Editor, "BtnAdd"));
    // Goes to the name field, which has the focus once the panel is open. The keypad's Enter must
    // confirm as Return does, here with nothing typed, so an empty name is stored as the second
    // row.
    Key(Qt::Key_Enter);
    EXPECT_EQ(StoredNames(), (QStringList{"abcdefghijklmnopqrst", ""}));
}

TEST_F(CatEditorTest, EscapeInTheFieldClosesThePanelWithoutStoring) {
    AddCats({"Rock"});
    ShowEditor();
    Click(NamedChild<QToolButton>(*Editor, "BtnAdd"));
    QTest::keyClicks(NamedChild<QLineEdit>(*Editor, "EditCat"), QStringLiteral("Never"));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(NamedChild<QWidget>(*Editor, "PanelAdd")->isVisible());
    // With the panel closed the editor no longer claims the keyboard, and the focus is back on the
    // list so that its own keys work again.
    EXPECT_FALSE(Editor->TakesKeys());
    EXPECT_EQ(StoredNames(), QStringList{"Rock"});
    EXPECT_EQ(QApplication::focusWidget(), NamedChild<TCatEditList>(*Editor, "lbcatedit"));
}

TEST_F(CatEditorTest, RenamingByDoubleClickChangesOnlyTheName) {
    const auto ids = AddCats({"Rock", "Pop"});
    AddStation(ids[1], QStringLiteral("Pop One"));
    AddStation(ids[1], QStringLiteral("Pop Two"));
    ShowEditor();
    // The single click selects the row first, so the double click falls on a row that is already
    // current.
    QTest::mouseClick(NamedChild<TCatEditList>(*Editor, "lbcatedit")->viewport(), Qt::LeftButton,
                      {}, RowCentre(1));
    QTest::mouseDClick(NamedChild<TCatEditList>(*Editor, "lbcatedit")->viewport(), Qt::LeftButton,
                       {}, RowCentre(1));
    ASSERT_TRUE(NamedChild<QWidget>(*Editor, "PanelAdd")->isVisible());
    EXPECT_EQ(NamedChild<QLabel>(*Editor, "LabelEdit")->text(), QStringLiteral("Rename Category"));
    EXPECT_EQ(NamedChild<QLineEdit>(*Editor, "EditCat")->text(), QStringLiteral("Pop"));
    EXPECT_EQ(NamedChild<QPushButton>(*Editor, "BtnOK")->text(), QStringLiteral("OK"));
    // Nothing clears the field first: the typed text has to replace "Pop", so opening the panel
    // must leave the old name selected. The ampersand and both kinds of quote must come through
    // the store and the list unchanged.
    QTest::keyClicks(NamedChild<QLineEdit>(*Editor, "EditCat"), QStringLiteral("R&B 'n' \"Soul\""));
    Key(Qt::Key_Return);

    EXPECT_EQ(StoredNames(), (QStringList{"Rock", "R&B 'n' \"Soul\""}));
    // Stations hang on the category's id, so a rename has to keep the row and its id; replacing
    // the row would leave this count at 0.
    EXPECT_EQ(StationCount(ids[1]), 2);
    EXPECT_EQ(ListedNames(), StoredNames());
    EXPECT_EQ(Editor->SelectedCategory(), QStringLiteral("R&B 'n' \"Soul\""));
}

TEST_F(CatEditorTest, DeleteKeyAsksAndTakesTheStationsAlong) {
    const auto ids = AddCats({"Rock", "Pop", "News"});
    AddStation(ids[0], QStringLiteral("Rock One"));
    AddStation(ids[1], QStringLiteral("Pop One"));
    ShowEditor();
    Key(Qt::Key_Delete); // the first is selected after Init
    Answer(QMessageBox::No);
    EXPECT_EQ(StoredNames(), (QStringList{"Rock", "Pop", "News"}));

    // The refusal must leave the selection and the focus as they were, as the second press relies
    // on both to reach Rock again.
    Key(Qt::Key_Delete);
    Answer(QMessageBox::Yes);
    EXPECT_EQ(StoredNames(), (QStringList{"Pop", "News"}));
    EXPECT_EQ(StationCount(ids[0]), 0);
    EXPECT_EQ(StationCount(ids[1]), 1);
    EXPECT_EQ(ListedNames(), (QStringList{"Pop", "News"}));
    EXPECT_EQ(Editor->SelectedCategory(), QStringLiteral("Pop")); // the new first

    // The list is now Pop, News. Down selects News, and deleting that last row leaves no row
    // below, so the selection moves up to Pop.
    Key(Qt::Key_Down);
    Click(NamedChild<QToolButton>(*Editor, "BtnDel"));
    Answer(QMessageBox::Yes);
    EXPECT_EQ(Editor->SelectedCategory(), QStringLiteral("Pop")); // the one above
}

TEST_F(CatEditorTest, KeyMovesChangeTheListAndTheOrderSurvivesARestart) {
    AddCats({"A", "B", "C"});
    ShowEditor();
    Key(Qt::Key_Up, Qt::ControlModifier); // the first does not move
    EXPECT_EQ(ListedNames(), (QStringList{"A", "B", "C"}));
    // A travels from A B C over B A C to B C A and stays selected, so the next move acts on it
    // again.
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ListedNames(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(Editor->SelectedCategory(), QStringLiteral("A"));
    EXPECT_EQ(StoredNames(), (QStringList{"A", "B", "C"})); // stored when the editor closes
    Click(NamedChild<QToolButton>(*Editor, "BtnUp"));
    EXPECT_EQ(ListedNames(), (QStringList{"B", "A", "C"}));

    // Key and button moves live only in the list until this call. It has to come before OpenUser,
    // which destroys the editor and with it the new order.
    Editor->CatUpdatePos();
    OpenUser();
    EXPECT_EQ(StoredNames(), (QStringList{"B", "A", "C"}));
}

TEST_F(CatEditorTest, DraggingStoresTheOrderWhenLetGo) {
    AddCats({"A", "B", "C", "D"});
    ShowEditor();
    QWidget* viewport = NamedChild<TCatEditList>(*Editor, "lbcatedit")->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(0));
    // Rows change places while the button is held: A passes B at the first move, giving B A C D,
    // and C at the second, giving B C A D. Each centre is worked out anew from the list as it
    // stands.
    QTest::mouseMove(viewport, RowCentre(1));
    QTest::mouseMove(viewport, RowCentre(2));
    EXPECT_EQ(ListedNames(), (QStringList{"B", "C", "A", "D"}));
    EXPECT_EQ(StoredNames(), (QStringList{"A", "B", "C", "D"}));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowCentre(2));
    EXPECT_EQ(Editor->SelectedCategory(), QStringLiteral("A"));

    // CatUpdatePos is not called here, so the order read back can only have been written by the
    // release.
    OpenUser();
    EXPECT_EQ(StoredNames(), (QStringList{"B", "C", "A", "D"}));
}

TEST_F(CatEditorTest, AnEmptyLibraryShowsOnlyTheAddButton) {
    ShowEditor();
    EXPECT_TRUE(NamedChild<QToolButton>(*Editor, "BtnAdd")->isVisible());
    for (QToolButton* b :
         {NamedChild<QToolButton>(*Editor, "BtnEdit"), NamedChild<QToolButton>(*Editor, "BtnDel"),
          NamedChild<QToolButton>(*Editor, "BtnUp"), NamedChild<QToolButton>(*Editor, "BtnDown")})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    // There is no row for either key to act on, so the panel must stay closed.
    Key(Qt::Key_Delete);
    Key(Qt::Key_F2);
    EXPECT_FALSE(NamedChild<QWidget>(*Editor, "PanelAdd")->isVisible());
    EXPECT_EQ(Editor->SelectedCategory(), QString());
}

TEST_F(CatEditorTest, TheEditAndDeleteButtonsStandBesideTheAddButtonOnLowScreens) {
    AddCats({"A"});
    // The switch lies somewhere between these two heights; the cases do not fix the exact value.
    const struct {
        int height;
        bool beside;
    } cases[] = {{700, true}, {800, false}};
    for (const auto& c : cases) {
        // Each round replaces Host and the editor in it, over the same database, so no layout
        // carries over from the round before.
        ShowEditor(c.height);
        const QPoint add = NamedChild<QToolButton>(*Editor, "BtnAdd")->pos();
        const QPoint edit = NamedChild<QToolButton>(*Editor, "BtnEdit")->pos();
        const QPoint del = NamedChild<QToolButton>(*Editor, "BtnDel")->pos();
        if (c.beside) {
            EXPECT_EQ(edit, add - QPoint(70, 0)) << c.height;
            EXPECT_EQ(del, add - QPoint(140, 0)) << c.height;
        } else {
            // Qt's y axis points down, so taking 70 and 140 from y puts the buttons above the add
            // button, in the same steps used to its left on low windows.
            EXPECT_EQ(edit, add - QPoint(0, 70)) << c.height;
            EXPECT_EQ(del, add - QPoint(0, 140)) << c.height;
        }
    }
}

} // namespace
