/*
 * The search field is exercised as the place for two kinds of input: words, which start a search
 * after a pause or at Enter, and stream addresses, which start playing and are stored as a
 * station. Tests feed it either through a helper that sets the text, reports the typing and sends
 * a key release, or through real key and mouse events. Results are read from the fixture's records
 * of searches, plays and stops. The requests meant for other screens are checked as signals, from
 * keys and buttons alike.
 */
#include "LibraryFixture.h"
#include "core/library/TStationListModel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>
#include <functional>

class LibraryInput : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        Cat = AddCat(QStringLiteral("Mine"), 10);
        AddStation(Cat, QStringLiteral("Old"), 10);
        Lib->LoadCats();
    }
    // Imitates one step of typing: the text changes, the library is told, then the key is
    // released. The release is what tells Enter from an ordinary key; without a lastKey it is the
    // letter A. The whole text arrives as one change, as it would when pasted.
    void Type(const QString& text, int lastKey = 0) {
        Ui().SearchEdit->setText(text);
        Lib->SearchEditTyping();
        QKeyEvent up(QEvent::KeyRelease, lastKey ? lastKey : Qt::Key_A, Qt::NoModifier);
        QApplication::sendEvent(Ui().SearchEdit, &up);
    }
    qint64 Cat = 0;
};

// Below three characters no search is pending; from three on, a single shot of 2300 ms is running.
TEST_F(LibraryInput, TimerStartsAtThreeCharacters) {
    Type(QStringLiteral("ja"));
    EXPECT_FALSE(Ui().TimerInput->isActive());
    Type(QStringLiteral("jaz"));
    EXPECT_TRUE(Ui().TimerInput->isActive());
    EXPECT_EQ(Ui().TimerInput->interval(), 2300);
    EXPECT_TRUE(Ui().TimerInput->isSingleShot());
    Type(QStringLiteral("ja")); // deleting back to two characters stops it again
    EXPECT_FALSE(Ui().TimerInput->isActive());
    Type(QStringLiteral("jazz"));
    QElapsedTimer waited;
    waited.start();
    // The wait ends as soon as a search is counted and allows 5 s for slow machines. The lower
    // bound of 2000 ms stays under the 2300 ms interval to leave room for timer tolerance.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Searches != 0; }, 5000));
    EXPECT_EQ(Searches, 1);
    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_FALSE(Ui().TimerInput->isActive());
}

// Enter must also stop the timer, or the same words would be searched a second time when it ran
// out.
TEST_F(LibraryInput, EnterSearchesAtOnce) {
    Type(QStringLiteral("rock"), Qt::Key_Return);
    EXPECT_EQ(Searches, 1);
    EXPECT_FALSE(Ui().TimerInput->isActive());
}

TEST_F(LibraryInput, TypedAddressPlaysAtOnceAndIsStoredUnderTheGivenName) {
    Playing = true; // something plays already: it is stopped first
    // Blanks around the address are dropped, but unlike in the add dialog the scheme keeps its
    // typed case. The query with its & must come through unchanged.
    Type(QStringLiteral("  HtTp://127.0.0.1:8000/live?a=1&b=2"));
    EXPECT_EQ(Stops, 1);
    ASSERT_EQ(Plays.size(), 1);
    EXPECT_EQ(Plays[0].Station, QStringLiteral("New Station"));
    EXPECT_EQ(Plays[0].URL, QStringLiteral("HtTp://127.0.0.1:8000/live?a=1&b=2"));
    EXPECT_EQ(Plays[0].UUID.size(), 36);
    // The field is emptied and the timer idle before the name is asked, so the address cannot be
    // searched for as words.
    EXPECT_TRUE(Ui().SearchEdit->text().isEmpty());
    EXPECT_FALSE(Ui().TimerInput->isActive());
    AnswerText(QStringLiteral("Live & Loud"));
    EXPECT_EQ(ShownTitles(), (QStringList{"Live & Loud", "Old"}));
    // The station that plays and the row that is stored are the same one, shown by the shared
    // UUID. The new row takes position 1 and Old stays at 10.
    EXPECT_EQ(Lib->Model()->Item(0).UUID, Plays[0].UUID);
    EXPECT_EQ(StoredPositions(Cat), (QList<qint64>{1, 10}));
}

// Cancelling the name drops only the name: the address is already playing, and it is still stored
// next to Old, as the first row.
TEST_F(LibraryInput, TypedAddressKeptWhenNameCancelled) {
    Type(QStringLiteral("http://127.0.0.1:8000/x"));
    AnswerText(QString(), false);
    const QStringList names = StoredNames(Cat);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(Lib->Model()->Item(0).URLStream, QStringLiteral("http://127.0.0.1:8000/x"));
}

TEST_F(LibraryInput, AddressTypedKeyByKeyPlaysOnlyAtEnter) {
    const QString address = QStringLiteral("http://127.0.0.1:8000/live");
    for (qsizetype n = 1; n <= address.size(); ++n)
        Type(address.left(n));
    EXPECT_TRUE(Plays.isEmpty());
    EXPECT_EQ(Searches, 0);
    EXPECT_FALSE(Ui().TimerInput->isActive());
    Type(address, Qt::Key_Return);
    ASSERT_EQ(Plays.size(), 1);
    EXPECT_EQ(Plays[0].URL, address);
    EXPECT_EQ(Searches, 0);
    EXPECT_TRUE(Ui().SearchEdit->text().isEmpty());
}

TEST_F(LibraryInput, ClearGlyphReloadsTheCurrentCategory) {
    Ui().SearchEdit->setText(QStringLiteral("abc"));
    Lib->SearchEditTyping();
    Lib->SearchEditClickClear();
    EXPECT_TRUE(Ui().SearchEdit->text().isEmpty());
    EXPECT_FALSE(Ui().TimerInput->isActive());
    EXPECT_EQ(ShownTitles(), QStringList{"Old"});
}

// Requests for other screens leave as signals, from the keys of the focused list and from the
// real buttons alike.
TEST_F(LibraryInput, KeysAndButtonsRaiseTheirRequests) {
    QStringList raised;
    // Records a name for each emission. The name is captured by value because the lambda outlives
    // this call, while the list is shared by reference.
    const auto count = [&](auto signal, const char* name) {
        QObject::connect(Lib, signal, [&raised, name] { raised.append(QLatin1String(name)); });
    };
    count(&TRadioLibrary::HomeRequested, "home");
    count(&TRadioLibrary::CatEditorRequested, "editor");
    count(&TRadioLibrary::WizardRequested, "wizard");
    QObject::connect(Lib, &TRadioLibrary::OpenUrlRequested,
                     [&raised](const QString& url) { raised.append(url); });
    // QApplication::focusWidget() returns null while no window of the program is active, so the
    // key cases need the active window and the focused list first.
    QApplication::setActiveWindow(FHost.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FHost.get()));
    Ui().lb->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Ui().lb->hasFocus(); }));
    Lib->ShowStationButtons(); // the homepage circle shows with the others

    const struct {
        std::function<void()> act;
        QString request;
    } cases[] = {
        {[] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, "home"},
        {[] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C); }, "editor"},
        {[] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W); }, "wizard"},
        {[this] { QTest::mouseClick(Ui().BtnWiz, Qt::LeftButton); }, "wizard"},
        {[this] { QTest::mouseClick(Ui().BtnCatEdit, Qt::LeftButton); }, "editor"},
        {[this] { QTest::mouseClick(Ui().BtnHP, Qt::LeftButton); }, "http://home.test/10"},
    };
    for (const auto& c : cases) {
        // Emptied before each act, so the comparison also catches a request raised twice or a
        // second one raised along with it.
        raised.clear();
        c.act();
        EXPECT_EQ(raised, QStringList{c.request});
    }
}

// The field's own clear button, pressed after typing: the search ends and the category's
// stations come back.
TEST_F(LibraryInput, TheClearButtonOfTypedTextReloadsTheCurrentCategory) {
    Ui().SearchEdit->setFocus();
    QTest::keyClicks(Ui().SearchEdit, QStringLiteral("abc"));
    // Qt creates the clear button itself and gives no accessor for it, so it is found through the
    // object name of its action.
    QToolButton* clear = nullptr;
    for (QToolButton* button : Ui().SearchEdit->findChildren<QToolButton*>())
        if (button->defaultAction() &&
            button->defaultAction()->objectName() == QLatin1String("_q_qlineeditclearaction"))
            clear = button;
    ASSERT_NE(clear, nullptr);
    // Qt shows this button only once the field has text, and a click on a hidden button would test
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([clear] { return clear->isVisible(); }, 2000));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(Ui().SearchEdit->text().isEmpty());
    EXPECT_FALSE(Ui().TimerInput->isActive());
    EXPECT_EQ(ShownTitles(), QStringList{"Old"});
}
