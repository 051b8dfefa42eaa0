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
