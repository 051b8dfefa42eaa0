// What the radio screen and the rest of the program ask of the library's widgets: the search
// edit, the station list's delegate and menu, the category tabs and the Tab order.
#include "ui/frames/radio/library/TCategoryBar.h"
#include "ui/frames/radio/library/TLibraryView.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>

QString TLibraryView::SearchText() const {
    return SearchEdit->text().trimmed().toLower();
}

void TLibraryView::SetSearchEnabled(bool on) {
    SearchEdit->setEnabled(on);
}

void TLibraryView::FocusSearch() {
    SearchEdit->setFocus();
}

// SearchEditClickFind searches at once and stops the input timer, so a timer already running
// cannot repeat the search.
void TLibraryView::FindStationsNamed(const QString& name) {
    SearchEdit->setText(name);
    SearchEditClickFind();
}

QAbstractItemView& TLibraryView::StationList() const {
    return *lb;
}

QModelIndex TLibraryView::CurrentStation() const {
    return lb->currentIndex();
}

void TLibraryView::SetStationDelegate(QAbstractItemDelegate* delegate) {
    // setItemDelegate takes no ownership, so the list is made the parent. It does not free the
    // previous delegate either, which is why that one is fetched before the switch and released
    // after it.
    delegate->setParent(lb);
    QAbstractItemDelegate* plain = lb->itemDelegate();
    lb->setItemDelegate(delegate);
    // Passing the delegate already in use must not delete it.
    if (plain && plain != delegate)
        plain->deleteLater();
}

void TLibraryView::RepaintStations() {
    lb->viewport()->update();
}

void TLibraryView::AddStationMenuEntry(QAction* entry, std::function<bool()> visible) {
    QMenu* menu = PopupMenuStations;
    entry->setParent(menu);
    // In an empty menu value(0) is null and the entry is appended. Otherwise it goes on top, so
    // adding A and then B shows B first.
    menu->insertAction(menu->actions().value(0), entry);
    // With entry as the context, the connection ends when the entry is destroyed.
    connect(menu, &QMenu::aboutToShow, entry,
            [entry, visible = std::move(visible)] { entry->setVisible(visible()); });
}

void TLibraryView::HideCategoryArrows() {
    BtnCatBack->hide();
    BtnCatNext->hide();
}

bool TLibraryView::HasCategory(qint64 id) const {
    return lbCat->RowOfId(id) >= 0;
}

void TLibraryView::SelectCategoryNamed(const QString& name) {
    const auto hits = lbCat->findItems(name, Qt::MatchExactly);
    // Among equal names the first tab wins; without a match the current tab stays.
    if (!hits.isEmpty())
        lbCat->setCurrentItem(hits.first());
}

void TLibraryView::StepCategory(int step) {
    const int row = lbCat->currentRow();
    if (row < 0)
        return;
    // Stops at the ends: with 4 tabs, a step of 1 from row 3 gives 4 and is ignored.
    const int next = row + step;
    if (next >= 0 && next < lbCat->count())
        lbCat->setCurrentRow(next);
}

QList<QWidget*> TLibraryView::TabStops() const {
    return {SearchEdit, lbCat,  BtnCatBack, BtnCatNext, BtnCatEdit, BtnWiz,
            lb,         BtnAdd, BtnDel,     BtnHP,      BtnUp,      BtnDown};
}
