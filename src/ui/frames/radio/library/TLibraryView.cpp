/*
 * Builds the controls of the station library and wires their input to the controller and to
 * signals. The search edit, the top bar and the station area are created without a parent, so that
 * a frame can place each of them separately. The constructor builds the widgets and menus first
 * and connects them afterwards, since the connections need the finished controls. Changes of the
 * current tab or station pass through lbCatChange and lbChange, keys and resizes through
 * eventFilter, and category drags through two shared flags that decide when the tab order is
 * written back. Questions to the listener open without blocking and continue in callbacks.
 */
#include "ui/frames/radio/library/TLibraryView.h"

#include "core/library/TLibraryController.h"
#include "core/library/TStationListModel.h"
#include "core/log/VyrDebug.h"
#include "ui/frames/radio/library/LibraryArt.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TStationDelegate.h"
#include "ui/widgets/ClearButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The diameter of a circle button. The style below rounds with a radius of 23, half of it, so both
// must change together.
constexpr int cCircle = 46;

const char* const cCircleStyle =
    "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #394056,"
    " stop:1 #262B3A); border: 1px solid rgba(255,255,255,40); border-radius: 23px; }"
    "QToolButton:hover { background: #454D66; border-color: rgba(242,184,41,150); }"
    "QToolButton:pressed { background: rgba(242,184,41,90); }";

// The radius of 14 is half of the 28 px that MakeButton gives a flat button, so the hover
// background is round.
const char* const cFlatStyle =
    "QToolButton { background: transparent; border: none; border-radius: 14px; }"
    "QToolButton:hover { background: rgba(255,255,255,20); }";

// The radius of 17 is half of the edit's fixed height of 34, which gives it round ends.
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
    // Also the name under which the button can be looked up, so it has to match the member's name.
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus on the station list; Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(QString::fromLatin1(circle ? cCircleStyle : cFlatStyle));
    b->setIconSize(circle ? QSize(22, 22) : QSize(18, 18));
    b->setFixedSize(circle ? QSize(cCircle, cCircle) : QSize(28, 28));
    return b;
}

} // namespace

TLibraryView::TLibraryView(TLibraryController& controller, QObject* parent)
    : QObject(parent), FCtl(controller) {
    setObjectName(QStringLiteral("TFrameRadio"));
    BuildTop();
    BuildStations();
    BuildMenus();
    ConnectControls();
    ConnectCategoryBar();
}

// The areas normally belong to the frame that placed them; unplaced ones go with the view.
TLibraryView::~TLibraryView() {
    for (QPointer<QWidget> w : {QPointer<QWidget>(SearchEdit), FTop, FStations})
        if (w && !w->parent())
            delete w;
    // The menus are created without a parent, so nothing else deletes them. MenuMove is a child of
    // PopupMenuStations and goes with it.
    delete PopupMenuStations;
    delete PopupMenuCat;
}

QWidget* TLibraryView::SearchArea() const {
    return SearchEdit;
}

void TLibraryView::BuildTop() {
    FTop = new QWidget;
    FTop->setObjectName(QStringLiteral("LayoutLibraryTop"));
    SearchEdit = new QLineEdit;
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setAccessibleName(tr("Search stations"));
    SearchEdit->setPlaceholderText(tr("enter a name, genre or link"));
    SearchEdit->setFixedHeight(34);
    SearchEdit->setStyleSheet(QString::fromLatin1(cSearchStyle));
    QAction* find = SearchEdit->addAction(LibraryArt::Find(), QLineEdit::LeadingPosition);
    find->setObjectName(QStringLiteral("SearchEditFind"));
    find->setText(tr("Search")); // the name a screen reader reads for the icon
    connect(find, &QAction::triggered, this, &TLibraryView::SearchEditClickFind);

    lbCat = new TCategoryBar(FTop);
    lbCat->setAccessibleName(tr("Categories"));
    BtnCatBack = MakeButton(FTop, "BtnCatBack", LibraryArt::Back(), tr("Scroll back"), false);
    BtnCatNext = MakeButton(FTop, "BtnCatNext", LibraryArt::Next(), tr("Scroll on"), false);
    BtnCatEdit = MakeButton(FTop, "BtnCatEdit", LibraryArt::Edit(), tr("Edit categories"), false);
    BtnWiz = MakeButton(FTop, "BtnWiz", LibraryArt::Wizard(), tr("Station wizard"), false);

    auto* bar = new QHBoxLayout(FTop);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    bar->addWidget(BtnCatBack);
    // The stretch gives the bar the width left over by the four fixed buttons, and that width
    // limits how wide a tab can be.
    bar->addWidget(lbCat, 1);
    bar->addWidget(BtnCatNext);
    bar->addWidget(BtnCatEdit);
    bar->addWidget(BtnWiz);
}

void TLibraryView::BuildStations() {
    FStations = new QWidget;
    FStations->setObjectName(QStringLiteral("LayoutStationList"));
    lb = new QListView(FStations);
    lb->setObjectName(QStringLiteral("lb"));
    lb->setAccessibleName(tr("Stations"));
    // The view does not take ownership of the model. Setting a model also creates the selection
    // model that ConnectControls listens to; setting another one later would leave that connection
    // on the old selection model.
    lb->setModel(FCtl.Model());
    // The list does not own its delegate either; the parent makes sure it is deleted with the
    // list.
    lb->setItemDelegate(new TStationDelegate(lb));
    // The list measures one row and uses that size for the others, so the delegate must give all
    // rows the same height.
    lb->setUniformItemSizes(true);
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    lb->setDragEnabled(false);
    lb->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse moves reach the list without a pressed button, which hover effects on rows depend on.
    lb->setMouseTracking(true);
    lb->setStyleSheet(QString::fromLatin1(cListStyle));
    LabelLibraryProblem = new QLabel(FStations);
    LabelLibraryProblem->setObjectName(QStringLiteral("LabelLibraryProblem"));
    LabelLibraryProblem->setWordWrap(true);
    LabelLibraryProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelLibraryProblem->setStyleSheet(
        QStringLiteral("QLabel { color: #FDD14E; background: rgba(0, 0, 0, 64); padding: 8px; }"));
    // Hidden widgets take no room in the layout, so the list fills the whole area until the label
    // is shown.
    LabelLibraryProblem->hide();
    auto* box = new QVBoxLayout(FStations);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(LabelLibraryProblem);
    box->addWidget(lb);

    // The circles are children of the area but not in its layout: they float over the list, and
    // PlaceStationButtons has to position them.
    BtnAdd = MakeButton(FStations, "BtnAdd", LibraryArt::Add(), tr("Add station"), true);
    BtnDel = MakeButton(FStations, "BtnDel", LibraryArt::Delete(), tr("Delete station"), true);
    // The tool tip starts empty because it shows the homepage of the selected station, which is
    // set on each selection change.
    BtnHP = MakeButton(FStations, "BtnHP", LibraryArt::Homepage(), QString(), true);
    BtnUp = MakeButton(FStations, "BtnUp", LibraryArt::Up(), tr("Move up"), true);
    BtnDown = MakeButton(FStations, "BtnDown", LibraryArt::Down(), tr("Move down"), true);
    for (QToolButton* b : {BtnAdd, BtnDel, BtnHP, BtnUp, BtnDown})
        b->hide();
    // The area is watched for resizes, the list for key presses and the search edit for key
    // releases; eventFilter tells them apart by the watched object.
    FStations->installEventFilter(this);
    lb->installEventFilter(this);
    SearchEdit->installEventFilter(this);
}

void TLibraryView::BuildMenus() {
    PopupMenuStations = new QMenu;
    PopupMenuStations->setObjectName(QStringLiteral("PopupMenuStations"));
    MenuUp = PopupMenuStations->addAction(tr("Move up"));
    MenuUp->setObjectName(QStringLiteral("MenuUp"));
    MenuDown = PopupMenuStations->addAction(tr("Move down"));
    MenuDown->setObjectName(QStringLiteral("MenuDown"));
    MenuMove = PopupMenuStations->addMenu(tr("Move to"));
    MenuMove->setObjectName(QStringLiteral("MenuMove"));
    PopupMenuStations->addSeparator();
    MenuDel = PopupMenuStations->addAction(tr("Delete"));
    MenuDel->setObjectName(QStringLiteral("MenuDel"));
    // The menu entries call the same MoveStation actions as the circle buttons, so both ways
    // behave alike.
    connect(MenuUp, &QAction::triggered, this, [this] { MoveStation(VyrUtil::maUp); });
    connect(MenuDown, &QAction::triggered, this, [this] { MoveStation(VyrUtil::maDown); });
    connect(MenuDel, &QAction::triggered, this, [this] { MoveStation(VyrUtil::maDelete); });

    PopupMenuCat = new QMenu;
    PopupMenuCat->setObjectName(QStringLiteral("PopupMenuCat"));
    MenuDelCat = PopupMenuCat->addAction(tr("Delete"));
    MenuDelCat->setObjectName(QStringLiteral("MenuDelCat"));
    connect(MenuDelCat, &QAction::triggered, this, [this] { MoveCat(VyrUtil::maDelete); });
    PopupMenuCat->addSeparator();
    MenuExportCat = PopupMenuCat->addAction(tr("Export to file"));
    MenuExportCat->setObjectName(QStringLiteral("MenuExportCat"));
    MenuImportCat = PopupMenuCat->addAction(tr("Import from File"));
    MenuImportCat->setObjectName(QStringLiteral("MenuImportCat"));
    connect(MenuExportCat, &QAction::triggered, this, &TLibraryView::MenuExportClick);
    connect(MenuImportCat, &QAction::triggered, this, &TLibraryView::MenuImportClick);
}

void TLibraryView::ConnectControls() {
    connect(lb, &QListView::doubleClicked, this, [this] { StartRadio(); });
    // Must come after setModel, as the list has no selection model before it.
    connect(lb->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { lbChange(); });
    // The menu is prepared for the current state before it opens. The position is in viewport
    // coordinates, so it is mapped through the viewport.
    connect(lb, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenuStationsPopup();
        PopupMenuStations->popup(lb->viewport()->mapToGlobal(pos));
    });
    connect(BtnCatBack, &QToolButton::clicked, this,
            [this] { lbCat->ScrollBy(-TCategoryBar::cScrollStep); });
    connect(BtnCatNext, &QToolButton::clicked, this,
            [this] { lbCat->ScrollBy(TCategoryBar::cScrollStep); });
    connect(BtnCatEdit, &QToolButton::clicked, this, &TLibraryView::CatEditorRequested);
    connect(BtnWiz, &QToolButton::clicked, this, &TLibraryView::WizardRequested);
    connect(BtnAdd, &QToolButton::clicked, this, &TLibraryView::BtnAddClick);
    connect(BtnDel, &QToolButton::clicked, this, &TLibraryView::BtnDelClick);
    connect(BtnHP, &QToolButton::clicked, this, &TLibraryView::BtnHPClick);
    connect(BtnUp, &QToolButton::clicked, this, [this] { MoveStation(VyrUtil::maUp); });
    connect(BtnDown, &QToolButton::clicked, this, [this] { MoveStation(VyrUtil::maDown); });
    // textEdited reports only edits by the user; text set by the program does not count as typing.
    connect(SearchEdit, &QLineEdit::textEdited, this, &TLibraryView::SearchEditTyping);
    EnableClearButtonWithFirstText(SearchEdit, [this] { SearchEditClickClear(); });
    // The timer is a member and also a child of the view. This is sound because members are
    // destroyed before the QObject base deletes its children, and the timer leaves the child list
    // as it goes.
    TimerInput.setParent(this); // found by its name, as the other controls are
    TimerInput.setObjectName(QStringLiteral("TimerInput"));
    // Fires once per start, and starting it again while it runs begins the 2300 ms anew.
    TimerInput.setSingleShot(true);
    TimerInput.setInterval(cTimerInputMs);
    connect(&TimerInput, &QTimer::timeout, this, &TLibraryView::TimerInputTimer);
}

void TLibraryView::ConnectCategoryBar() {
    connect(lbCat, &QListWidget::currentRowChanged, this, [this] { lbCatChange(); });
    lbCat->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbCat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenuCat->popup(lbCat->mapToGlobal(pos)); });
    // The order counts as changed as soon as a drag enters the bar, before anything has moved. If
    // no drop follows, the next mouse release still writes the order.
    lbCat->OnDragEnter = [this] {
        Log(this, QStringLiteral("lbCatDragEnter"));
        flDragging = true;
        bCatPosChange = true;
    };
    // Only the dragging flag is cleared; bCatPosChange stays set, so the order is still written on
    // the next mouse release.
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
    // After a plain click with no drag before it, bCatPosChange is false and nothing is written.
    lbCat->OnMouseUp = [this] {
        flDragging = false;
        if (bCatPosChange)
            CatUpdatePos();
    };
}

void TLibraryView::WatchListKeys(QObject* filter) {
    lb->installEventFilter(filter);
    lbCat->installEventFilter(filter);
}

// The station list owns the arrow keys of the radio screen, on their press only: the release
// travels on to the main window, which leaves them alone.
bool TLibraryView::eventFilter(QObject* watched, QEvent* event) {
    // The circles lie outside the layout, so they must be moved by hand whenever the area changes
    // its size.
    if (watched == FStations && event->type() == QEvent::Resize)
        PlaceStationButtons();
    if (watched == lb && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held Return starts the station once, not once for every repeat of the key.
        const bool play = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (play && key->isAutoRepeat())
            return true;
        // True means the key has been used up, and the list's own handling of it is skipped. Other
        // keys go on to the list, which can still move the selection.
        if (lbKeyDown(key->key(), key->modifiers()))
            return true;
    }
    // The release is only observed: the event is not consumed and still reaches the edit.
    if (watched == SearchEdit && event->type() == QEvent::KeyRelease)
        SearchEditKeyUp(static_cast<QKeyEvent*>(event)->key());
    return QObject::eventFilter(watched, event);
}

void TLibraryView::lbChange() {
    UpdateStationButtons();
    const int row = SelectedRow();
    if (row >= 0) {
        const QString hp = FCtl.Model()->Item(row).URLHomepage;
        BtnHP->setToolTip(hp);
        // The homepage button appears only for a station with a homepage and only while the other
        // circles are shown; BtnDel stands for them here. Without that test, a change of selection
        // would bring up this one circle alone.
        BtnHP->setVisible(!hp.isEmpty() && BtnDel->isVisible());
    }
    Q_EMIT SideMenuCloseRequested();
}

void TLibraryView::lbCatChange() {
    QListWidgetItem* tab = lbCat->currentItem();
    // There is no current tab while the bar is empty or being cleared; the stations on screen are
    // then left as they are.
    if (tab)
        LoadStations(TCategoryBar::TabId(tab));
    Q_EMIT SideMenuCloseRequested();
}

void TLibraryView::PlaceStationButtons() {
    const QRect r = lb->geometry();
    // Positions name the centres of the circles, measured in the list.
    const auto place = [&](QToolButton* b, int x, int y) {
        // Turns a centre into the top left corner that move expects: a centre at x = 325 in a list
        // starting at 0 gives 325 - 23 = 302.
        b->move(r.left() + x - cCircle / 2, r.top() + y - cCircle / 2);
        // The list is a sibling widget and would cover the circles if it were higher in the
        // stacking order.
        b->raise();
    };
    // In a list of 400 by 500, delX is 325 and delY is 500 - 25 - 23 = 452, so the lower edge of
    // BtnDel is 25 above the bottom. BtnHP is centred at 255, 452, BtnAdd at 325, 382, and BtnUp
    // and BtnDown at heights 60 and 130. Centres 70 apart leave 24 between two circles.
    const int delX = r.width() - 75;
    const int delY = r.height() - 25 - cCircle / 2;
    place(BtnDel, delX, delY);
    place(BtnHP, delX - 70, delY);
    place(BtnAdd, delX, delY - 70);
    place(BtnUp, delX, 60);
    place(BtnDown, delX, 130);
}

// Positions the circles and refreshes the tool tip but does not show any of them; it can only hide
// them, when the controller reports no visible row. Showing is left to ShowStationButtons.
void TLibraryView::UpdateStationButtons() {
    PlaceStationButtons();
    if (FCtl.FirstVisibleRow() < 0) {
        HideStationButtons();
        return;
    }
    const int row = SelectedRow();
    if (row >= 0)
        BtnHP->setToolTip(FCtl.Model()->Item(row).URLHomepage);
    lb->viewport()->update(); // the drag grip follows the selection
}

void TLibraryView::ShowStationButtons() {
    // Runs first because it may hide all circles when no row is visible. The lines below then show
    // them again, so BtnAdd is there for an empty list too.
    UpdateStationButtons();
    const int row = SelectedRow();
    // Without a selected row the address is empty, and the homepage button stays hidden.
    const QString hp = row >= 0 ? FCtl.Model()->Item(row).URLHomepage : QString();
    BtnHP->setToolTip(hp);
    BtnHP->setVisible(!hp.isEmpty());
    for (QToolButton* b : {BtnAdd, BtnDel, BtnUp, BtnDown})
        b->setVisible(true);
}

void TLibraryView::HideStationButtons() {
    for (QToolButton* b : {BtnAdd, BtnDel, BtnHP, BtnUp, BtnDown})
        b->hide();
}

// Returns before the listener has answered, so whatever depends on a yes belongs in onYes. No is
// the default button, so a careless Return confirms nothing.
void TLibraryView::Ask(const QString& question, std::function<void()> onYes) {
    auto* box = new QMessageBox(QMessageBox::Question, tr("Confirm"), question,
                                QMessageBox::Yes | QMessageBox::No, FStations->window());
    box->setObjectName(QStringLiteral("ConfirmDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::No);
    // Tied to the view: if it is destroyed while the box is open, onYes is not called.
    connect(box, &QMessageBox::finished, this, [onYes = std::move(onYes)](int result) {
        if (result == QMessageBox::Yes)
            onYes();
    });
    box->open();
}

QInputDialog* TLibraryView::AskText(const QString& prompt,
                                    std::function<void(const QString&)> onAnswer) {
    auto* dialog = new QInputDialog(FStations->window());
    // The prompt is part of the name, so dialogs with different prompts can be told apart.
    dialog->setObjectName(QStringLiteral("InputDialog") + prompt);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Add Station"));
    dialog->setLabelText(prompt);
    dialog->setTextValue(QString());
    connect(dialog, &QInputDialog::finished, this,
            [dialog, onAnswer = std::move(onAnswer)](int result) {
                // The answer arrives once the dialog finishes, also on cancel, where it is empty.
                // A caller cannot tell cancel from an accepted empty text. Reading from the dialog
                // works here because deletion on close is deferred to the event loop.
                onAnswer(result == QDialog::Accepted ? dialog->textValue() : QString());
            });
    dialog->open();
    // The dialog deletes itself after closing, so a caller that keeps the pointer needs a guarded
    // one such as QPointer.
    return dialog;
}
