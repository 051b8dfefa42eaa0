// The listener's library as the application assembles it: station list files handed to the
// player and the category editor reached from the radio screen.
#include "AppFixture.h"
#include "NamedChild.h"
#include "app/OpenRequests.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/cateditor/TCatEditList.h"
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// Calls `painted` at each paint event of the watched widget, before the widget paints.
class PaintSpy : public QObject {
public:
    static void Install(QWidget& widget, std::function<void()> painted) {
        new PaintSpy(widget, std::move(painted));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            FPainted();
        return false;
    }

private:
    PaintSpy(QWidget& widget, std::function<void()> painted)
        : QObject(&widget), FPainted(std::move(painted)) {
        widget.installEventFilter(this);
    }
    std::function<void()> FPainted;
};

class AppLibrary : public AppFixture {
protected:
    QStringList Tabs() const {
        QStringList texts;
        for (int i = 0; i < LibraryUi().lbCat->count(); ++i)
            texts.append(LibraryUi().lbCat->item(i)->text());
        return texts;
    }

    // A copy in the data folder, as a listener's download would be.
    QString ListFile(const char* fixture) {
        const QString path = Home.filePath(QLatin1String(fixture));
        QFile::remove(path);
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(VYRENTA_TEST_DATA "/") + QLatin1String(fixture), path));
        return path;
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), mods);
    }

    bool EditorShown() const { return App->Window().FrameStand().IsVisible(TFrameSlot::RadioCat); }

    // The names in stored order, read by a new connection as the next start would.
    QStringList StoredAfterRestart() {
        App.reset();
        TDMUserOptions options;
        options.localFilesPath = Home.filePath(QStringLiteral("VyrentaFM/LocalFiles"));
        options.lastVacuum = [] { return QDateTime::currentDateTime(); };
        options.saveLastVacuum = [](const QDateTime&) {};
        TDMUser db(options);
        db.DataModuleCreate();
        EXPECT_TRUE(db.Connected()) << db.DBFilename().toStdString();
        QStringList names;
        for (const Store::CategoryRow& c : Store::Categories::ByListPos(db))
            names.append(c.name);
        return names;
    }
};

// An unreadable User.sdb is left as it is, and the radio screen says so and where it is,
// instead of showing an empty library without a word; a healthy one shows no such text.
TEST_F(AppLibrary, AnUnreadableLibraryIsToldWithItsPathAndLeftUntouched) {
    StoreLibrary("Healthy", "http://127.0.0.1:9/none", 0);
    TDM dm(Options);
    const QString file = QDir(dm.LocalFilesPath).filePath("User.sdb");
    const QString healthy = file + ".healthy";
    ASSERT_TRUE(QFile::rename(file, healthy));
    const struct {
        const char* name;
        QByteArray bytes; // empty: the healthy library
        bool folder;
    } cases[] = {{"not a database", QByteArray(4096, 'x'), false},
                 {"a broken SQLite header",
                  "SQLite format 3" + QByteArray(1, '\0') + QByteArray(200, '\xff'), false},
                 {"a folder", {}, true},
                 {"healthy", {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App.reset();
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(file));
        else if (c.bytes.isEmpty())
            ASSERT_TRUE(QFile::copy(healthy, file));
        else {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        const bool broken = c.folder || !c.bytes.isEmpty();
        Start();
        auto* label = Find<QLabel>("LabelLibraryProblem");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->isVisible(), broken);
        if (broken) {
            EXPECT_TRUE(label->text().contains(QDir::toNativeSeparators(file)))
                << label->text().toStdString();
            EXPECT_TRUE(Tabs().isEmpty());
        } else {
            EXPECT_EQ(Tabs(), QStringList{"Healthy"});
        }
        App.reset();
        if (!c.bytes.isEmpty()) {
            QFile back(file);
            ASSERT_TRUE(back.open(QIODevice::ReadOnly));
            EXPECT_EQ(back.readAll(), c.bytes); // never repaired, emptied or replaced
        }
    }
}

// Makes a folder unwritable for this process and back: by its mode, or for root (whom modes
// do not stop) by the immutable attribute. False when neither takes effect here.
bool SetWritable(const QString& folder, bool writable) {
    if (getuid() == 0)
        QProcess::execute("chattr", {writable ? "-i" : "+i", folder});
    else
        QFile::setPermissions(folder, writable ? QFile::Permissions(0x7700)
                                               : QFile::ReadOwner | QFile::ExeOwner);
    return QFileInfo(folder).isWritable() == writable;
}

// A returning listener's start reads the library from User.sdb once, and the radio screen
// comes with its rows at once, without fading in over the start background.
TEST_F(AppLibrary, AReturningListenersStartReadsTheLibraryOnceAndShowsItAtOnce) {
    StoreLibrary("Kept", "http://127.0.0.1:9/none", 0);
    VyrDebug::ClearLiveList();
    Start();
    int reads = 0;
    for (const QString& line : VyrDebug::LiveListCopy())
        reads += line.contains(QLatin1String("TLibraryView - LoadCats")) ? 1 : 0;
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(App->Window().FrameStand().IsVisible(TFrameSlot::Radio));
    EXPECT_EQ(Radio()->graphicsEffect(), nullptr);
    EXPECT_EQ(Tabs(), QStringList{"Kept"});
    auto* list = Find<QListView>("lb");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->rowCount(), 1);
}

// Opening the sound device connects to the sound server, which the first sight of the stations
// does not need: it opens right after the rows are on screen.
TEST_F(AppLibrary, TheSoundOutputOpensRightAfterTheStationsAreOnScreen) {
    StoreLibrary("Kept", "http://127.0.0.1:9/none", 0);
    VyrDebug::ClearLiveList();
    const auto outputOpenings = [] {
        int openings = 0;
        for (const QString& line : VyrDebug::LiveListCopy())
            openings += line.contains(QLatin1String("Player.Init")) ? 1 : 0;
        return openings;
    };
    // Shared with the spy, which lives as long as the window.
    auto openingsAtFirstRows = std::make_shared<int>(-1);
    BeforeShow = [&] {
        auto* list = Find<QListView>("lb");
        ASSERT_TRUE(list);
        PaintSpy::Install(*list->viewport(), [openingsAtFirstRows, outputOpenings, list] {
            if (*openingsAtFirstRows < 0 && list->model()->rowCount() > 0)
                *openingsAtFirstRows = outputOpenings();
        });
    };
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *openingsAtFirstRows >= 0; }, 5000));
    EXPECT_EQ(*openingsAtFirstRows, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outputOpenings() == 1; }, 5000));
}

// A data folder that cannot be written still lists the stored stations, and says that changes
// are not saved.
TEST_F(AppLibrary, AReadOnlyDataFolderShowsTheStoredStations) {
    StoreLibrary("Kept", "http://127.0.0.1:9/none", 0);
    TDM dm(Options);
    const QString folder = dm.LocalFilesPath;
    if (!SetWritable(folder, false)) {
        SetWritable(folder, true);
        GTEST_SKIP() << "this system cannot make a folder read-only";
    }
    Start();
    auto* label = Find<QLabel>("LabelLibraryProblem");
    const bool shown = label && label->isVisible();
    const QString text = label ? label->text() : QString();
    const QStringList tabs = Tabs();
    App.reset();
    ASSERT_TRUE(SetWritable(folder, true));
    EXPECT_EQ(tabs, QStringList{"Kept"});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(text.contains("changes are not saved")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
}

TEST_F(AppLibrary, AStationListOnTheCommandLineBecomesTheFirstCategory) {
    StoreLibrary("Rock", "http://127.0.0.1:9/none", 0);
    Arguments = {ListFile("written_by_hand.sfm")};
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tabs().size() == 2; }, 10000));
    EXPECT_EQ(Tabs(), (QStringList{"Jazz & Blues", "Rock"}));
    const auto first = Store::Categories::ByListPos(*Db()).first();
    EXPECT_EQ(first.name, QStringLiteral("Jazz & Blues"));
    EXPECT_EQ(Radio()->Library()->CurCat(), first.id); // shown at once
    EXPECT_EQ(Store::Stations::ByCategory(*Db(), first.id).size(), 2);

    // A later start hands its file to this one, which imports it the same way.
    QStringList errors;
    const QStringList message =
        TOpenRequests::MessageFor({ListFile("empty_category.sfm")}, Home.path(), &errors);
    EXPECT_TRUE(errors.isEmpty());
    App->Opener().HandleMessage(message.first(), message.mid(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tabs().size() == 3; }, 10000));
    EXPECT_EQ(Tabs(), (QStringList{"Leer", "Jazz & Blues", "Rock"}));
    EXPECT_TRUE(Messages.isEmpty());
}

// A playlist file opened from the desktop plays as a new station that keeps the stream the file
// names, so it still plays and exports after the file is moved.
TEST_F(AppLibrary, AStationOpenedFromALocalPlaylistStoresItsStreamAddress) {
    StoreLibrary("Rock", "http://127.0.0.1:9/none", 0);
    const QString path = Home.filePath(QStringLiteral("local.pls"));
    QFile pls(path);
    ASSERT_TRUE(pls.open(QIODevice::WriteOnly));
    pls.write("[playlist]\nNumberOfEntries=1\nFile1=http://127.0.0.1:9/live.mp3\n");
    pls.close();
    Arguments = {path};
    Start();
    QInputDialog* prompt = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            prompt = App->Window().findChild<QInputDialog*>("InputDialogName");
            return prompt && prompt->isVisible();
        },
        10000));
    ASSERT_TRUE(QFile::remove(path)); // the listener tidies the download folder
    prompt->setTextValue(QStringLiteral("Local List"));
    prompt->accept();

    const qint64 cat = Radio()->Library()->CurCat();
    QList<Store::StationRow> rows;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            rows = Store::Stations::ByCategory(*Db(), cat);
            return rows.size() == 2;
        },
        5000));
    const auto added = std::find_if(rows.begin(), rows.end(), [](const Store::StationRow& r) {
        return r.name == QLatin1String("Local List");
    });
    ASSERT_NE(added, rows.end());
    EXPECT_EQ(added->urlStream, QStringLiteral("http://127.0.0.1:9/live.mp3"));
}

TEST_F(AppLibrary, AnExportedListCarriesTheProgramsNameAndAddress) {
    WriteUpdateConfig({"Homepage=https://home.example.test"});
    StoreLibrary("Rock", "http://127.0.0.1:9/none", 0);
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tabs().size() == 1; }, 10000));
    // The category menu, as a right click on the tab opens it.
    QListWidget* bar = LibraryUi().lbCat;
    QWidget* viewport = bar->viewport();
    const QPoint at = bar->visualItemRect(bar->item(0)).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menuEvent);
    QMenu* menu = LibraryUi().PopupMenuCat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(LibraryUi().MenuExportCat()).center());
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = App->Window().findChild<QFileDialog*>("SaveStationList");
        return dialog && dialog->isVisible();
    }));
    const QString path = Home.filePath(QStringLiteral("rock.sfm"));
    dialog->selectFile(path);
    static_cast<QDialog*>(dialog)->accept();

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(doc.value("Filetype").toString(), App->AppSettings().App().Name + " StationList");
    EXPECT_EQ(doc.value("Homepage").toString(), QStringLiteral("https://home.example.test"));
    EXPECT_EQ(doc.value("Stations").toArray().size(), 1);
}

TEST_F(AppLibrary, RenamingAndReorderingInTheEditorSurviveARestart) {
    StoreLibrary("Rock", "http://127.0.0.1:9/none", 0);
    AddCategories({"Pop", "News"});
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tabs().size() == 3; }, 10000));
    Find<QListView>("lb")->setFocus();
    Key(Qt::Key_C); // the library's key for the category editor
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorShown(); }, 5000));
    auto* editor =
        qobject_cast<TFrameRadioCat*>(App->Window().FrameStand().Frame(TFrameSlot::RadioCat));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Find<QToolButton>("BtnBack")->isVisible()); // the pointer's way out
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::focusWidget() ==
                   static_cast<QWidget*>(NamedChild<TCatEditList>(*editor, "lbcatedit"));
        },
        5000));

    Key(Qt::Key_Down, Qt::ControlModifier); // Rock goes below Pop
    Key(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), NamedChild<QLineEdit>(*editor, "EditCat"));
    NamedChild<QLineEdit>(*editor, "EditCat")->clear();
    QTest::keyClicks(NamedChild<QLineEdit>(*editor, "EditCat"), QStringLiteral("Rock & Roll"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Escape); // leaves the editor: the order is stored, the bar reloaded

    ASSERT_TRUE(QTest::qWaitFor([&] { return !EditorShown(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Tabs() == QStringList{"Pop", "Rock & Roll", "News"};
        },
        5000))
        << Tabs().join(',').toStdString();
    EXPECT_EQ(LibraryUi().lbCat->currentItem()->text(), QStringLiteral("Rock & Roll"));
    EXPECT_EQ(StoredAfterRestart(), (QStringList{"Pop", "Rock & Roll", "News"}));
}

} // namespace

// Escape with the name panel open closes the panel first, wherever the focus is; the editor
// stays until the next Escape.
TEST_F(AppLibrary, EscapeClosesTheEditorsNamePanelBeforeTheEditor) {
    StoreLibrary("Rock", "http://127.0.0.1:9/none", 0);
    Start();
    Find<QListView>("lb")->setFocus();
    Key(Qt::Key_C);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EditorShown(); }, 5000));
    auto* editor =
        qobject_cast<TFrameRadioCat*>(App->Window().FrameStand().Frame(TFrameSlot::RadioCat));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::focusWidget() ==
                   static_cast<QWidget*>(NamedChild<TCatEditList>(*editor, "lbcatedit"));
        },
        5000));
    Key(Qt::Key_F2);
    ASSERT_TRUE(NamedChild<QWidget>(*editor, "PanelAdd")->isVisible());
    NamedChild<TCatEditList>(*editor, "lbcatedit")
        ->setFocus(); // the listener went back to the list with the panel open

    Key(Qt::Key_Escape);
    EXPECT_FALSE(NamedChild<QWidget>(*editor, "PanelAdd")->isVisible());
    EXPECT_TRUE(EditorShown());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !EditorShown(); }, 5000));
}
