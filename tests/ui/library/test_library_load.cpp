/*
 * Loading is followed from stored rows to what the screen shows: tabs by position, stations of the
 * current category, and their pictures from the disk cache or by request. Tests write rows into
 * the store first and then call LoadCats, which selects the first category; a change of tab loads
 * another one. An offered first view can stand in for one such read. Playing, keys and dragged
 * tabs are checked on the loaded library through the fixture's records of plays, stops and
 * uploads.
 */
#include "LibraryFixture.h"
#include "core/library/TStationListModel.h"
#include "core/store/StoreLibrary.h"
#include "ui/frames/radio/library/TCategoryBar.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QToolButton>

// With no category the current id is 0, the same value the loose station carries, so this also
// shows that 0 is not loaded as if it were a category.
TEST_F(LibraryFixture, NoCategoriesLeavesBarAndListEmpty) {
    AddStation(0, QStringLiteral("Loose"), 1); // a station without category is not loaded
    Lib->LoadCats();
    EXPECT_EQ(Ui().lbCat->count(), 0);
    EXPECT_EQ(Lib->Model()->rowCount(), 0);
    EXPECT_EQ(Lib->CurCat(), 0);
}

TEST_F(LibraryFixture, EmptyCategoryShowsNoRowsNoSelectionNoButtons) {
    AddCat(QStringLiteral("Empty"), 10);
    // The buttons are asked for and then updated; with no station to act on, all five must stay
    // hidden.
    Lib->LoadCats();
    Lib->ShowStationButtons();
    Lib->UpdateStationButtons();
    EXPECT_EQ(Lib->Model()->rowCount(), 0);
    EXPECT_EQ(Lib->SelectedRow(), -1);
    for (QToolButton* b : {Ui().BtnAdd, Ui().BtnDel, Ui().BtnHP, Ui().BtnUp, Ui().BtnDown})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
}

TEST_F(LibraryFixture, LoadCatsOrdersTabsAndShowsFirstCategory) {
    // Both categories and stations are inserted against their order, so the result can only come
    // from sorting by position and not from the order of insertion.
    const qint64 jazz = AddCat(QStringLiteral("Jazz"), 20);
    const qint64 rock = AddCat(QStringLiteral("Rock"), 10);
    AddStation(rock, QStringLiteral("Second"), 20);
    AddStation(rock, QStringLiteral("First"), 10);
    AddStation(jazz, QStringLiteral("Blue"), 10);
    Lib->LoadCats();
    EXPECT_EQ(TabTexts(), (QStringList{"Rock", "Jazz"}));
    EXPECT_EQ(Lib->CurCat(), rock);
    EXPECT_EQ(Ui().lbCat->currentRow(), 0);
    EXPECT_EQ(ShownTitles(), (QStringList{"First", "Second"}));
    EXPECT_EQ(Lib->SelectedRow(), 0);
    // This is a reference into the model, so it is read before the tab change below replaces the
    // rows.
    const TStationItem& row = Lib->Model()->Item(0);
    EXPECT_EQ(row.Country, QStringLiteral("Germany"));
    EXPECT_EQ(row.Tags, QStringLiteral("Rock, Pop"));
    Ui().lbCat->setCurrentRow(1); // a tab click loads its stations
    EXPECT_EQ(Lib->CurCat(), jazz);
    EXPECT_EQ(ShownTitles(), (QStringList{"Blue"}));
}

// The start's worker reads the first sight of the library; the screen shows what it read
// (here deliberately unlike User.sdb, to tell the two apart) once, and reads User.sdb itself for
// every later load or when the offer is not for the category it loads.
TEST_F(LibraryFixture, AnOfferedFirstViewIsShownOnceInsteadOfReadingAgain) {
    const qint64 rock = AddCat(QStringLiteral("Rock"), 10);
    const qint64 jazz = AddCat(QStringLiteral("Jazz"), 20);
    AddStation(rock, QStringLiteral("Stored"), 10);
    AddStation(jazz, QStringLiteral("Blue"), 10);
    // Offers a view with one category and one station whose name is not in the store. A title of
    // "Offered" on screen therefore proves that the offer was used, and "Stored" or "Blue" that
    // the store was read.
    auto offer = [&](qint64 firstCat, const QString& tab) {
        Store::FirstLibraryView view;
        Store::CategoryRow cat;
        cat.id = firstCat;
        cat.name = tab;
        view.categories = {cat};
        Store::StationRow row;
        row.id = 999;
        row.categoryId = firstCat;
        row.name = QStringLiteral("Offered");
        view.firstStations = {row};
        Lib->Controller().OfferFirstView(std::move(view));
    };

    // The offer has one tab while the store has two, so the tabs as well as the titles show which
    // source was used. The second LoadCats finds the offer used up.
    offer(rock, QStringLiteral("Rock"));
    Lib->LoadCats();
    EXPECT_EQ(TabTexts(), QStringList{"Rock"});
    EXPECT_EQ(ShownTitles(), QStringList{"Offered"});
    Lib->LoadCats();
    EXPECT_EQ(TabTexts(), (QStringList{"Rock", "Jazz"}));
    EXPECT_EQ(ShownTitles(), QStringList{"Stored"});

    offer(rock, QStringLiteral("Rock"));
    Lib->LoadStations(jazz); // not the offered category: read, and the offer is gone
    EXPECT_EQ(ShownTitles(), QStringList{"Blue"});
    // The offer was made for this very category, yet it must not appear now: the load of another
    // category in between has discarded it.
    Lib->LoadStations(rock);
    EXPECT_EQ(ShownTitles(), QStringList{"Stored"});
}

// Names reach the screen and the store as typed; nothing in them is read as SQL or markup.
TEST_F(LibraryFixture, AwkwardNamesShowAndStoreUnchanged) {
    // The names hold an ampersand, both kinds of quote, an SQL fragment and the LIKE wildcards %
    // and _.
    const QStringList names = {QStringLiteral("Rock & Roll"), QStringLiteral("Bob's \"Best\""),
                               QStringLiteral("x'); DROP TABLE STATIONS; --"),
                               QStringLiteral("50% _off_ ?")};
    const qint64 cat = AddCat(QStringLiteral("Tom & Jerry's"), 10);
    for (int i = 0; i < names.size(); ++i)
        AddStation(cat, names[i], 10 * (i + 1));
    Lib->LoadCats();
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Tom & Jerry's")});
    QStringList expected = names;
    expected[3] = QStringLiteral("50% off ?"); // underscores are dropped from shown names only
    EXPECT_EQ(ShownTitles(), expected);
    // The store keeps the underscores that the shown names lack, so dropping them must stay a
    // matter of display.
    EXPECT_EQ(StoredNames(cat), names);
    // A move writes the order back to the store, which sends these rows through an update as well;
    // all four must still be there.
    Lib->MoveStation(VyrUtil::maDown);
    EXPECT_EQ(StoredNames(cat).size(), names.size());
}

// The five stations cover the ways a picture is settled: a good file, an unreadable file, no file
// with a web address, an ftp address, and a UUID that would lead out of the folder. Only the third
// may cause a request at first.
TEST_F(LibraryFixture, PicturesComeFromCacheOrAreRequested) {
    const qint64 cat = AddCat(QStringLiteral("Pics"), 10);
    const QString cached = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
    const QString broken = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000002");
    const QString missing = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000003");
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QDir(ImgCache()).filePath(cached + ".jpg")));
    QFile junk(QDir(ImgCache()).filePath(broken + ".jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    struct Case {
        QString uuid, favicon;
    };
    const Case cases[] = {
        {cached, QStringLiteral("https://pics.test/1.png")},
        {broken, QStringLiteral("https://pics.test/2.png")},
        {missing, QStringLiteral(" HTTP://pics.test/3.png ")},
        {QStringLiteral("AAAAAAAA-0000-0000-0000-000000000004"), QStringLiteral("ftp://x/4.png")},
        {QStringLiteral("../../escape"), QStringLiteral("https://pics.test/5.png")},
    };
    qint64 pos = 0;
    // The first four UUIDs share their first twelve characters and so give equal names; the rows
    // are told apart by position, 10 to 50, which matches rows 0 to 4.
    for (const Case& c : cases)
        AddStation(cat, c.uuid.left(12), pos += 10, c.favicon, c.uuid);
    Lib->LoadCats();
    // The blanks around the address are gone and the upper-case HTTP is accepted as it is. The
    // broken picture is not asked for yet, because a file for it exists.
    EXPECT_EQ(Lib->ThumbRequests(), QStringList{missing + ":HTTP://pics.test/3.png"});
    ASSERT_EQ(ThumbRequests.size(), 1);
    // Reads the picture as the list would, through the model's role, so a call can itself load the
    // file.
    const auto thumb = [&](int row) {
        return Lib->Model()
            ->data(Lib->Model()->index(row), TStationListModel::ThumbRole)
            .value<QPixmap>();
    };
    EXPECT_FALSE(thumb(0).isNull());
    EXPECT_TRUE(thumb(1).isNull()); // unreadable: the default picture, and the file goes
    EXPECT_FALSE(QFile::exists(QDir(ImgCache()).filePath(broken + ".jpg")));
    // With the unreadable file deleted, the next load treats that station like one without a
    // picture and asks for it. Leaving the file there would block the request for good.
    Lib->LoadStations(cat);
    EXPECT_TRUE(Lib->ThumbRequests().contains(broken + ":https://pics.test/2.png"));
    // A downloaded picture goes into its row.
    Lib->SetThumbnail(missing, picture);
    EXPECT_FALSE(thumb(2).isNull());
}

TEST_F(LibraryFixture, StationRowStartsPlayWithItsFields) {
    const qint64 cat = AddCat(QStringLiteral("C"), 10);
    AddStation(cat, QStringLiteral("A & B"), 10, {}, QStringLiteral("UUID-A"));
    AddStation(cat, QStringLiteral("Other"), 20);
    Lib->LoadCats();
    // Drops the current row too, so StartRadio has no selection to go by.
    Ui().lb->selectionModel()->clear();
    Lib->StartRadio(); // nothing selected: the first row plays
    ASSERT_EQ(Plays.size(), 1);
    EXPECT_EQ(Plays[0].Station, QStringLiteral("A & B"));
    // The address and the homepage both end in the station's position, 10, so they show that the
    // fields come from the first row and not from Other at 20.
    EXPECT_EQ(Plays[0].URL, QStringLiteral("http://127.0.0.1:9/10"));
    EXPECT_EQ(Plays[0].UUID, QStringLiteral("UUID-A"));
    EXPECT_EQ(Plays[0].HP, QStringLiteral("http://home.test/10"));
    EXPECT_EQ(Plays[0].Tags, QStringLiteral("Rock, Pop"));
}

TEST_F(LibraryFixture, MediaKeyStartsAndStops) {
    const qint64 cat = AddCat(QStringLiteral("C"), 10);
    AddStation(cat, QStringLiteral("One"), 10);
    AddStation(cat, QStringLiteral("Two"), 20);
    Lib->LoadCats();
    // The second row is chosen because the first would also play with nothing selected.
    Ui().lb->setCurrentIndex(Lib->Model()->index(1));
    // Both keys act as a toggle: the first press plays the selected row, the second stops it
    // without starting another play. The records are cleared for each key, so the counts begin at
    // zero.
    for (int key : {Qt::Key_MediaTogglePlayPause, Qt::Key_MediaPlay}) {
        Plays.clear();
        Stops = 0;
        Key(key);
        ASSERT_EQ(Plays.size(), 1);
        EXPECT_EQ(Plays[0].Station, QStringLiteral("Two"));
        Key(key);
        EXPECT_EQ(Stops, 1);
        EXPECT_EQ(Plays.size(), 1);
    }
}

// The walk does not wrap round: Left on the first category and Right on the last one leave the
// current category as it is.
TEST_F(LibraryFixture, ArrowKeysWalkTheCategories) {
    const qint64 a = AddCat(QStringLiteral("A"), 10);
    const qint64 b = AddCat(QStringLiteral("B"), 20);
    Lib->LoadCats();
    Key(Qt::Key_Left);
    EXPECT_EQ(Lib->CurCat(), a);
    Key(Qt::Key_Right);
    EXPECT_EQ(Lib->CurCat(), b);
    Key(Qt::Key_Right);
    EXPECT_EQ(Lib->CurCat(), b);
}

TEST_F(LibraryFixture, CategoryOrderIsStoredAsShownAndUploadedWhenLoggedIn) {
    AddCat(QStringLiteral("A"), 10);
    AddCat(QStringLiteral("B"), 20);
    AddCat(QStringLiteral("C"), 30);
    Lib->LoadCats();
    // The second round starts from the order the first one stored. A, B, C becomes C, A, B; then B
    // is last and moves to the front, giving B, C, A.
    for (const bool logged : {false, true}) {
        LoggedIn = logged;
        CatUploads = 0;
        // What a drag leaves on screen: the last tab moved to the front.
        TCategoryBar* bar = Ui().lbCat;
        // The bar is told of the drag before the tabs change, and the release of the mouse then
        // stores the new order.
        bar->OnDragEnter();
        // takeItem hands the item to the caller, and insertItem gives it back to the bar, so
        // nothing has to be deleted here.
        QListWidgetItem* tab = bar->takeItem(2);
        bar->insertItem(0, tab);
        bar->OnMouseUp();
        EXPECT_EQ(CatUploads, logged ? 1 : 0);
        bar->OnMouseUp(); // the change was stored: a click alone stores nothing
        EXPECT_EQ(CatUploads, logged ? 1 : 0);
        // Loading again replaces the tabs on screen with the stored ones, so the check is about
        // what was saved.
        Lib->LoadCats();
        EXPECT_EQ(TabTexts(), logged ? (QStringList{"B", "C", "A"}) : (QStringList{"C", "A", "B"}));
    }
}
