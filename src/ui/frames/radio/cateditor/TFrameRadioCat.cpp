// The category editor's widgets, their placement and their input.
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"

#include "core/log/VyrDebug.h"
#include "ui/TabChain.h"
#include "ui/frames/radio/cateditor/TCatEditList.h"
#include "ui/frames/radio/library/LibraryArt.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int cCircle = 46;
// Above this window height the edit and delete buttons stand above the add button, else in a
// row to its left.
constexpr int cTallScreen = 700;
constexpr int cCircleGap = 8; // between the rows and the circles

const char* const cFrameStyle =
    "TFrameRadioCat { background: #1B1E29; }"
    "QLabel#CatLabel { color: #E8EAF0; font-size: 17px; font-weight: bold; padding: 8px; }"
    "QWidget#PanelAdd { background: #262B3A; border-top: 1px solid rgba(255,255,255,30); }"
    "QLabel#LabelEdit { color: #AEB5C6; }"
    "QLineEdit#EditCat { background: rgba(255,255,255,12); color: #E8EAF0;"
    " border: 1px solid rgba(242,184,41,160); border-radius: 6px; padding: 4px 8px; }";

const char* const cCircleStyle =
    "QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #394056,"
    " stop:1 #262B3A); border: 1px solid rgba(255,255,255,40); border-radius: 23px; }"
    "QToolButton:hover { background: #454D66; border-color: rgba(242,184,41,150); }"
    "QToolButton:pressed { background: rgba(242,184,41,90); }";

QToolButton* Circle(QWidget* parent, const char* name, const QIcon& icon, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setCursor(Qt::PointingHandCursor);
    // A click leaves the focus on the category list; Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    b->setStyleSheet(QString::fromLatin1(cCircleStyle));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(cCircle, cCircle);
    return b;
}

} // namespace

TFrameRadioCat::TFrameRadioCat(TUserDb userDb, QWidget* parent)
    : TCatEditorFrame(parent), FUserDb(std::move(userDb)) {
    setObjectName(QStringLiteral("TFrameRadioCat"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(cFrameStyle));
    BuildControls();
    BuildPanel();
    BuildMenu();
    ConnectControls();
    OrderTabStops();
    HidePanel();
}

// The list, then the circles as they stand from the top (up and down at the top right, then
// delete, rename and add, one above the other or in a row at the foot), then the name panel.
void TFrameRadioCat::OrderTabStops() {
    TabChain::Chain({lbcatedit, BtnUp, BtnDown, BtnDel, BtnEdit, BtnAdd, EditCat, BtnOK});
}

void TFrameRadioCat::BuildControls() {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    CatLabel = new QLabel(tr("Categories"), this);
    CatLabel->setObjectName(QStringLiteral("CatLabel"));
    box->addWidget(CatLabel);
    lbcatedit = new TCatEditList(this);
    box->addWidget(lbcatedit, 1);
    BtnAdd = Circle(this, "BtnAdd", LibraryArt::Add(), tr("New category"));
    BtnEdit = Circle(this, "BtnEdit", LibraryArt::Edit(), tr("Rename category"));
    BtnDel = Circle(this, "BtnDel", LibraryArt::Delete(), tr("Delete category"));
    BtnUp = Circle(this, "BtnUp", LibraryArt::Up(), tr("Move up"));
    BtnDown = Circle(this, "BtnDown", LibraryArt::Down(), tr("Move down"));
}

void TFrameRadioCat::BuildPanel() {
    PanelAdd = new QWidget(this);
    PanelAdd->setObjectName(QStringLiteral("PanelAdd"));
    PanelAdd->setAttribute(Qt::WA_StyledBackground);
    auto* box = new QVBoxLayout(PanelAdd);
    LabelEdit = new QLabel(PanelAdd);
    LabelEdit->setObjectName(QStringLiteral("LabelEdit"));
    box->addWidget(LabelEdit);
    auto* row = new QHBoxLayout;
    EditCat = new QLineEdit(PanelAdd);
    EditCat->setObjectName(QStringLiteral("EditCat"));
    // setText obeys this limit too, so ShowPanel shows a longer stored name cut to 20 characters.
    EditCat->setMaxLength(cNameWidth);
    row->addWidget(EditCat, 1);
    BtnOK = new QPushButton(PanelAdd);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    row->addWidget(BtnOK);
    box->addLayout(row);
    // The cast holds because BuildControls gave the frame a QVBoxLayout. The list has the stretch,
    // so the panel takes its own height at the bottom and the list gives way when it opens.
    static_cast<QVBoxLayout*>(layout())->addWidget(PanelAdd);
    EditCat->installEventFilter(this);
}

void TFrameRadioCat::BuildMenu() {
    PopupMenuCat = new QMenu(this);
    PopupMenuCat->setObjectName(QStringLiteral("PopupMenuCat"));
    connect(PopupMenuCat->addAction(tr("Move up")), &QAction::triggered, this,
            [this] { MoveCat(VyrUtil::maUp); });
    connect(PopupMenuCat->addAction(tr("Move down")), &QAction::triggered, this,
            [this] { MoveCat(VyrUtil::maDown); });
    PopupMenuCat->addSeparator();
    connect(PopupMenuCat->addAction(tr("Delete")), &QAction::triggered, this,
            &TFrameRadioCat::DelClick);
    connect(PopupMenuCat->addAction(tr("Rename")), &QAction::triggered, this,
            &TFrameRadioCat::RenameClick);
}

void TFrameRadioCat::ConnectControls() {
    connect(BtnAdd, &QToolButton::clicked, this, &TFrameRadioCat::AddClick);
    connect(BtnEdit, &QToolButton::clicked, this, &TFrameRadioCat::RenameClick);
    connect(BtnDel, &QToolButton::clicked, this, &TFrameRadioCat::DelClick);
    connect(BtnUp, &QToolButton::clicked, this, [this] { MoveCat(VyrUtil::maUp); });
    connect(BtnDown, &QToolButton::clicked, this, [this] { MoveCat(VyrUtil::maDown); });
    connect(BtnOK, &QPushButton::clicked, this, &TFrameRadioCat::BtnOKClick);
    connect(lbcatedit, &QListWidget::itemDoubleClicked, this, &TFrameRadioCat::RenameClick);
    // Moves the grip whenever the current row changes, by mouse, keys or code.
    connect(lbcatedit, &QListWidget::currentRowChanged, lbcatedit, &TCatEditList::MarkSelected);
    // The position comes in viewport coordinates, so the viewport maps it to the screen.
    connect(lbcatedit, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenuCat->popup(lbcatedit->viewport()->mapToGlobal(pos));
    });
    lbcatedit->OnDragEnd = [this] { CatUpdatePos(); };
    lbcatedit->installEventFilter(this);
}

// Positions name the top left corners of the circles, measured in the list. The rows keep clear
// of the circles: the column at the right, and on a short screen the row along the bottom.
void TFrameRadioCat::PlaceButtons() {
    const QRect r = lbcatedit->geometry();
    const auto place = [&](QToolButton* b, int x, int y) {
        b->move(r.left() + x, r.top() + y);
        b->raise();
    };
    const int addX = r.width() - 95;
    const int addY = r.height() - 60;
    place(BtnAdd, addX, addY);
    const bool tall = window()->height() > cTallScreen;
    if (tall) {
        place(BtnEdit, addX, addY - 70);
        place(BtnDel, addX, addY - 140);
    } else {
        place(BtnEdit, addX - 70, addY);
        place(BtnDel, addX - 140, addY);
    }
    lbcatedit->KeepFree(
        QMargins(0, 0, r.width() - addX + cCircleGap, tall ? 0 : r.height() - addY + cCircleGap));
    place(BtnUp, addX, 20);
    place(BtnDown, addX, 90);
}

void TFrameRadioCat::resizeEvent(QResizeEvent* event) {
    TCatEditorFrame::resizeEvent(event);
    PlaceButtons();
}

void TFrameRadioCat::showEvent(QShowEvent* event) {
    TCatEditorFrame::showEvent(event);
    PlaceButtons();
    // With the panel open the focus is not moved, so that the name field does not lose it to the
    // list.
    if (!PanelAdd->isVisible())
        lbcatedit->setFocus();
}

bool TFrameRadioCat::eventFilter(QObject* watched, QEvent* event) {
    // The name panel takes its room from the list: the circles move up with its foot.
    if (watched == lbcatedit && event->type() == QEvent::Resize)
        PlaceButtons();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == EditCat && EditCatKeyDown(key->key()))
            return true;
        if (watched == lbcatedit && lbcateditKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return TCatEditorFrame::eventFilter(watched, event);
}

// Returns whether the key was used. Escape leaves FRenameId as it was; AddClick and RenameClick
// set it before the panel opens again.
bool TFrameRadioCat::EditCatKeyDown(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnOKClick();
        return true;
    case Qt::Key_Escape:
        HidePanel();
        return true;
    default:
        return false;
    }
}

// Returns whether the key was used. Up and Down without Ctrl are refused, so that the list itself,
// or FrameKeyDown, moves the selection.
bool TFrameRadioCat::lbcateditKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    Log(this, QStringLiteral("lbCatEdit.KeyDown %1").arg(key));
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (ctrl && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        MoveCat(key == Qt::Key_Up ? VyrUtil::maUp : VyrUtil::maDown);
        return true;
    }
    if (key == Qt::Key_Delete) {
        DelClick();
        return true;
    }
    if (key == Qt::Key_F2) { // the desktop's rename key, next to the double click
        RenameClick();
        return true;
    }
    return false;
}

// Keys the window passes on while the editor lies over the radio screen.
bool TFrameRadioCat::FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    Log(this, QStringLiteral("FrameKeyDown from TfrmMain"));
    // The panel is asked first, so Delete or F2 cannot act on the list behind it.
    if (PanelAdd->isVisible()) {
        EditCatKeyDown(qtKey);
        return true; // the open panel keeps every key to itself
    }
    // Tried before the plain arrows, as otherwise Ctrl+Up would change the selection and not the
    // order.
    if (lbcateditKeyDown(qtKey, modifiers))
        return true;
    const int row = lbcatedit->currentRow();
    if (qtKey == Qt::Key_Up && row > 0) {
        SelectRow(row - 1);
        return true;
    }
    // With 5 rows and row 4 current, 5 < 5 fails and the key goes back to the caller as unused.
    // With no current row, -1, Down picks row 0.
    if (qtKey == Qt::Key_Down && row + 1 < lbcatedit->count()) {
        SelectRow(row + 1);
        return true;
    }
    return false;
}

bool TFrameRadioCat::TakesKeys() const {
    return PanelAdd->isVisible();
}

bool TFrameRadioCat::CloseInnerPanel() {
    // isVisible is also false while the frame itself is hidden, so true means that a panel on
    // screen was closed.
    if (!PanelAdd->isVisible())
        return false;
    HidePanel();
    return true;
}
