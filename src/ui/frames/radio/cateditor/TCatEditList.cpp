/*
 * Shows categories as list rows and reorders them under the pointer with its own mouse handling
 * instead of Qt's drag and drop. A press notes the row, a move beyond the start distance swaps
 * rows through Exchange, and the release calls OnDragEnd if a swap took place. Since rows shift,
 * callers hold on to a category by the id stored in its item and look the row up again. Nothing is
 * stored here: IdsInOrder hands the new order to the owner.
 */
#include "ui/frames/radio/cateditor/TCatEditList.h"

#include "core/log/VyrDebug.h"
#include "ui/widgets/SvgIcon.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

const char* const cListStyle =
    "QListWidget#lbcatedit { background: transparent; border: none; outline: 0;"
    " color: #E8EAF0; }"
    "QListWidget#lbcatedit::item { min-height: 44px; padding-left: 12px;"
    " border-bottom: 1px solid rgba(255,255,255,14); }"
    "QListWidget#lbcatedit::item:selected { background: rgba(242,184,41,60); color: #FFFFFF; }";

// Three short bars: the grip the listener drags a category by; drawn from SVG so it stays sharp
// at any screen scale.
QIcon GripIcon() {
    // Built at the first call and then shared, since MarkSelected asks for it again at every
    // change of row.
    static const QIcon icon =
        SvgIcon("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'><g fill='#F2B829'>"
                "<rect x='3' y='5' width='14' height='2' rx='1'/>"
                "<rect x='3' y='9' width='14' height='2' rx='1'/>"
                "<rect x='3' y='13' width='14' height='2' rx='1'/></g></svg>");
    return icon;
}

} // namespace

TCatEditList::TCatEditList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lbcatedit"));
    setAccessibleName(tr("Categories"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(20, 20));
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
    setStyleSheet(QString::fromLatin1(cListStyle));
}

QListWidgetItem* TCatEditList::AddCategory(qint64 id, const QString& name) {
    auto* item = new QListWidgetItem;
    SetName(item, name);
    item->setData(Qt::UserRole, id);
    // Leaving out the drag and edit flags keeps Qt's own drag and drop and in-place editor away
    // from the item.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    addItem(item);
    return item;
}

void TCatEditList::SetName(QListWidgetItem* item, const QString& name) {
    item->setText(name);
    item->setToolTip(name);
}

// A null item gives 0, the value the editor uses for "no category being renamed".
qint64 TCatEditList::IdOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

int TCatEditList::RowOfId(qint64 id) const {
    for (int i = 0; i < count(); ++i)
        if (IdOf(item(i)) == id)
            return i;
    return -1;
}

QList<qint64> TCatEditList::IdsInOrder() const {
    QList<qint64> ids;
    for (int i = 0; i < count(); ++i)
        ids.append(IdOf(item(i)));
    return ids;
}

// Rows out of range are ignored. With A B C D, from 1 and to 3: D and B are taken, D goes in at 1
// and B at 3, giving A D C B with B current.
void TCatEditList::Exchange(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    // The higher row is taken first so that the lower index still fits, and the lower one is put
    // back first for the same reason. In between, the two items belong to this method, not to the
    // list.
    QListWidgetItem* lower = takeItem(high);
    QListWidgetItem* upper = takeItem(low);
    insertItem(low, lower);
    insertItem(high, upper);
    setCurrentRow(to);
    MarkSelected();
}

void TCatEditList::MarkSelected() {
    const QListWidgetItem* selected = currentItem();
    // Without a current item no row matches, so every grip is cleared.
    for (int i = 0; i < count(); ++i)
        item(i)->setIcon(item(i) == selected ? GripIcon() : QIcon());
}

void TCatEditList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    FDragging = false;
    FMoved = false;
    FPressPos = event->position().toPoint();
    // Empty space below the rows gives row -1, as does any other button, and mouseMoveEvent then
    // starts no drag.
    FDragRow = event->button() == Qt::LeftButton ? row(itemAt(FPressPos)) : -1;
}

void TCatEditList::mouseMoveEvent(QMouseEvent* event) {
    if (FDragRow < 0 || !(event->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    // From here on the base class is not called, as it would move the selection to the row under
    // the pointer during a drag.
    const QPoint pos = event->position().toPoint();
    if (!FDragging && (pos - FPressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    FDragging = true;
    const int over = row(itemAt(pos));
    if (over < 0 || over == FDragRow)
        return;
    Log(this, QStringLiteral("lbCat.DragOver"));
    Exchange(FDragRow, over);
    // The dragged item now lies in row `over`, so the next swap must start there. A quick move
    // from row 1 to row 3 swaps those two and leaves row 2 in place.
    FDragRow = over;
    FMoved = true;
}

void TCatEditList::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the reset, which comes ahead of OnDragEnd so that the callback finds no drag in
    // progress. An item dragged away and back still counts as moved.
    const bool moved = FDragging && FMoved;
    FDragRow = -1;
    FDragging = false;
    FMoved = false;
    QListWidget::mouseReleaseEvent(event);
    if (moved) {
        Log(this, QStringLiteral("lbCat.DragEnd"));
        if (OnDragEnd)
            OnDragEnd();
    }
}
