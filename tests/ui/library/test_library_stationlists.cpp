// Station list files from the category menu: the current category written to a file, a file
// read back as a new first category, and files that cannot be used leaving the library alone.
#include "LibraryFixture.h"
#include "core/stationlist/StationListFile.h"
#include "ui/frames/radio/library/TCategoryBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

namespace {

class LibraryStationLists : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        Rock = AddCat(QStringLiteral("Rock & Roll"), 10);
        Jazz = AddCat(QStringLiteral("Jazz"), 20);
        AddStation(Rock, QStringLiteral("AC/DC && Friends"), 10);
        AddStation(Rock, QStringLiteral("Café \"Élan\""), 20);
        Lib->LoadCats();
    }

    // A right click on the current tab, then a click on the menu's entry.
    void ChooseFromCategoryMenu(QAction* entry) {
        QListWidgetItem* tab = Ui().lbCat->currentItem();
        ASSERT_NE(tab, nullptr);
        const QPoint at = Ui().lbCat->visualItemRect(tab).center();
        QWidget* viewport = Ui().lbCat->viewport();
        QTest::mouseClick(viewport, Qt::RightButton, {}, at);
        // What the desktop sends after the right button: the request for a context menu.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Ui().PopupMenuCat()->isVisible(); }));
        QTest::mouseClick(Ui().PopupMenuCat(), Qt::LeftButton, {},
                          Ui().PopupMenuCat()->actionGeometry(entry).center());
    }

    // Answers the open file dialog with the path.
    void AnswerFile(const QString& path) {
        QFileDialog* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                    dialog = d;
            return dialog != nullptr;
        }));
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // its Open/Save button
    }

    static QMessageBox* Message() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box && box->isVisible() && box->objectName() == "StationListMessage")
                return box;
        return nullptr;
    }
    QString Told() const { return Message() ? Message()->text() : QString(); }
    void CloseMessage() {
        ASSERT_NE(Message(), nullptr);
        QTest::mouseClick(Message()->button(QMessageBox::Ok), Qt::LeftButton);
    }

    // Imports through the menu and waits for the outcome; the new category's ID or 0.
    qint64 ImportThroughMenu(const QString& path) {
        QSignalSpy done(Lib, &TRadioLibrary::StationListImported);
        ChooseFromCategoryMenu(Ui().MenuImportCat());
        AnswerFile(path);
        EXPECT_TRUE(done.wait(10000));
        return done.isEmpty() ? 0 : done.first().first().toLongLong();
    }

    QString Fixture(const char* name) const {
        return QStringLiteral(VYRENTA_TEST_DATA "/") + QLatin1String(name);
    }

    qint64 Rock = 0, Jazz = 0;
};

TEST_F(LibraryStationLists, ExportedCategoryComesBackFirstWithItsStations) {
    const QString path = FDir.filePath(QStringLiteral("rock.sfm"));
    ChooseFromCategoryMenu(Ui().MenuExportCat());
    AnswerFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }));
    const StationList::TReadResult written = StationList::ReadFile(path);
    ASSERT_TRUE(written.Ok());
    EXPECT_EQ(written.categoryName, QStringLiteral("Rock & Roll"));

    Ui().lbCat->setCurrentRow(1);
    const qint64 id = ImportThroughMenu(path);
    ASSERT_NE(id, 0);
    EXPECT_EQ(TabTexts(), (QStringList{"Rock & Roll", "Rock & Roll", "Jazz"}));
    EXPECT_EQ(Lib->CurCat(), id); // the new category is shown
    EXPECT_EQ(StoredNames(id), (QStringList{"AC/DC && Friends", "Café \"Élan\""}));
    EXPECT_EQ(ShownTitles(), StoredNames(id));
    EXPECT_TRUE(Told().isEmpty()); // nothing was skipped, nothing to tell
}

TEST_F(LibraryStationLists, AFileThatCannotBeUsedChangesNothingAndSaysWhy) {
    const char* files[] = {"truncated.sfm", "not_an_object.sfm"};
    for (const char* file : files) {
        const QStringList before = TabTexts();
        EXPECT_EQ(ImportThroughMenu(Fixture(file)), 0) << file;
        EXPECT_EQ(TabTexts(), before) << file;
        EXPECT_EQ(Store::Categories::ByListPos(*FUser).size(), 2) << file;
        EXPECT_EQ(Told(), StationList::kInvalidFileText) << file;
        CloseMessage();
    }
}

TEST_F(LibraryStationLists, SkippedStationsAreCountedForTheListener) {
    const qint64 id = ImportThroughMenu(Fixture("mixed_stations.sfm"));
    ASSERT_NE(id, 0);
    EXPECT_EQ(TabTexts().first(), QStringLiteral("Mixed"));
    EXPECT_EQ(StoredNames(id).size(), 2);
    EXPECT_TRUE(Told().contains(QStringLiteral("3 skipped"))) << Told().toStdString();
}

// A name from a file cannot turn the message around: right-to-left overrides in it are dropped
// and it is set apart in an isolate. A file none of whose stations can be used leaves no empty
// category behind.
TEST_F(LibraryStationLists, ListsWithUnusableStationsAndBidiNamesAreToldPlainly) {
    const QString name = QStringLiteral("\u202Eevil\u2069 FM");
    const QString shown = QStringLiteral("\u2068evil FM\u2069");
    const struct {
        const char* stations;
        bool imported;
        const char* told; // the start of the message
    } cases[] = {
        {R"({"Name":"TG9jYWw=","StreamURL":"file:///home/me/x.pls"})", false, "No station of \""},
        {R"({"Name":"R29vZA==","StreamURL":"http://good.example/s"},)"
         R"({"Name":"TG9jYWw=","StreamURL":"file:///home/me/x.pls"})",
         true, "Imported 1 stations into \""},
    };
    for (const auto& c : cases) {
        const QString path = FDir.filePath(QStringLiteral("bidi.sfm"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(R"({"CategoryName":")" + name.toUtf8().toBase64() + R"(","Stations":[)" +
                   c.stations + "]}");
        file.close();
        const qsizetype before = Store::Categories::ByListPos(*FUser).size();
        const qint64 id = ImportThroughMenu(path);
        EXPECT_EQ(id != 0, c.imported) << c.told;
        EXPECT_EQ(Store::Categories::ByListPos(*FUser).size(), before + (c.imported ? 1 : 0));
        const QString told = Told();
        EXPECT_TRUE(told.startsWith(QLatin1String(c.told))) << told.toStdString();
        EXPECT_TRUE(told.contains(shown)) << told.toStdString();
        EXPECT_FALSE(told.contains(QChar(0x202E))) << told.toStdString();
        CloseMessage();
    }
}

} // namespace
