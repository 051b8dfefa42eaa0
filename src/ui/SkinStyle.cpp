#include "ui/SkinStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {
constexpr int kMargin = 10;
constexpr int kHeadingPadding = 6;

const QStyleOptionMenuItem* SeparatorOf(const QStyleOption* option) {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return item && item->menuItemType == QStyleOptionMenuItem::Separator ? item : nullptr;
}

QFont HeadingFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 0.85);
    else if (f.pixelSize() > 0)
        f.setPixelSize(qMax(8, f.pixelSize() * 85 / 100));
    return f;
}
} // namespace

TSkinStyle::TSkinStyle(QColor line, QColor heading)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), FLine(line), FHeading(heading) {
}

void TSkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const QStyleOptionMenuItem* separator = element == CE_MenuItem ? SeparatorOf(option) : nullptr;
    if (!separator) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    const QRect area = separator->rect.adjusted(kMargin, 0, -kMargin, 0);
    int lineLeft = area.left();
    if (!separator->text.isEmpty()) {
        painter->setFont(HeadingFont(separator->font));
        painter->setPen(FHeading);
        QRect used;
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, separator->text, &used);
        lineLeft = used.right() + kMargin;
    }
    painter->setPen(FLine);
    const int y = area.center().y();
    if (lineLeft < area.right())
        painter->drawLine(lineLeft, y, area.right(), y);
    painter->restore();
}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_SupportsSections)
        return 1; // headings are drawn above
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize TSkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const QStyleOptionMenuItem* separator = type == CT_MenuItem ? SeparatorOf(option) : nullptr;
    if (separator && !separator->text.isEmpty())
        result.setHeight(QFontMetrics(HeadingFont(separator->font)).height() + 2 * kHeadingPadding);
    return result;
}
