#include "ui/TabChain.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {
// Where a covered control keeps the focus policy it gets back.
constexpr const char* kOwnPolicy = "tabChainOwnPolicy";

Qt::FocusPolicy OwnPolicy(const QWidget* w) {
    const QVariant own = w->property(kOwnPolicy);
    return own.isValid() ? Qt::FocusPolicy(own.toInt()) : w->focusPolicy();
}

// Qt leaves the order of a control without focus as it is: a covered control is linked with
// the policy it gets back, so that it returns to the place it was given.
void Link(QWidget* first, QWidget* second) {
    const Qt::FocusPolicy firstNow = first->focusPolicy();
    const Qt::FocusPolicy secondNow = second->focusPolicy();
    first->setFocusPolicy(OwnPolicy(first));
    second->setFocusPolicy(OwnPolicy(second));
    QWidget::setTabOrder(first, second);
    first->setFocusPolicy(firstNow);
    second->setFocusPolicy(secondNow);
}

// The controls inside block, in the order Tab reaches them now.
QList<QWidget*> ControlsInChainOrder(QWidget* block) {
    QList<QWidget*> controls;
    QWidget* window = block->window();
    QWidget* w = window;
    do {
        if (w != block && block->isAncestorOf(w) && TabChain::TakesTab(w))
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
bool TakesTab(const QWidget* w) {
    return (OwnPolicy(w) & Qt::TabFocus) && !w->focusProxy();
}

void Chain(const QList<QWidget*>& order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (!w)
            continue;
        if (previous)
            Link(previous, w);
        previous = w;
    }
}

QWidget* MoveAfter(QWidget* anchor, QWidget* block) {
    if (!anchor || !block)
        return anchor;
    QWidget* previous = LastOf(anchor);
    for (QWidget* w : ControlsInChainOrder(block)) {
        Link(previous, w);
        previous = w;
    }
    return previous;
}
} // namespace TabChain

void TCoveredControls::Cover(QWidget* beneath, QWidget* host, const QList<QRect>& covers) {
    Uncover();
    if (!beneath || !host || covers.isEmpty() || !host->isAncestorOf(beneath))
        return;
    for (QWidget* w : beneath->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QPoint middle = w->mapTo(host, w->rect().center());
        const bool covered = std::any_of(covers.begin(), covers.end(),
                                         [&](const QRect& r) { return r.contains(middle); });
        if (!covered)
            continue;
        w->setProperty(kOwnPolicy, int(w->focusPolicy()));
        w->setFocusPolicy(Qt::NoFocus);
        FCovered.append(w);
    }
}

void TCoveredControls::Uncover() {
    for (const QPointer<QWidget>& w : std::as_const(FCovered)) {
        if (!w)
            continue;
        w->setFocusPolicy(OwnPolicy(w));
        w->setProperty(kOwnPolicy, QVariant());
    }
    FCovered.clear();
}
