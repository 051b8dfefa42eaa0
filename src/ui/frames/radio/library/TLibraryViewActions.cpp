// What the library's widgets do when the listener uses them: each handler reads the selection,
// asks the controller to change the library and shows the outcome.
#include "core/library/TLibraryController.h"
#include "core/library/TStationListModel.h"
#include "core/log/VyrDebug.h"
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TLibraryView.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

void TLibraryView::LoadCats() {
    Log(this, QStringLiteral("LoadCats"));
    // Fetches the categories before the bar is touched, so the fill below works from one finished
    // list.
    const QList<TLibraryController::Category> cats = FCtl.Categories();
    // An empty list must not look like an empty library when the stored one is unreadable.
    const QString problem = FCtl.StorageProblem();
    LabelLibraryProblem->setText(problem);
    LabelLibraryProblem->setVisible(!problem.isEmpty());
    {
        // With the bar's signals blocked, clearing and filling it starts no load for a half-built
        // row of tabs. The one load comes from the explicit LoadStations call at the end.
        const QSignalBlocker block(lbCat);
        lbCat->clear();
        for (const TLibraryController::Category& cat : cats)
            lbCat->AddTab(cat.id, cat.name);
        if (lbCat->count() > 0)
            lbCat->setCurrentRow(0);
    }
    FCtl.Clear();
    HideStationButtons();
    // Lasts only when the bar is empty: with at least one tab, LoadStations moves the focus on to
    // the station list.
    lbCat->setFocus();
    if (lbCat->count() > 0)
        LoadStations(TCategoryBar::TabId(lbCat->item(0)));
}

// Shows one category: the tab is matched to it first, then the model is filled and the view's rows
// are set from it. Neither step emits selection signals, so a load cannot set off another one.
void TLibraryView::LoadStations(qint64 CatID) {
    Log(this, QStringLiteral("LoadStations CatID = %1").arg(CatID));
    bStationPosChange = false;
    HideStationButtons();
    SelectTabOf(CatID);
    {
        // Silences the selection model while rows are replaced and the first one is chosen. The
        // view listens to the same signals and misses them too, hence the explicit viewport update
        // after the block.
        const QSignalBlocker blockList(lb->selectionModel());
        FCtl.LoadStations(CatID);
        ShowLoadedStations();
    }
    lb->viewport()->update();
    lb->setFocus();
}

// Makes the bar agree with the loaded category without triggering a load. An id that has no tab
// gives a negative row, and then no tab stays marked.
void TLibraryView::SelectTabOf(qint64 catId) {
    const QSignalBlocker blockBar(lbCat);
    QListWidgetItem* current = lbCat->currentItem();
    if (current && TCategoryBar::TabId(current) == catId)
        return;
    const int tab = lbCat->RowOfId(catId);
    lbCat->setCurrentRow(tab);
    if (tab < 0)
        lbCat->clearSelection();
}

void TLibraryView::ShowLoadedStations() {
    // The flag is set both ways for every row, so a row shows what its record says whatever hid or
    // showed it before.
    for (int i = 0; i < FCtl.Model()->rowCount(); ++i)
        lb->setRowHidden(i, FCtl.Model()->Item(i).Hidden);
    const int first = FCtl.FirstVisibleRow();
    // An invalid index leaves no current station when every row is hidden or the category is
    // empty.
    lb->setCurrentIndex(first >= 0 ? FCtl.Model()->index(first) : QModelIndex());
    UpdateStationButtons();
}

// The current index alone is not enough: it can rest on a row that is deselected or has just been
// hidden. Such a row counts as no selection and gives -1, the value callers test for.
int TLibraryView::SelectedRow() const {
    const QModelIndex current = lb->currentIndex();
    if (!current.isValid() || !lb->selectionModel()->isSelected(current) ||
        lb->isRowHidden(current.row()))
        return -1;
    return current.row();
}

// Any row outside the model clears the selection and the current index, so callers may pass on a
// -1 as it is. With 5 rows, 0 to 4 are selected, while -1 and 5 clear.
void TLibraryView::SelectRow(int row) {
    if (row < 0 || row >= FCtl.Model()->rowCount()) {
        lb->selectionModel()->clear();
        return;
    }
    lb->setCurrentIndex(FCtl.Model()->index(row));
    lb->scrollTo(FCtl.Model()->index(row));
}

void TLibraryView::StartRadio() {
    Log(this, QStringLiteral("StartRadio Item = %1").arg(SelectedRow()));
    // With nothing selected the first visible station is taken, so Enter works on a list the
    // listener has not touched yet.
    if (SelectedRow() < 0 && FCtl.FirstVisibleRow() >= 0)
        SelectRow(FCtl.FirstVisibleRow());
    // The row is asked for again because SelectRow may just have changed it; it is still -1 when
    // no row is visible.
    FCtl.Play(SelectedRow());
}

void TLibraryView::StationsUpdatePos() {
    Log(this, QStringLiteral("StationsUpdatePos"));
    flDragging = false;
    bStationPosChange = false;
    FCtl.StoreStationOrder();
}

void TLibraryView::CatUpdatePos() {
    Log(this, QStringLiteral("CatUpdatePos"));
    bCatPosChange = false;
    // The new order is read off the bar itself: tabs with the ids 7, 3 and 9 are stored as exactly
    // that list.
    QList<qint64> ids;
    for (int i = 0; i < lbCat->count(); ++i)
        ids.append(TCategoryBar::TabId(lbCat->item(i)));
    FCtl.StoreCategoryOrder(ids);
}

// Deleting is handed to BtnDelClick, which asks first. Every action other than maDelete and maUp
// counts as a step down.
void TLibraryView::MoveStation(VyrUtil::TMoveAction Action) {
    Log(this, QStringLiteral("MoveStation"));
    if (Action == VyrUtil::maDelete) {
        BtnDelClick();
        return;
    }
    const int row = SelectedRow();
    if (row < 0)
        return;
    Log(this, QStringLiteral("Selected = ") + FCtl.Model()->Item(row).Title);
    const int at = FCtl.MoveStation(row, Action == VyrUtil::maUp ? -1 : 1);
    flDragging = false;
    bStationPosChange = false;
    if (at >= 0 && at != row)
        SelectRow(at); // the moved row keeps the selection
}

// An empty result means there is nothing to show, and the view stays as it was. Otherwise the row
// is hidden and the selection leaves it at once, since SelectedRow treats a hidden row as none.
void TLibraryView::MenuMoveClick(qint64 T) {
    const int row = SelectedRow();
    if (row < 0)
        return;
    const std::optional<int> next = FCtl.MoveToCategory(row, T);
    if (!next)
        return;
    lb->setRowHidden(row, true);
    SelectRow(*next);
    UpdateStationButtons();
}

void TLibraryView::BtnDelClick() {
    const int row = SelectedRow();
    if (row < 0 || !FCtl.HasDatabase())
        return;
    // The id is kept rather than the row, because the answer comes in a callback and the row
    // number may stand for another station by then.
    const qint64 id = FCtl.Model()->Item(row).Id;
    Ask(tr("Delete %1?").arg(FCtl.Model()->Item(row).Title), [this, id] {
        const std::optional<int> next = FCtl.DeleteStation(id);
        // A new row is chosen only if the deletion left none selected, so a selection that is
        // still valid stays where it is.
        if (next && SelectedRow() < 0)
            SelectRow(*next);
        UpdateStationButtons();
    });
}

// Only deletion is handled here; the other actions return without effect. The category is the
// controller's current one, and its tab supplies the name for the question.
void TLibraryView::MoveCat(VyrUtil::TMoveAction Action) {
    Log(this, QStringLiteral("MoveCat"));
    if (Action != VyrUtil::maDelete)
        return;
    const qint64 id = FCtl.CurCat();
    const int tab = lbCat->RowOfId(id);
    if (tab < 0 || !FCtl.HasDatabase())
        return;
    Ask(tr("Delete %1?").arg(lbCat->item(tab)->text()), [this, id] {
        if (!FCtl.DeleteCategory(id))
            return;
        // The tab goes before the first one is picked, otherwise tab 0 could still be the deleted
        // category.
        RemoveTab(id);
        if (lbCat->count() > 0) {
            lbCat->setCurrentRow(0);
            // Loads explicitly because setCurrentRow emits nothing when row 0 is already current,
            // as it can be once the tab is removed.
            LoadStations(TCategoryBar::TabId(lbCat->item(0)));
        } else if (FCtl.CurCat() == id) {
            // The last category is gone and no load follows, so its stations are cleared here.
            FCtl.Clear();
            HideStationButtons();
        }
    });
}

void TLibraryView::RemoveTab(qint64 catId) {
    const int at = lbCat->RowOfId(catId);
    if (at < 0)
        return;
    // Taking out the current tab makes the bar pick another one; unblocked, that change would
    // start a load.
    const QSignalBlocker block(lbCat);
    // takeItem passes ownership to the caller, so the item must be deleted here.
    delete lbCat->takeItem(at);
}

// Asks twice, and the name prompt opens only for a usable address. An empty name adds nothing
// here, unlike in PlayTypedAddress, where the station is already playing.
void TLibraryView::BtnAddClick() {
    if (!FCtl.HasDatabase())
        return;
    AskText(QStringLiteral("URL"), [this](const QString& typed) {
        const QString url = TLibraryController::AddressWithScheme(typed);
        if (url.isEmpty())
            return;
        AskText(tr("Name"), [this, url](const QString& name) {
            if (name.isEmpty())
                return;
            FCtl.AddStation(name, url, TLibraryController::NewUuid());
            LoadStations(FCtl.CurCat());
        });
    });
}

void TLibraryView::BtnHPClick() {
    // The tooltip doubles as the store for the address, so whatever text it holds is what gets
    // opened.
    const QString hp = BtnHP->toolTip();
    if (!hp.isEmpty())
        Q_EMIT OpenUrlRequested(hp);
}

void TLibraryView::PopupMenuStationsPopup() {
    ShowStationButtons();
    // The targets are rebuilt at each opening; without the clear they would pile up.
    MenuMove->clear();
    const bool selected = SelectedRow() >= 0;
    // Moving up or down needs a second visible row to change places with.
    const bool several = FCtl.VisibleCount() > 1;
    MenuUp->setEnabled(selected && several);
    MenuDown->setEnabled(selected && several);
    MenuDel->setEnabled(selected);
    MenuMove->setEnabled(selected);
    if (!selected)
        return;
    Log(this, QStringLiteral("CurCat = %1").arg(FCtl.CurCat()));
    for (const TLibraryController::Category& cat : FCtl.MoveTargets()) {
        QAction* entry = MenuMove->addAction(cat.name);
        entry->setData(cat.id);
        // The id is copied because the handler runs long after the loop variable is gone.
        const qint64 target = cat.id;
        connect(entry, &QAction::triggered, this, [this, target] { MenuMoveClick(target); });
    }
}

void TLibraryView::SelectNeighbourTab(int step) {
    const int tab = lbCat->currentRow();
    // There is no wrapping: from tab 0 a step of -1 gives -1 and nothing happens.
    const int target = tab + step;
    if (tab < 0 || target < 0 || target >= lbCat->count())
        return;
    lbCat->setCurrentRow(target); // lbCatChange loads it
}

bool TLibraryView::lbKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    Log(this, QStringLiteral("lbKeyDown %1").arg(key));
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Delete:
        MoveStation(VyrUtil::maDelete);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StartRadio(); // the keyboard's double click
        return true;
    case Qt::Key_Escape:
        if (!FCtl.CancelStart()) // a start still connecting is taken back first
            Q_EMIT HomeRequested();
        return true;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        // Returning false leaves the media keys unused here while another frame is showing.
        if (FCtl.OtherFrameVisible())
            return false;
        // Play/pause while a start connects takes it back, as the play button does then.
        if (key == Qt::Key_MediaTogglePlayPause && FCtl.CancelStart())
            return true;
        if (FCtl.IsPlaying())
            FCtl.Stop();
        else
            StartRadio();
        return true;
    case Qt::Key_F:
        SearchEdit->setFocus();
        return true;
    case Qt::Key_C:
        Q_EMIT CatEditorRequested();
        return true;
    case Qt::Key_W:
        Q_EMIT WizardRequested();
        return true;
    case Qt::Key_Space: {
        // The entries must be enabled and filled before the menu is shown, so this runs ahead of
        // popup.
        PopupMenuStationsPopup();
        QWidget* frame = FStations->window();
        PopupMenuStations->popup(frame->mapToGlobal(QPoint(80, 150)));
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain arrows are left to the list, which moves its own selection; only with Ctrl do they
        // move the station.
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
