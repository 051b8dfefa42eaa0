#include "ui/TabChain.h"

#include <QWidget>

namespace {
bool TakesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// The controls inside block, in the order Tab reaches them now.
QList<QWidget*> ControlsInChainOrder(QWidget* block) {
    QList<QWidget*> controls;
    QWidget* window = block->window();
    QWidget* w = window;
    do {
        if (w != block && block->isAncestorOf(w) && TakesTab(w))
            controls.append(w);
        w = w->nextInFocusChain();
    } while (w && w != window);
    return controls;
}

// The last control of the anchor's own chain: the anchor or the last one inside it.
QWidget* LastOf(QWidget* anchor) {
    QWidget* last = anchor;
    for (QWidget* w : ControlsInChainOrder(anchor))
        last = w;
    return last;
}
} // namespace

namespace TabChain {
void Chain(const QList<QWidget*>& order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

QWidget* MoveAfter(QWidget* anchor, QWidget* block) {
    if (!anchor || !block)
        return anchor;
    QWidget* previous = LastOf(anchor);
    for (QWidget* w : ControlsInChainOrder(block)) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return previous;
}
} // namespace TabChain
