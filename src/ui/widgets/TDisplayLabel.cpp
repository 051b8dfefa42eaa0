/*
 * Shows outside text on one line or several. SetDisplayText keeps the given form in FDisplayText
 * and hands the cleaned text to QLabel, and everything that measures or paints reads it back
 * through text(). Wrapping and eliding are worked out afresh from the present size on each call,
 * so no line breaks are stored that a resize could leave stale.
 */
#include "ui/widgets/TDisplayLabel.h"

#include "core/util/OutsideText.h"
#include "core/util/StationNames.h"
#include "ui/widgets/WrappedText.h"

#include <QPainter>

TDisplayLabel::TDisplayLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Ignored makes the layout disregard the hint's width, so a long title cannot widen the
    // window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TDisplayLabel::SetDisplayText(const QString& displayForm) {
    FDisplayText = displayForm;
    // Station names and titles come from outside: shown without controls, bidi set apart.
    const QString shown = VyrUtil::ShownOutsideText(VyrUtil::UndoDoubleAmp(displayForm));
    setText(shown);
    setToolTip(shown);
    updateGeometry();
}

void TDisplayLabel::SetMaxLines(int lines) {
    FMaxLines = std::max(1, lines);
    QSizePolicy policy = sizePolicy();
    // Layouts consult heightForWidth only when the policy carries this flag; sizePolicy() returns
    // a copy, so it has to be set back.
    policy.setHeightForWidth(FMaxLines > 1);
    setSizePolicy(policy);
    updateGeometry();
}

int TDisplayLabel::LinesShown() const {
    // The height can allow fewer lines than the limit: with a limit of 3 and room for 2, the
    // second line is the elided one.
    return std::min(FMaxLines, LinesInHeight(font(), contentsRect().height()));
}

bool TDisplayLabel::IsElided() const {
    return WrapText(text(), font(), contentsRect().width(), LinesShown()).Elided;
}

QSize TDisplayLabel::minimumSizeHint() const {
    return {20, fontMetrics().height()};
}

QSize TDisplayLabel::sizeHint() const {
    const QSize one = QLabel::sizeHint();
    return {one.width(), FMaxLines > 1 ? heightForWidth(width()) : one.height()};
}

// A title takes as many lines as it needs at this width, up to the label's most.
int TDisplayLabel::heightForWidth(int width) const {
    if (FMaxLines <= 1)
        return QLabel::heightForWidth(width);
    // Text wraps inside the margins, so they come off the width here and the vertical ones are
    // added to the result.
    const int margins = contentsMargins().left() + contentsMargins().right();
    const int lines = int(WrapText(text(), font(), width - margins, FMaxLines).Lines.size());
    return std::max(1, lines) * fontMetrics().lineSpacing() + contentsMargins().top() +
           contentsMargins().bottom();
}

void TDisplayLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    p.setPen(palette().color(foregroundRole()));
    if (FMaxLines <= 1) {
        const QString elided = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
        p.drawText(r, static_cast<int>(alignment()), elided);
        return;
    }
    DrawWrappedText(p, r, alignment(), font(),
                    WrapText(text(), font(), r.width(), LinesShown()).Lines);
}
