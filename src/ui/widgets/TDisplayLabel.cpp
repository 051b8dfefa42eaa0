#include "ui/widgets/TDisplayLabel.h"

#include "core/util/OutsideText.h"
#include "core/util/StationNames.h"

#include <QPainter>

TDisplayLabel::TDisplayLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TDisplayLabel::SetDisplayText(const QString& displayForm) {
    FDisplayText = displayForm;
    // Station names and titles come from outside: shown without controls, bidi set apart.
    const QString shown = VyrUtil::ShownOutsideText(VyrUtil::UndoDoubleAmp(displayForm));
    setText(shown);
    setToolTip(shown);
}

QSize TDisplayLabel::minimumSizeHint() const {
    return {20, fontMetrics().height()};
}

void TDisplayLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = contentsRect();
    const QString elided = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(r, static_cast<int>(alignment()), elided);
}
