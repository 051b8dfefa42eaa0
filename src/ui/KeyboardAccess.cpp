#include "ui/KeyboardAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>

namespace {
// A frame in the skin's accent colour around the focused control, drawn over it and its
// neighbours so that no style sheet or painted control can hide it.
class TFocusMark : public QFocusFrame {
public:
    using QFocusFrame::QFocusFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QApplication::palette().color(QPalette::Link), 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    }
};

bool IsNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool IsReturnKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool TakesTab(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
           !w->focusProxy();
}

// A screen laid over another leaves the controls below it visible to Qt; Tab must not walk
// into what the listener cannot see. A control clipped away by its own parents (a scrolled
// list's row) is not covered: Tab brings it into view. A badge or mark on a control covers
// only a corner of it.
bool CoveredByAnotherWidget(QWidget* w) {
    const QRect shown = w->visibleRegion().boundingRect();
    if (shown.isEmpty())
        return false;
    QWidget* window = w->window();
    QWidget* hit = window->childAt(w->mapTo(window, shown.center()));
    if (!hit || hit == w || w->isAncestorOf(hit) || hit->isAncestorOf(w))
        return false;
    // The covering branch: the hit's ancestor that is a sibling of one of w's.
    QWidget* branch = hit;
    while (branch->parentWidget() && !branch->parentWidget()->isAncestorOf(w))
        branch = branch->parentWidget();
    const QRect cover(branch->mapTo(window, QPoint(0, 0)), branch->size());
    const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
    const QRect common = cover.intersected(area);
    return 2 * qint64(common.width()) * common.height() > qint64(area.width()) * area.height();
}

// The next control Tab reaches in the given direction that is not covered; null if none.
QWidget* NextUncovered(QWidget* from, bool forward) {
    QWidget* w = from;
    for (int guard = 0; guard < 2000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (w->window() == from->window() && TakesTab(w) && !CoveredByAnotherWidget(w))
            return w;
    }
    return nullptr;
}
} // namespace

TKeyboardAccess::TKeyboardAccess(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("KeyboardAccess"));
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { PlaceMark(); });
}

TKeyboardAccess::~TKeyboardAccess() {
    qApp->removeEventFilter(this);
    delete FMark.data(); // it lives beside the control it marked, not below this object
}

QWidget* TKeyboardAccess::MarkedWidget() const {
    return FMark && FMark->isVisible() ? FMark->widget() : nullptr;
}

void TKeyboardAccess::PlaceMark() {
    QWidget* focus = QApplication::focusWidget();
    const bool wanted = FKeyboardMode && focus && !focus->isWindow() && focus->isVisible();
    if (!wanted) {
        if (FMark)
            FMark->setWidget(nullptr); // hides it, and a control shown again stays unmarked
        return;
    }
    if (!FMark)
        FMark = new TFocusMark(focus);
    else
        FMark->setWidget(focus);
    FMark->show();
    FMark->raise();
}

bool TKeyboardAccess::PressFocusedButton(QObject* watched, const QKeyEvent& key) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || key.isAutoRepeat())
        return false;
    button->animateClick();
    return true;
}

void TKeyboardAccess::SkipIfCovered(QObject* watched, Qt::FocusReason reason) {
    const bool forward = reason == Qt::TabFocusReason;
    if (!forward && reason != Qt::BacktabFocusReason)
        return;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->hasFocus() || !CoveredByAnotherWidget(w))
        return;
    if (QWidget* next = NextUncovered(w, forward))
        next->setFocus(reason);
}

bool TKeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsReturnKey(key.key()) && PressFocusedButton(watched, key))
            return true;
        if (IsNavigationKey(key.key()) && !FKeyboardMode) {
            FKeyboardMode = true;
            PlaceMark();
        }
        break;
    }
    case QEvent::FocusIn:
        SkipIfCovered(watched, static_cast<const QFocusEvent&>(*event).reason());
        break;
    case QEvent::MouseButtonPress:
        if (FKeyboardMode) {
            FKeyboardMode = false;
            PlaceMark();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
