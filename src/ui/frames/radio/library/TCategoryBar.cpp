/*
 * Shows a single sideways-scrolling row of tabs, each holding its category id in its item data.
 * Tabs are sized when added and again on each resize, because their widest allowed size follows
 * the viewport. Drag, drop and mouse events first run the list widget's own handling and then call
 * an optional callback, so the owner sees the row order after the move. The bar stores no order
 * itself.
 */
#include "ui/frames/radio/library/TCategoryBar.h"

#include <QDropEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
const char* const cBarStyle =
    "QListWidget#lbCat { background: transparent; border: none; outline: 0; }"
    "QListWidget#lbCat::item { color: #AEB5C6; background: rgba(255,255,255,10);"
    " border: 1px solid rgba(255,255,255,18); border-radius: 13px; padding: 0px; margin: 0px; }"
    "QListWidget#lbCat::item:hover { color: #E8EAF0; background: rgba(255,255,255,22); }"
    "QListWidget#lbCat::item:selected { color: #15171F; background: qlineargradient(x1:0, y1:0,"
    " x2:0, y2:1, stop:0 #FFE07A, stop:1 #F2B829); border-color: rgba(255,215,0,140); }";
}

TCategoryBar::TCategoryBar(QWidget* parent) : QListWidget(parent) {
    // The style sheet selects by this object name, so renaming it here alone would drop the tab
    // styling.
    setObjectName(QStringLiteral("lbCat"));
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setSpacing(3);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDragEnabled(true);
    // A tab is 28 high; with a spacing of 3 above and below it needs 34, which fits.
    setFixedHeight(36);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);
    setStyleSheet(QString::fromLatin1(cBarStyle));
    setTextElideMode(Qt::ElideRight);
    // The current item is null when the bar is cleared, hence the check.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (current)
            scrollToItem(current);
    });
}

QListWidgetItem* TCategoryBar::AddTab(qint64 id, const QString& name) {
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, id);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(name);
    FitTab(item);
    // Without the drop flag on the items, a dragged tab lands between two tabs and not on top of
    // one.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    addItem(item);
    return item;
}

// As wide as the name, but never wider than the bar: a longer name is elided.
void TCategoryBar::FitTab(QListWidgetItem* item) const {
    // For a name 80 px wide, full is 80 + 15 + 14 = 109. In a viewport of 300 the room is 300 - 6
    // = 294, so 109 stays, while a full width of 429 is cut to 294. Before the bar has a usable
    // width, room is not positive and the full width is kept.
    const int full = fontMetrics().horizontalAdvance(item->text()) + cTabExtra + 14;
    const int room = viewport()->width() - 2 * spacing();
    item->setSizeHint(QSize(room > 0 ? std::min(full, room) : full, 28));
}

void TCategoryBar::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    for (int i = 0; i < count(); ++i)
        FitTab(item(i));
    // Refitted tabs shift sideways, so the chosen one is brought back into view.
    if (currentItem())
        scrollToItem(currentItem());
}

// A null item gives 0, the same as an item without a stored id.
qint64 TCategoryBar::TabId(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

int TCategoryBar::RowOfId(qint64 id) const {
    for (int i = 0; i < count(); ++i)
        if (TabId(item(i)) == id)
            return i;
    return -1;
}

void TCategoryBar::ScrollBy(int delta) {
    // The hidden scroll bar still holds the position, and it clamps the value, so scrolling past
    // either end just stops there.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta);
}

void TCategoryBar::dragEnterEvent(QDragEnterEvent* event) {
    QListWidget::dragEnterEvent(event);
    if (OnDragEnter)
        OnDragEnter();
}

void TCategoryBar::dragLeaveEvent(QDragLeaveEvent* event) {
    QListWidget::dragLeaveEvent(event);
    if (OnDragLeave)
        OnDragLeave();
}

void TCategoryBar::dropEvent(QDropEvent* event) {
    // The source is null for a drag from another application; OnDrop then gets an empty string.
    const QObject* source = event->source();
    QListWidget::dropEvent(event);
    if (OnDrop)
        OnDrop(source ? QString::fromLatin1(source->metaObject()->className()) : QString());
}

void TCategoryBar::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    if (OnMouseUp)
        OnMouseUp();
}

// A vertical wheel scrolls the bar sideways: it has no vertical extent.
void TCategoryBar::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A wheel notch of 120 scrolls by -60, to the left. The horizontal delta counts only when
    // there is no vertical one.
    ScrollBy(-(delta.y() != 0 ? delta.y() : delta.x()) / 2);
    event->accept();
}
