/*
 * Opens a real song store in a temporary directory, puts a song list frame over it and drives that
 * frame with synthetic mouse and key events. SetUp opens the store, a test fills it, and ShowFrame
 * then builds the frame, connects its signals to the fixture's counters and lists, and waits for
 * the first read. Rows go straight into the store, so a frame already on screen shows them only
 * after another read. Loads marks progress: a wait compares it with the value taken before the
 * request.
 */
#include "SongsFixture.h"

#include "NamedChild.h"
#include "core/store/StoreSongs.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

void SongsFixture::SetUp() {
    ASSERT_TRUE(FDir.isValid());
    QDir().mkpath(Covers());
    TDMUserOptions options;
    options.localFilesPath = FDir.path();
    // Reads FNow at each call, so a test that changes FNow moves the store's clock too.
    options.now = [this] { return FNow; };
    options.lastVacuum = [] { return QDateTime::currentDateTime(); };
    options.saveLastVacuum = [](const QDateTime&) {};
    FUser = std::make_shared<TDMUser>(options);
    FUser->DataModuleCreate();
    ASSERT_TRUE(FUser->Connected());
    FUserDb.Set(FUser);
}

void SongsFixture::TearDown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w))
            delete w;
    // The host owns the frame as its child, so this deletes the frame while the store it works on
    // is still open.
    FHost.reset();
    FUserDb.Set(nullptr);
    FUser.reset();
}

void SongsFixture::ShowFrame(TSongListKind kind) {
    FHost = std::make_unique<QWidget>();
    FHost->resize(420, 640);
    if (kind == TSongListKind::History)
        Frame = new TFrameRadioHistory(FUserDb, Config.Settings(), *this, FHost.get());
    else
        Frame = new TFrameRadioFavSongs(FUserDb, Config.Settings(), *this, FHost.get());
    QObject::connect(Frame, &TSongListFrame::StoreChanged,
                     [this](const TSongChange& c) { Changes.append(c); });
    // Hiding the frame here is why Reload has to call show again after a cancel.
    Frame->OnCancel = [this] {
        ++Cancels;
        Frame->hide();
    };
    QObject::connect(Frame, &TSongListFrame::ListLoaded, [this] { ++Loads; });
    Frame->setGeometry(0, 0, 420, 640);
    FHost->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FHost.get()));
    Reload();
    FHost->activateWindow();
}

void SongsFixture::Reload() {
    // Taken before Init, so a read that finishes early still counts.
    const int before = Loads;
    Frame->Init();
    Frame->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Loads > before; }, 10000));
}

// Append takes no time of its own, so the clock is set to the wanted moment for the call and then
// put back.
qint64 SongsFixture::AddHistory(const QString& title, const QDateTime& at, const QString& station) {
    const QDateTime now = FNow;
    FNow = at;
    EXPECT_TRUE(Store::History::Append(*FUser, title, "1999", "uuid-" + station, station));
    FNow = now;
    const auto id = FUser->ReadValue("test", "select max(ID_SONGHISTORY) from RADIO_HISTORY");
    return id ? id->toLongLong() : 0;
}

qint64 SongsFixture::AddFavourite(const QString& title, const QDateTime& at) {
    const auto id =
        Store::Favourites::Insert(*FUser, {0, at, title, "Radio One", "uuid-1", "Rock", "1984"});
    EXPECT_TRUE(id);
    return id.value_or(0);
}

QString SongsFixture::SaveCover(qint64 id, const QColor& colour) {
    QImage cover(200, 200, QImage::Format_RGB32);
    cover.fill(colour);
    const QString file = QDir(Covers()).filePath(QString::number(id) + ".png");
    EXPECT_TRUE(cover.save(file));
    return file;
}

QStringList SongsFixture::ShownTitles() const {
    QStringList titles;
    for (int row = 0; row < Frame->Model()->rowCount(); ++row)
        titles.append(Frame->Model()->index(row).data().toString());
    return titles;
}

// Scrolling comes first because a row out of view has a rectangle outside the viewport. visualRect
// is in viewport coordinates, so the click goes to the viewport and not to the list.
void SongsFixture::ClickRow(int row) {
    const QModelIndex index = Frame->Model()->index(row);
    OnlyChild<QListView>(*Frame)->scrollTo(index);
    const QRect rect = OnlyChild<QListView>(*Frame)->visualRect(index);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(OnlyChild<QListView>(*Frame)->viewport(), Qt::LeftButton, {}, rect.center());
}

void SongsFixture::Click(QToolButton* button) {
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// A key press and release on the focused list, as the listener types it.
void SongsFixture::Key(int key) {
    OnlyChild<QListView>(*Frame)->setFocus();
    QTest::keyClick(OnlyChild<QListView>(*Frame), Qt::Key(key));
}

namespace {
QMessageBox* OpenConfirmation() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}
} // namespace

// SQLite fires the trigger once per row, so a delete that matches no row still succeeds. The table
// needs a row for the refusal to show.
void SongsFixture::RefuseDeletes(const QString& table) {
    ASSERT_TRUE(FUser->Write("test", [&](Store::StoreTx& tx) {
        return tx.Exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON " + table +
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
}

bool SongsFixture::ConfirmationOpen() {
    return OpenConfirmation() != nullptr;
}

// Does not wait for the box: it must already be open when this is called.
void SongsFixture::AnswerConfirm(bool yes) {
    QMessageBox* box = OpenConfirmation();
    ASSERT_NE(box, nullptr) << "no confirmation open";
    EXPECT_EQ(box->text(), QStringLiteral("Clear the list?"));
    QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
}
