/*
 * Builds the library's widgets and menus and routes their input. The constructor creates the
 * search edit, category bar, station list and menus, then connects them. Buttons, menu entries and
 * keys for the same action end in the same method, so MoveStation serves all three, while requests
 * to other screens leave through the callbacks in F. Changing the current tab loads its stations,
 * and changing the current row refreshes the circle buttons that float over the list. Text in the
 * search edit either starts a delayed search through TimerInput or, when it begins with "http", is
 * played as an address.
 */
#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/library/LibraryArt.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/radio/library/TStationDelegate.h"
#include "ui/frames/radio/library/TStationListModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Diameter of the circle buttons. The 23px border radius in cCircleStyle is half of it, so the two
// must change together.
constexpr int cCircle = 46;

const char* const cCircleStyle =
    "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #394056,"
    " stop:1 #262B3A); border: 1px solid rgba(255,255,255,40); border-radius: 23px; }"
    "QToolButton:hover { background: #454D66; border-color: rgba(242,184,41,150); }"
    "QToolButton:pressed { background: rgba(242,184,41,90); }";

// The 14px radius is half of the 28 units MakeButton gives a flat button, which makes the hover
// area round.
const char* const cFlatStyle =
    "QToolButton { background: transparent; border: none; border-radius: 14px; }"
    "QToolButton:hover { background: rgba(255,255,255,20); }";

// The selector names the edit's objectName, so renaming the edit drops the style. The 17px radius
// is half of the fixed height of 34 set in BuildTop.
const char* const cSearchStyle =
    "QLineEdit#SearchEdit { background: rgba(255,255,255,12); color: #E8EAF0;"
    " border: 1px solid rgba(255,255,255,26); border-radius: 17px; padding: 0 10px;"
    " selection-background-color: #F2B829; selection-color: #15171F; }"
    "QLineEdit#SearchEdit:focus { border-color: rgba(242,184,41,160); }";

const char* const cListStyle =
    "QListView#lb { background: transparent; border: none; outline: 0; }"
    "QListView#lb QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
    "QListView#lb QScrollBar::handle:vertical { background: rgba(255,255,255,40);"
    " border-radius: 3px; min-height: 30px; }"
    "QListView#lb QScrollBar::add-line, QListView#lb QScrollBar::sub-line { height: 0; }";

QToolButton* MakeButton(QWidget* parent, const char* name, const QIcon& icon, const QString& tip,
                        bool circle) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was, so the station list goes on receiving the
    // keys that lbKeyDown handles.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QString::fromLatin1(circle ? cCircleStyle : cFlatStyle));
    b->setIconSize(circle ? QSize(22, 22) : QSize(18, 18));
    b->setFixedSize(circle ? QSize(cCircle, cCircle) : QSize(28, 28));
    return b;
}

} // namespace

// ConnectControls must come last because it dereferences the controls, the menus and the list's
// selection model that the three build steps create.
TRadioLibrary::TRadioLibrary(TLibraryServices services, QObject* parent)
    : QObject(parent), F(std::move(services)) {
    setObjectName(QStringLiteral("TFrameRadio"));
    BuildTop();
    BuildStations();
    BuildMenus();
    ConnectControls();
}

// The areas normally belong to the frame that placed them; unplaced ones go with the library.
TRadioLibrary::~TRadioLibrary() {
    // A QPointer turns null when its widget is destroyed, so areas already deleted with their
    // frame are skipped, and those that still have a parent are left to it.
    for (QPointer<QWidget> w : {QPointer<QWidget>(SearchEdit), FTop, FStations})
        if (w && !w->parent())
            delete w;
    // Both menus are created without a parent, so the library has to delete them itself.
    delete PopupMenuStations;
    delete PopupMenuCat;
}

QWidget* TRadioLibrary::SearchArea() const {
    return SearchEdit;
}

void TRadioLibrary::BuildTop() {
    // This area and the search edit start without a parent; the one that places them becomes their
    // owner, which the destructor checks.
    FTop = new QWidget;
    FTop->setObjectName(QStringLiteral("LayoutLibraryTop"));
    SearchEdit = new QLineEdit;
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setPlaceholderText(QStringLiteral("enter a name, genre or link"));
    // This call creates the clear action that ConnectControls later looks up by its object name,
    // so it has to come before the connecting.
    SearchEdit->setClearButtonEnabled(true);
    SearchEdit->setFixedHeight(34);
    SearchEdit->setStyleSheet(QString::fromLatin1(cSearchStyle));
    QAction* find = SearchEdit->addAction(LibraryArt::Find(), QLineEdit::LeadingPosition);
    find->setObjectName(QStringLiteral("SearchEditFind"));
    connect(find, &QAction::triggered, this, &TRadioLibrary::SearchEditClickFind);

    lbCat = new TCategoryBar(FTop);
    BtnCatBack = MakeButton(FTop, "BtnCatBack", LibraryArt::Back(), tr("Scroll back"), false);
    BtnCatNext = MakeButton(FTop, "BtnCatNext", LibraryArt::Next(), tr("Scroll on"), false);
    BtnCatEdit = MakeButton(FTop, "BtnCatEdit", LibraryArt::Edit(), tr("Edit categories"), false);
    BtnWiz = MakeButton(FTop, "BtnWiz", LibraryArt::Wizard(), tr("Station wizard"), false);

    auto* bar = new QHBoxLayout(FTop);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    bar->addWidget(BtnCatBack);
    // The stretch of 1 gives the category bar all the width that the fixed-size buttons leave
    // over.
    bar->addWidget(lbCat, 1);
    bar->addWidget(BtnCatNext);
    bar->addWidget(BtnCatEdit);
    bar->addWidget(BtnWiz);
}

void TRadioLibrary::BuildStations() {
    FStations = new QWidget;
    FStations->setObjectName(QStringLiteral("LayoutStationList"));
    FModel = new TStationListModel(this);
    lb = new QListView(FStations);
    lb->setObjectName(QStringLiteral("lb"));
    lb->setModel(FModel);
    // The view does not take ownership of its delegate, so the delegate gets the view as its
    // parent.
    lb->setItemDelegate(new TStationDelegate(lb));
    // Lets the view measure one row and reuse the result. This holds as long as the delegate
    // returns the same height for each row.
    lb->setUniformItemSizes(true);
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    lb->setDragEnabled(false);
    lb->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb->setContextMenuPolicy(Qt::CustomContextMenu);
    // Without tracking, the list would get mouse moves only while a button is pressed, and the
    // delegate's hover background depends on them.
    lb->setMouseTracking(true);
    lb->setStyleSheet(QString::fromLatin1(cListStyle));
    auto* box = new QVBoxLayout(FStations);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(lb);

    // The circle buttons are children of the area but not part of its layout. They lie over the
    // list, and PlaceStationButtons positions them by hand.
    BtnAdd = MakeButton(FStations, "BtnAdd", LibraryArt::Add(), tr("Add station"), true);
    BtnDel = MakeButton(FStations, "BtnDel", LibraryArt::Delete(), tr("Delete station"), true);
    BtnHP = MakeButton(FStations, "BtnHP", LibraryArt::Homepage(), QString(), true);
    BtnUp = MakeButton(FStations, "BtnUp", LibraryArt::Up(), tr("Move up"), true);
    BtnDown = MakeButton(FStations, "BtnDown", LibraryArt::Down(), tr("Move down"), true);
    for (QToolButton* b : {BtnAdd, BtnDel, BtnHP, BtnUp, BtnDown})
        b->hide();
    // The three filters serve eventFilter: the area for resizing, the list for key presses and the
    // search edit for key releases.
    FStations->installEventFilter(this);
    lb->installEventFilter(this);
    SearchEdit->installEventFilter(this);
}

void TRadioLibrary::BuildMenus() {
    PopupMenuStations = new QMenu;
    PopupMenuStations->setObjectName(QStringLiteral("PopupMenuStations"));
    MenuUp = PopupMenuStations->addAction(QStringLiteral("Move up"));
    MenuUp->setObjectName(QStringLiteral("MenuUp"));
    MenuDown = PopupMenuStations->addAction(QStringLiteral("Move down"));
    MenuDown->setObjectName(QStringLiteral("MenuDown"));
    // The submenu stays empty here; PopupMenuStationsPopup fills it with the current categories
    // each time.
    MenuMove = PopupMenuStations->addMenu(QStringLiteral("Move to"));
    MenuMove->setObjectName(QStringLiteral("MenuMove"));
    PopupMenuStations->addSeparator();
    MenuDel = PopupMenuStations->addAction(QStringLiteral("Delete"));
    MenuDel->setObjectName(QStringLiteral("MenuDel"));
    connect(MenuUp, &QAction::triggered, this, [this] { MoveStation(VyrUtil::maUp); });
    connect(MenuDown, &QAction::triggered, this, [this] { MoveStation(VyrUtil::maDown); });
    connect(MenuDel, &QAction::triggered, this, [this] { MoveStation(VyrUtil::maDelete); });

    PopupMenuCat = new QMenu;
    PopupMenuCat->setObjectName(QStringLiteral("PopupMenuCat"));
    MenuDelCat = PopupMenuCat->addAction(QStringLiteral("Delete"));
    MenuDelCat->setObjectName(QStringLiteral("MenuDelCat"));
    connect(MenuDelCat, &QAction::triggered, this, [this] { MoveCat(VyrUtil::maDelete); });
}

void TRadioLibrary::ConnectControls() {
    connect(lb, &QListView::doubleClicked, this, [this] { StartRadio(); });
    // The selection model comes into being with setModel. Setting another model later would
    // replace it, and this connection would be lost.
    connect(lb->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { lbChange(); });
    // The menu is prepared before it is shown, so its entries match the current selection. The
    // position is relative to the viewport, hence the mapping through it.
    connect(lb, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenuStationsPopup();
        PopupMenuStations->popup(lb->viewport()->mapToGlobal(pos));
    });
    // Setting the current row from code gets here too, so a changed tab loads its stations without
    // a further call.
    connect(lbCat, &QListWidget::currentRowChanged, this, [this] { lbCatChange(); });
    lbCat->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbCat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuCat->popup(lbCat->mapToGlobal(pos)); });
    lbCat->OnDragEnter = [this] {
        Log(this, QStringLiteral("lbCatDragEnter"));
        flDragging = true;
        bCatPosChange = true;
    };
    // Leaves bCatPosChange set: the drag may have moved a tab before leaving, and OnMouseUp then
    // still calls CatUpdatePos.
    lbCat->OnDragLeave = [this] {
        Log(this, QStringLiteral("lbCatDragLeave"));
        flDragging = false;
    };
    lbCat->OnDrop = [this](const QString& source) {
        flDragging = false;
        LogValue(this, QStringLiteral("Drop from "), source);
        // The bar has moved the tab by now: what is on screen is the order to keep.
        bCatPosChange = true;
        CatUpdatePos();
    };
    lbCat->OnMouseUp = [this] {
        flDragging = false;
        if (bCatPosChange)
            CatUpdatePos();
    };
    connect(BtnCatBack, &QToolButton::clicked, this,
            [this] { lbCat->ScrollBy(-TCategoryBar::cScrollStep); });
    connect(BtnCatNext, &QToolButton::clicked, this,
            [this] { lbCat->ScrollBy(TCategoryBar::cScrollStep); });
    connect(BtnCatEdit, &QToolButton::clicked, this, [this] { Call(F.ShowCatEditor); });
    connect(BtnWiz, &QToolButton::clicked, this, [this] { Call(F.ShowWizard); });
    connect(BtnAdd, &QToolButton::clicked, this, &TRadioLibrary::BtnAddClick);
    connect(BtnDel, &QToolButton::clicked, this, &TRadioLibrary::BtnDelClick);
    connect(BtnHP, &QToolButton::clicked, this, &TRadioLibrary::BtnHPClick);
    connect(BtnUp, &QToolButton::clicked, this, [this] { MoveStation(VyrUtil::maUp); });
    connect(BtnDown, &QToolButton::clicked, this, [this] { MoveStation(VyrUtil::maDown); });
    // textEdited reports the listener's edits, not clear() or setText() called from code. Code
    // that clears the edit therefore resets FSearchTextLen itself.
    connect(SearchEdit, &QLineEdit::textEdited, this, &TRadioLibrary::SearchEditTyping);
    // The clear glyph is the edit's own action; pressing it is the listener clearing the search.
    for (QAction* a : SearchEdit->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("_q_qlineeditclearaction"))
            connect(a, &QAction::triggered, this, &TRadioLibrary::SearchEditClickClear);
    // Each start() begins the wait anew, so a run of quick edits ends in one search, cTimerInputMs
    // after the last of them.
    TimerInput.setSingleShot(true);
    TimerInput.setInterval(cTimerInputMs);
    connect(&TimerInput, &QTimer::timeout, this, &TRadioLibrary::TimerInputTimer);
}

bool TRadioLibrary::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FStations && event->type() == QEvent::Resize)
        PlaceStationButtons();
    // A key that lbKeyDown uses up stops here; any other goes on to the list's own handling, such
    // as moving the selection with the arrows.
    if (watched == lb && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (lbKeyDown(key->key(), key->modifiers()))
            return true;
    }
    // The text already contains the typed character when its key is released, so SearchEditKeyUp
    // can judge the whole input.
    if (watched == SearchEdit && event->type() == QEvent::KeyRelease)
        SearchEditKeyUp(static_cast<QKeyEvent*>(event)->key());
    return QObject::eventFilter(watched, event);
}

void TRadioLibrary::lbChange() {
    UpdateStationButtons();
    const int row = SelectedRow();
    if (row >= 0) {
        const QString hp = FModel->Item(row).URLHomepage;
        BtnHP->setToolTip(hp);
        // BtnDel stands for the whole set of buttons here: while they are hidden, selecting a
        // station with a homepage must not bring up BtnHP alone.
        BtnHP->setVisible(!hp.isEmpty() && BtnDel->isVisible());
    }
    Call(F.CloseSideMenu);
}

void TRadioLibrary::lbCatChange() {
    // There is no current tab when the bar is empty; then nothing is loaded, but the side menu
    // still closes.
    QListWidgetItem* tab = lbCat->currentItem();
    if (tab)
        LoadStations(TCategoryBar::TabId(tab));
    Call(F.CloseSideMenu);
}

// Puts the buttons at the right edge, counted from the list's size. With a list of 400 by 500,
// BtnDel is centred at 325, 452 and ends 25 above the bottom; BtnHP lies at 255, 452 and BtnAdd at
// 325, 382. Centres 70 apart leave a gap of 24 between circles of 46.
void TRadioLibrary::PlaceStationButtons() {
    const QRect r = lb->geometry();
    // Positions name the centres of the circles, measured in the list.
    const auto place = [&](QToolButton* b, int x, int y) {
        b->move(r.left() + x - cCircle / 2, r.top() + y - cCircle / 2);
        // The list is a sibling of the buttons, so they are raised to stay on top of it.
        b->raise();
    };
    const int delX = r.width() - 75;
    const int delY = r.height() - 25 - cCircle / 2;
    place(BtnDel, delX, delY);
    place(BtnHP, delX - 70, delY);
    place(BtnAdd, delX, delY - 70);
    place(BtnUp, delX, 60);
    place(BtnDown, delX, 130);
}

void TRadioLibrary::UpdateStationButtons() {
    PlaceStationButtons();
    if (FirstVisibleRow() < 0) {
        HideStationButtons();
        return;
    }
    const int row = SelectedRow();
    if (row >= 0)
        BtnHP->setToolTip(FModel->Item(row).URLHomepage);
    lb->viewport()->update(); // the drag grip follows the selection
}

// The update has to come first, since it hides all five buttons when FirstVisibleRow is negative.
// Showing them afterwards keeps BtnAdd within reach in an empty list.
void TRadioLibrary::ShowStationButtons() {
    UpdateStationButtons();
    const int row = SelectedRow();
    const QString hp = row >= 0 ? FModel->Item(row).URLHomepage : QString();
    BtnHP->setToolTip(hp);
    BtnHP->setVisible(!hp.isEmpty());
    for (QToolButton* b : {BtnAdd, BtnDel, BtnUp, BtnDown})
        b->setVisible(true);
}

void TRadioLibrary::HideStationButtons() {
    for (QToolButton* b : {BtnAdd, BtnDel, BtnHP, BtnUp, BtnDown})
        b->hide();
}

void TRadioLibrary::BtnHPClick() {
    // The tooltip doubles as the store for the homepage address: the methods that react to the
    // selection write it there. Any other text in it would be opened as an address.
    const QString hp = BtnHP->toolTip();
    if (!hp.isEmpty() && F.OpenURL)
        F.OpenURL(hp);
}

void TRadioLibrary::PopupMenuStationsPopup() {
    ShowStationButtons();
    // Deletes the entries of the previous popup along with their connections, so categories are
    // not listed twice.
    MenuMove->clear();
    const bool selected = SelectedRow() >= 0;
    int visible = 0;
    // Hidden rows do not count, because moving needs a second row in view. Ten stations with nine
    // of them hidden give 1, and both move entries are disabled.
    for (int i = 0; i < FModel->rowCount(); ++i)
        visible += lb->isRowHidden(i) ? 0 : 1;
    MenuUp->setEnabled(selected && visible > 1);
    MenuDown->setEnabled(selected && visible > 1);
    MenuDel->setEnabled(selected);
    MenuMove->setEnabled(selected);
    if (!selected || !Db())
        return;
    Log(this, QStringLiteral("CurCat = %1").arg(FCurCat));
    for (const Store::CategoryRow& cat : Store::Categories::InStoredOrder(*Db())) {
        if (cat.id == FCurCat)
            continue;
        QAction* entry = MenuMove->addAction(cat.name);
        entry->setData(cat.id);
        // The lambda runs long after the loop, so it captures a copy of the id rather than the
        // loop's row.
        const qint64 target = cat.id;
        connect(entry, &QAction::triggered, this, [this, target] { MenuMoveClick(target); });
    }
}

bool TRadioLibrary::lbKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    Log(this, QStringLiteral("lbKeyDown %1").arg(key));
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Delete:
        MoveStation(VyrUtil::maDelete);
        return true;
    case Qt::Key_Escape:
        Call(F.HomeButton);
        return true;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        // While another frame is visible the key is reported as unused, so that it does not start
        // or stop the radio here.
        if (F.OtherFrameVisible && F.OtherFrameVisible())
            return false;
        if (F.IsPlaying && F.IsPlaying())
            Call(F.StopPlay);
        else
            StartRadio();
        return true;
    case Qt::Key_F:
        SearchEdit->setFocus();
        return true;
    case Qt::Key_C:
        Call(F.ShowCatEditor);
        return true;
    case Qt::Key_W:
        Call(F.ShowWizard);
        return true;
    case Qt::Key_Space: {
        PopupMenuStationsPopup();
        QWidget* frame = FStations->window();
        // A key press carries no mouse position, so the menu opens at a fixed point in the window.
        PopupMenuStations->popup(frame->mapToGlobal(QPoint(80, 150)));
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain arrows are left to the list, which moves the selection; with Ctrl they move the
        // station itself.
        if (!ctrl)
            return false;
        MoveStation(key == Qt::Key_Up ? VyrUtil::maUp : VyrUtil::maDown);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        SelectNeighbourTab(key == Qt::Key_Left ? -1 : 1);
        return true;
    default:
        return false;
    }
}

// Growth of more than one character in a single edit counts as a paste: from 0 to 24 characters
// sets the flag, from 3 to 4 clears it. Under three characters the pending search is dropped.
void TRadioLibrary::SearchEditTyping() {
    const int len = int(SearchEdit->text().size());
    FSearchTextPasted = len - FSearchTextLen > 1;
    FSearchTextLen = len;
    if (len < 3)
        TimerInput.stop();
    else
        TimerInput.start();
}

// Runs after SearchEditTyping for the same key, and relies on that method's paste flag. A pasted
// address plays on the next key release, while one typed by hand waits for Enter, since its end
// cannot be known.
void TRadioLibrary::SearchEditKeyUp(int key) {
    Call(F.CloseSideMenu);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString text = SearchEdit->text().trimmed();
    if (text.left(4).compare(QStringLiteral("http"), Qt::CaseInsensitive) == 0) {
        TimerInput.stop(); // an address is never a search text
        if (enter || FSearchTextPasted) {
            // Emptying the edit before playing also covers Ctrl+V: releasing V plays the address,
            // and the release of Ctrl then finds no address to play again.
            SearchEdit->clear();
            FSearchTextLen = 0;
            FSearchTextPasted = false;
            PlayTypedAddress(text);
        }
        return;
    }
    if (enter) {
        // Enter searches at once and with any length; the limit of three characters holds for the
        // delayed search.
        TimerInputTimer();
        return;
    }
    if (SearchEdit->text().size() > 2)
        TimerInput.start();
}

void TRadioLibrary::PlayTypedAddress(const QString& address) {
    if (F.IsPlaying && F.IsPlaying())
        Call(F.StopPlay);
    // One identifier serves both playing and storing, so the station that is playing can be
    // matched with the row saved later.
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (F.StartPlay)
        F.StartPlay(QStringLiteral("New Station"), address, uuid, QString(), QString());
    // Returns before the prompt is answered, so the lambda carries its own copies of the address
    // and the identifier.
    AskText(QStringLiteral("Name"),
            [this, address, uuid](const QString& name) { StoreTypedStation(name, address, uuid); });
}

// The station plays already, so a cancelled name prompt still keeps it (with an empty name).
void TRadioLibrary::StoreTypedStation(const QString& name, const QString& address,
                                      const QString& uuid) {
    if (!Db())
        return;
    Db()->SaveCustomStation(name, address, uuid, FCurCat);
    StationsUpdatePos();
    // Reloads last, so that the list shows the station just saved.
    LoadStations(FCurCat);
}

void TRadioLibrary::SearchEditClickFind() {
    TimerInputTimer();
}

void TRadioLibrary::TimerInputTimer() {
    // Enter and the find glyph call this method directly; a timer still running would otherwise
    // repeat the same search.
    TimerInput.stop();
    Call(F.CombiSearch);
}

void TRadioLibrary::SearchEditClickClear() {
    SearchEdit->clear();
    TimerInput.stop();
    FSearchTextLen = 0;
    Call(F.HideSearchResults);
    // Selecting the current tab again would emit no signal, so its stations are loaded directly.
    // Without a current tab, setCurrentRow(0) does change the row and loads through lbCatChange.
    if (QListWidgetItem* tab = lbCat->currentItem())
        LoadStations(TCategoryBar::TabId(tab));
    else if (lbCat->count() > 0)
        lbCat->setCurrentRow(0);
    Call(F.CloseSearch);
}

// Returns at once; onYes runs later, when the box is finished with Yes. Since this object is the
// connection's context, the callback is dropped if the library is destroyed first.
void TRadioLibrary::Ask(const QString& question, std::function<void()> onYes) {
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), question,
                                QMessageBox::Yes | QMessageBox::No, FStations->window());
    box->setObjectName(QStringLiteral("ConfirmDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Enter pressed without reading answers No, so the action needs a deliberate Yes.
    box->setDefaultButton(QMessageBox::No);
    connect(box, &QMessageBox::finished, this, [onYes = std::move(onYes)](int result) {
        if (result == QMessageBox::Yes)
            onYes();
    });
    box->open();
}

// Calls onAnswer when the dialog finishes, accepted or not. A cancelled dialog gives an empty
// string, which the receiver cannot tell from an empty answer.
void TRadioLibrary::AskText(const QString& prompt, std::function<void(const QString&)> onAnswer) {
    auto* dialog = new QInputDialog(FStations->window());
    dialog->setObjectName(QStringLiteral("InputDialog") + prompt);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Add Station"));
    dialog->setLabelText(prompt);
    dialog->setTextValue(QString());
    connect(dialog, &QInputDialog::finished, this,
            [dialog, onAnswer = std::move(onAnswer)](int result) {
                // The dialog can still be read here, because deletion on close is deferred until
                // control is back in the event loop.
                onAnswer(result == QDialog::Accepted ? dialog->textValue() : QString());
            });
    dialog->open();
}
