/*
 * A whole radio screen is built over the fixture's store and driven from a double click on a
 * station to a playing stream and back to silence. The session gets its player from a factory that
 * hands out a fake, and the test keeps a plain pointer to it to see which address was opened. The
 * frame works on the session and the store, so they are created in the order store, session, frame
 * and released in reverse. At the end the screen is drawn into pictures, which are written to disk
 * only on request.
 */
#include "../radiopanel/RadioFakes.h"
#include "LibraryControls.h"
#include "LibraryFixture.h"
#include "core/library/TStationListModel.h"
#include "core/nowplaying/LazySongStore.h"
#include "ui/frames/radio/TRadioFrameFactory.h"

#include <QApplication>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>

// The radio screen as the main window builds it: library and player area over one store.
class LibraryFrame : public LibraryFixture {
protected:
    void SetUp() override {
        LibraryFixture::SetUp();
        TLibrarySources lib;
        lib.User = FUser.get();
        Around.PictureFolder = ImgCache();
        lib.Host = &Around;
        TRadioSessionParts parts;
        // The session's side owns the fake through the returned unique_ptr; Player merely points
        // at it and must not be used after the session is gone.
        parts.Players = [this]() -> std::unique_ptr<IStreamPlayer> {
            auto p = std::make_unique<FakePlayer>();
            Player = p.get();
            return p;
        };
        // The store is looked up when the lambda is called, not when the session is built.
        parts.Songs = nowplaying::LazySongStore([this] { return FUser.get(); });
        Session = std::make_unique<TRadioSession>(std::move(parts));
        Frame.reset(CreateRadioFrame(nullptr, *Session, lib));
        Frame->resize(440, 720);
        Frame->show();
    }
    void TearDown() override {
        // The frame was built with a reference to the session and a plain pointer to the user
        // store, so it goes first and the fixture's store last.
        Frame.reset();
        Session.reset();
        LibraryFixture::TearDown();
    }
    // Stays null until the factory is called, so a test checks it before use.
    FakePlayer* Player = nullptr;
    std::unique_ptr<TRadioSession> Session;
    std::unique_ptr<TFrameRadio> Frame;
};

TEST_F(LibraryFrame, InitLoadsLibraryAndDoubleClickPlays) {
    const qint64 cat = AddCat(QStringLiteral("Favourites"), 10);
    AddCat(QStringLiteral("Jazz & Blues"), 20);
    AddCat(QStringLiteral("News"), 30);
    AddStation(cat, QStringLiteral("Radio Paradise"), 10);
    AddStation(cat, QStringLiteral("Rock & Roll Classics"), 20);
    AddStation(cat, QStringLiteral("SomaFM Groove Salad"), 30);
    // Init does the loading, so the categories and stations must be in the store by now.
    Frame->Init();
    auto* lb = Frame->findChild<QListView*>(QStringLiteral("lb"));
    ASSERT_NE(lb, nullptr);
    EXPECT_EQ(TLibraryControls(*Frame->Library()).lbCat->count(), 3);
    EXPECT_EQ(lb->model()->rowCount(), 3);
    const QModelIndex second = lb->model()->index(1, 0);
    const QPoint at = lb->visualRect(second).center();
    // Item views take mouse events on their viewport, so both the point and the receiver are the
    // viewport's. On a release the left button is the cause but no longer held, hence NoButton as
    // the state.
    const auto send = [&](QEvent::Type type) {
        QMouseEvent e(type, QPointF(at), lb->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(lb->viewport(), &e);
    };
    // Qt delivers a double click as press, release, double click, release; the list gets the same
    // sequence.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        send(t);
    ASSERT_NE(Player, nullptr);
    ASSERT_FALSE(Player->OpenedUrls.isEmpty());
    EXPECT_EQ(Player->OpenedUrls.last(), QStringLiteral("http://127.0.0.1:9/20"));
    // Opening is completed by hand, and the events it may have queued are run before the state is
    // checked.
    Player->FinishLast(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Frame->IsPlaying());
    // The media key passed on by the main window stops it again.
    Frame->FrameKeyDown(Qt::Key_MediaTogglePlayPause, Qt::NoModifier);
    EXPECT_FALSE(Frame->IsPlaying());

    // Pictures of the screen for a look at the skin when VYRENTA_SHOT_DIR names a folder.
    const QString dir = qEnvironmentVariable("VYRENTA_SHOT_DIR");
    // The grab is checked on every run, so drawing is tested even when no folder is named and
    // nothing is saved.
    const auto shoot = [&](const char* name) {
        const QPixmap shot = Frame->grab();
        EXPECT_FALSE(shot.isNull());
        if (!dir.isEmpty())
            shot.save(QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    shoot("radio-library");
    Frame->Library()->PopupMenuStationsPopup(); // the circle buttons come with the menu
    EXPECT_TRUE(Frame->findChild<QWidget*>(QStringLiteral("BtnAdd"))->isVisible());
    shoot("radio-library-buttons");
}
