/*
 * Runs the radio library over a real user database in a temporary folder and records what it asks
 * of the program around it. SetUp opens the database and then builds the widgets, whose signals
 * end up in counters and lists, while Around serves as both host and playback. Some helpers write
 * and read the store directly and others read the controls, so a test can compare the two.
 * OpenUser also destroys the widgets, so MakeLibrary has to follow before Lib is used again.
 */
#include "LibraryFixture.h"

#include "TestUserDb.h"
#include "core/library/TStationListModel.h"
#include "ui/frames/radio/library/TCategoryBar.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

void LibraryFixture::SetUp() {
    ASSERT_TRUE(FDir.isValid());
    QDir().mkpath(ImgCache());
    OpenUser();
    MakeLibrary();
}

void LibraryFixture::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w))
            w->deleteLater();
    FHost.reset();
    FUser.reset();
}

TDMUser& LibraryFixture::OpenUser() {
    // The library holds a plain pointer to the database, so its widgets have to be gone before the
    // database is closed.
    FHost.reset();
    FUser.reset();
    FUser = OpenTestUserDb(FDir.path());
    EXPECT_TRUE(FUser->Connected());
    return *FUser;
}

void LibraryFixture::MakeLibrary() {
    FHost = std::make_unique<QWidget>();
    TLibrarySources s;
    s.User = FUser.get();
    // Set before the library is built, so the folder is already known when its constructor runs.
    Around.PictureFolder = ImgCache();
    s.Host = &Around;
    s.Playback = &Around;
    Lib = new TRadioLibrary(std::move(s), FHost.get());
    QObject::connect(Lib, &TRadioLibrary::ThumbnailsWanted,
                     [this](const QStringList& r) { ThumbRequests.append(r); });
    QObject::connect(Lib, &TRadioLibrary::CategoriesChanged, [this] { ++CatUploads; });
    QObject::connect(Lib, &TRadioLibrary::StationsChanged,
                     [this](const QString& cat) { StationUploads.append(cat); });
    // Playing is a reference into Around, which the library also has as its playback. Setting it
    // makes each request look like a player that started at once, and StopRequested turns it back.
    QObject::connect(Lib, &TRadioLibrary::PlayRequested,
                     [this](const TStationRec& station, const QString& url) {
                         Plays.append({station.Name, url, station.UUID, station.HP, station.Tags});
                         Playing = true;
                     });
    QObject::connect(Lib, &TRadioLibrary::StopRequested, [this] {
        ++Stops;
        Playing = false;
    });
    QObject::connect(Lib, &TRadioLibrary::CombiSearchRequested, [this] { ++Searches; });
    auto* box = new QVBoxLayout(FHost.get());
    box->addWidget(Lib->SearchArea());
    box->addWidget(Lib->TopArea());
    box->addWidget(Lib->StationArea(), 1);
    FHost->resize(420, 560);
    FHost->show();
}

qint64 LibraryFixture::AddCat(const QString& name, qint64 listPos) {
    // A failed insert gives 0 instead of throwing, so a test that depends on the id should check
    // it.
    return Store::Categories::Insert(*FUser, name, listPos, true).value_or(0);
}

qint64 LibraryFixture::AddStation(qint64 cat, const QString& name, qint64 listPos,
                                  const QString& favicon, const QString& uuid) {
    Store::StationRow r;
    r.categoryId = cat;
    r.listPos = listPos;
    r.name = name;
    // Without a given uuid each station gets a fresh one, in capitals and without braces. The
    // position ends both addresses below, so a station at 20 can be told by its /20.
    r.uuid = uuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : uuid;
    r.urlStream = QStringLiteral("http://127.0.0.1:9/") + QString::number(listPos);
    r.urlHomepage = QStringLiteral("http://home.test/") + QString::number(listPos);
    r.urlFavicon = favicon;
    r.country = QStringLiteral(" Germany ");
    r.tags = QStringLiteral("rock,pop");
    return Store::Stations::Insert(*FUser, r).value_or(0);
}

QStringList LibraryFixture::StoredNames(qint64 cat) {
    QStringList names;
    for (const Store::StationRow& r : Store::Stations::ByCategory(*FUser, cat))
        names.append(r.name);
    return names;
}

QList<qint64> LibraryFixture::StoredPositions(qint64 cat) {
    QList<qint64> pos;
    for (const Store::StationRow& r : Store::Stations::ByCategory(*FUser, cat))
        pos.append(r.listPos);
    return pos;
}

QStringList LibraryFixture::ShownTitles() const {
    QStringList titles;
    // Filtered rows stay in the model and are only hidden in the view, so the titles come from the
    // one and the visibility from the other.
    for (int i = 0; i < Lib->Model()->rowCount(); ++i)
        if (!Ui().lb->isRowHidden(i))
            titles.append(Lib->Model()->Item(i).Title);
    return titles;
}

QStringList LibraryFixture::TabTexts() const {
    QStringList texts;
    for (int i = 0; i < Ui().lbCat->count(); ++i)
        texts.append(Ui().lbCat->item(i)->text());
    return texts;
}

namespace {
template <class T> T* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}
} // namespace

bool LibraryFixture::DialogOpen() {
    return OpenDialog<QDialog>() != nullptr;
}

void LibraryFixture::AnswerConfirm(bool yes) {
    // Looks once and does not wait, so the confirmation must already be open when this is called.
    auto* box = OpenDialog<QMessageBox>();
    ASSERT_NE(box, nullptr) << "no confirmation open";
    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    QApplication::processEvents();
}

void LibraryFixture::AnswerText(const QString& text, bool ok) {
    auto* dialog = OpenDialog<QInputDialog>();
    ASSERT_NE(dialog, nullptr) << "no input dialog open";
    dialog->setTextValue(text);
    // Only ok decides between accepting and cancelling; the text does not, even when it is empty.
    if (ok)
        dialog->accept();
    else
        dialog->reject();
    QApplication::processEvents();
}

void LibraryFixture::Key(int key, Qt::KeyboardModifiers mods) {
    // The press goes straight to the station list and is handled before this returns, so neither
    // an active window nor the focus is needed. No release follows.
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(Ui().lb, &press);
}
