/*
 * Lets the style draw an empty button and then lays the wrapped text over it. TextRoom supplies
 * the rectangle for both painting and the fit test, so the tool tip and the picture agree on
 * whether text was cut. The tool tip is rebuilt when the hint or the size changes.
 */
#include "ui/widgets/TWrapButton.h"

#include "ui/widgets/WrappedText.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TWrapButton::TWrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    UpdateToolTip();
}

void TWrapButton::SetHint(const QString& hint) {
    FHint = hint;
    UpdateToolTip();
}

QRect TWrapButton::TextRoom() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
        .adjusted(2, 0, -2, 0);
}

bool TWrapButton::TextFits() const {
    const QRect room = TextRoom();
    return !WrapText(text(), font(), room.width(), LinesInHeight(font(), room.height())).Elided;
}

// The width comes from the layout; one line's height is what the button asks for.
QSize TWrapButton::sizeHint() const {
    const QSize base = QPushButton::sizeHint();
    // The hint's width is capped at 120, so a long caption does not ask for its full single-line
    // width.
    return {std::min(base.width(), 120), base.height()};
}

QSize TWrapButton::minimumSizeHint() const {
    return {20, QPushButton::minimumSizeHint().height()};
}

void TWrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the style would draw its own unwrapped caption beneath the wrapped one.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect room = TextRoom();
    const TWrappedText wrapped =
        WrapText(text(), font(), room.width(), LinesInHeight(font(), room.height()));
    painter.setPen(option.palette.color(QPalette::ButtonText));
    DrawWrappedText(painter, room, Qt::AlignCenter, font(), wrapped.Lines);
}

void TWrapButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // A new size can change whether the text fits, and with it whether the tool tip must repeat
    // it.
    UpdateToolTip();
}

void TWrapButton::UpdateToolTip() {
    QStringList parts;
    if (!TextFits())
        parts << text();
    if (!FHint.isEmpty())
        parts << FHint;
    setToolTip(parts.join(u'\n'));
}
