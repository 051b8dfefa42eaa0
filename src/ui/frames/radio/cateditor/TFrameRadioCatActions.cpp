// What the category editor does with the library: each handler changes the list, stores the
// change in the user library and shows the outcome.
#include "core/log/VyrDebug.h"
#include "core/store/UserLibrary.h"
#include "ui/frames/radio/cateditor/TCatEditList.h"
#include "ui/frames/radio/cateditor/TFrameRadioCat.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

// The buttons that act on a row are hidden while the list is empty; StoreNew shows them again with
// the first category.
void TFrameRadioCat::Init() {
    HidePanel();
    PlaceButtons();
    LoadCats();
    const bool any = lbcatedit->count() > 0;
    ShowItemButtons(any);
    BtnAdd->setVisible(true);
    if (any)
        SelectRow(0);
}

void TFrameRadioCat::LoadCats() {
    Log(this, QStringLiteral("LoadCats"));
    // Cleared before the database is asked for, so without one the list ends up empty instead of
    // keeping old rows.
    lbcatedit->clear();
    TDMUser* db = FUserDb ? FUserDb() : nullptr;
    if (!db)
        return;
    for (const TUserLibrary::Category& cat : TUserLibrary(*db).Categories())
        lbcatedit->AddCategory(cat.id, cat.name);
}

void TFrameRadioCat::ShowItemButtons(bool on) {
    for (QToolButton* b : {BtnEdit, BtnDel, BtnUp, BtnDown})
        b->setVisible(on);
}

// A row out of range changes nothing. The grip is set here as well because setCurrentRow emits no
// signal when the row is already current.
void TFrameRadioCat::SelectRow(int row) {
    if (row < 0 || row >= lbcatedit->count())
        return;
    lbcatedit->setCurrentRow(row);
    lbcatedit->scrollToItem(lbcatedit->item(row));
    lbcatedit->MarkSelected();
}

QString TFrameRadioCat::SelectedCategory() const {
    const QListWidgetItem* item = lbcatedit->currentItem();
    // Qt keeps "current" and "selected" apart, so a current item that is not selected yields an
    // empty name.
    return item && item->isSelected() ? item->text() : QString();
}

// Stores the order of all rows at once, and does nothing for an empty list. A failure is only
// logged, with no message to the listener.
void TFrameRadioCat::CatUpdatePos() {
    Log(this, QStringLiteral("CatUpdatePos"));
    TDMUser* db = FUserDb ? FUserDb() : nullptr;
    if (db && lbcatedit->count() > 0 &&
        !TUserLibrary(*db).StoreCategoryOrder(lbcatedit->IdsInOrder()))
        Log(this, QStringLiteral("$CatUpdatePos failed"));
}

void TFrameRadioCat::MoveCat(VyrUtil::TMoveAction Action) {
    Log(this, QStringLiteral("MoveCat"));
    if (Action == VyrUtil::maDelete) {
        DelClick();
        return;
    }
    const int row = lbcatedit->currentRow();
    if (row < 0)
        return;
    LogValue(this, QStringLiteral("Selected = "), lbcatedit->item(row)->text());
    // Any action other than maUp and maDelete moves down. Row 0 moving up gives -1 and the last
    // row moving down gives count(); both end at the check below.
    const int to = Action == VyrUtil::maUp ? row - 1 : row + 1;
    if (to < 0 || to >= lbcatedit->count())
        return;
    lbcatedit->Exchange(row, to); // stored when the editor closes
}

void TFrameRadioCat::ShowPanel(const QString& caption, const QString& text, const QString& okText) {
    LabelEdit->setText(caption);
    EditCat->setText(text);
    BtnOK->setText(okText);
    PanelAdd->show();
    EditCat->setFocus();
    EditCat->selectAll();
}

void TFrameRadioCat::HidePanel() {
    // Asked before hide(), which takes the focus away from the panel's controls. During
    // construction neither condition holds, so the focus stays where it is.
    const bool hadFocus = PanelAdd->isAncestorOf(focusWidget());
    PanelAdd->hide();
    if (hadFocus || isVisible())
        lbcatedit->setFocus();
}

void TFrameRadioCat::AddClick() {
    // Escape closes the panel without clearing the id of a started rename; without this reset
    // BtnOKClick would rename that category instead of adding one.
    FRenameId = 0;
    ShowPanel(tr("New Category"), QString(), tr("Add"));
}

void TFrameRadioCat::RenameClick() {
    const QListWidgetItem* item = lbcatedit->currentItem();
    if (!item || !item->isSelected())
        return;
    FRenameId = TCatEditList::IdOf(item);
    ShowPanel(tr("Rename Category"), item->text(), tr("OK"));
}

void TFrameRadioCat::BtnOKClick() {
    Log(this, QStringLiteral("AddCat"));
    const QString name = EditCat->text().left(cNameWidth);
    HidePanel();
    // The id is taken and set back to 0 in one step, so it serves for a single rename.
    if (FRenameId != 0)
        StoreRename(std::exchange(FRenameId, 0), name);
    else
        StoreNew(name);
}

// The library is changed first and the row after it, so a refused name does not appear in the
// list.
void TFrameRadioCat::StoreRename(qint64 id, const QString& name) {
    TDMUser* db = FUserDb ? FUserDb() : nullptr;
    const int row = lbcatedit->RowOfId(id);
    if (!db || row < 0)
        return;
    if (!TUserLibrary(*db).RenameCategory(id, name)) {
        Tell(tr("The category could not be renamed."));
        return;
    }
    TCatEditList::SetName(lbcatedit->item(row), name);
    SelectRow(row);
    ShowItemButtons(true);
}

void TFrameRadioCat::StoreNew(const QString& name) {
    TDMUser* db = FUserDb ? FUserDb() : nullptr;
    if (!db)
        return;
    // Places the new category by the number of rows: 0 in an empty list, 30 after three rows.
    const qint64 listPos = 10 * lbcatedit->count();
    const std::optional<qint64> id = TUserLibrary(*db).AddCategory(name, listPos, true);
    if (!id) {
        Tell(tr("The category could not be added."));
        return;
    }
    // The row can only be added now, as its id comes from the library.
    lbcatedit->AddCategory(*id, name);
    SelectRow(lbcatedit->count() - 1);
    ShowItemButtons(true);
}

void TFrameRadioCat::DelClick() {
    const QListWidgetItem* item = lbcatedit->currentItem();
    if (!item || !item->isSelected())
        return;
    // The lambda keeps the id, not the item or its row: the answer comes after this method has
    // returned, and by then the row may have moved or gone. It is looked up again on Yes.
    const qint64 id = TCatEditList::IdOf(item);
    Ask(tr("Delete %1?").arg(item->text()), [this, id] {
        TDMUser* db = FUserDb ? FUserDb() : nullptr;
        const int row = lbcatedit->RowOfId(id);
        if (!db || row < 0)
            return;
        // The category's stations go with it: both or neither.
        if (!TUserLibrary(*db).DeleteCategory(id)) {
            Tell(tr("The category could not be deleted."));
            return;
        }
        // takeItem hands the item to the caller, so it must be deleted here. The selection then
        // goes to the row above: after row 2 to row 1, after row 0 to the new row 0.
        delete lbcatedit->takeItem(row);
        if (lbcatedit->count() > 0)
            SelectRow(row > 0 ? row - 1 : 0);
    });
}

// Returns at once; onYes runs later, when the box is closed with Yes. No is the default button, so
// a stray Enter deletes nothing.
void TFrameRadioCat::Ask(const QString& question, std::function<void()> onYes) {
    auto* box = new QMessageBox(QMessageBox::Question, tr("Confirm"), question,
                                QMessageBox::Yes | QMessageBox::No, window());
    box->setObjectName(QStringLiteral("ConfirmDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::No);
    // With `this` as context the connection ends with the editor, so onYes cannot run on a
    // destroyed frame although the box belongs to the window.
    connect(box, &QMessageBox::finished, this, [onYes = std::move(onYes)](int result) {
        if (result == QMessageBox::Yes)
            onYes();
    });
    box->open();
}

void TFrameRadioCat::Tell(const QString& text) {
    // Like Ask, this does not wait: callers go on while the message is still open, and the box
    // deletes itself when closed.
    auto* box =
        new QMessageBox(QMessageBox::Warning, tr("Categories"), text, QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
