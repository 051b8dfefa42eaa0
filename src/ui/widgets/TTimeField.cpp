#include "ui/widgets/TTimeField.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace {

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool IsSeparator(QChar c) {
    return c == u':' || c == u'.';
}

// Whether more keys could still make `typed` a time ("07:4" can, "07458" cannot).
bool CanBecomeTime(const QString& typed) {
    static const QRegularExpression start(QStringLiteral("^(\\d{0,4}|\\d{1,2}[:.]\\d{0,2})$"));
    return start.match(typed).hasMatch();
}

} // namespace

TTimeField::TTimeField(QWidget* parent) : QTimeEdit(parent) {
    setDisplayFormat(QStringLiteral("HH:mm"));
}

std::optional<QTime> TTimeField::ParseTyped(const QString& typed) {
    static const QRegularExpression withSeparator(QStringLiteral("^(\\d{1,2})[:.](\\d{0,2})$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d{1,4}$"));
    int hours = -1;
    int minutes = 0;
    if (const auto match = withSeparator.match(typed); match.hasMatch()) {
        hours = match.captured(1).toInt();
        minutes = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    } else if (digitsOnly.match(typed).hasMatch()) {
        // Up to two digits are the hour; the last two of three or four are the minutes.
        const int split = typed.size() <= 2 ? typed.size() : typed.size() - 2;
        hours = typed.left(split).toInt();
        minutes = typed.size() <= 2 ? 0 : typed.mid(split).toInt();
    }
    const QTime time(hours, minutes);
    if (hours < 0 || !time.isValid())
        return std::nullopt;
    return time;
}

void TTimeField::focusInEvent(QFocusEvent* event) {
    FTyped.clear();
    QTimeEdit::focusInEvent(event);
}

void TTimeField::keyPressEvent(QKeyEvent* event) {
    // The Shift of a ":" comes as a key of its own first: it must not end what is being typed.
    if (IsModifierKey(event->key())) {
        QTimeEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool typing = text.size() == 1 && (text[0].isDigit() || IsSeparator(text[0])) &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Backspace && !FTyped.isEmpty()) {
        FTyped.chop(1);
    } else if (typing) {
        FTyped += text;
        if (!CanBecomeTime(FTyped))
            FTyped = text; // a new time typed over the last one
    } else {
        FTyped.clear();
        QTimeEdit::keyPressEvent(event);
        return;
    }
    // A start that is no time yet ("074" on its way to "0745") leaves the shown time alone.
    if (const std::optional<QTime> time = ParseTyped(FTyped))
        setTime(*time);
    event->accept();
}
