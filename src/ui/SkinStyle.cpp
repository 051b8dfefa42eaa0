/*
 * Paints check boxes, menu separators and headings, and picks message box icons, in colours copied
 * from the skin at construction; everything else goes to Fusion through the proxy. Menu headings
 * depend on three overrides that must agree: styleHint lets the text of a separator through,
 * sizeFromContents reserves its height and drawControl paints it, the last two with the same
 * HeadingFont. The colours have no setter, so a changed palette needs a new style object.
 */
#include "ui/SkinStyle.h"

#include "ui/widgets/DialogIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {
constexpr int kMargin = 10;
constexpr int kHeadingPadding = 6;

const QStyleOptionMenuItem* SeparatorOf(const QStyleOption* option) {
    // The cast gives null for a null option or one of another type, so callers need to test only
    // the returned pointer.
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    return item && item->menuItemType == QStyleOptionMenuItem::Separator ? item : nullptr;
}

// Skins that leave a colour out fall back to the dark skin's.
QColor Or(const QColor& colour, QRgb fallback) {
    // fromRgb ignores the alpha byte, so a fallback colour is opaque.
    return colour.isValid() ? colour : QColor::fromRgb(fallback);
}

QFont HeadingFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    // A font holds its size in points or in pixels, and the unused one reads -1. In pixels the
    // division truncates and 8 is the floor: 12 gives 10, while 9 gives 7 and is raised to 8.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * 0.85);
    else if (f.pixelSize() > 0)
        f.setPixelSize(qMax(8, f.pixelSize() * 85 / 100));
    return f;
}
} // namespace

TSkinStyle::TSkinStyle(const TSkinColors& colours)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), FLine(colours.ColPanel1),
      FHeading(colours.ColText2), FBorder(Or(colours.ColPanel2, 0xFF5B5B5B)),
      FAccent(Or(colours.ColAccent, 0xFF8873E3)), FWarning(Or(colours.ColText1, 0xFFBF8F00)),
      FError(Or(colours.ColBtnRed, 0xFFCE5A6B)) {}

void TSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element == PE_IndicatorCheckBox && option)
        DrawCheckBox(*option, *painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// A rounded box with a visible rim; ticked, it fills with the accent and carries a white tick.
void TSkinStyle::DrawCheckBox(const QStyleOption& option, QPainter& painter) const {
    const bool on = option.state & State_On;
    const bool partly = option.state & State_NoChange;
    const bool enabled = option.state & State_Enabled;
    // A disabled box never lights up under the mouse; it is only faded by the opacity below.
    const bool lit = enabled && (option.state & (State_HasFocus | State_MouseOver));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!enabled)
        painter.setOpacity(0.45);
    // Half of the 1.2 wide pen falls outside the path, so the inset keeps the rim within
    // option.rect instead of being clipped. A 16 pixel wide rect leaves a 13 wide box.
    const QRectF box = QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(on || partly || lit ? FAccent : FBorder, 1.2));
    painter.setBrush(on || partly ? FAccent : option.palette.color(QPalette::Base));
    painter.drawRoundedRect(box, 3, 3);
    // The stroke grows with the box: 13 / 7 is about 1.86, and below a width of 11.2 the minimum
    // of 1.6 applies.
    painter.setPen(QPen(Qt::white, qMax<qreal>(1.6, box.width() / 7), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (on) {
        QPainterPath tick;
        // The corners are fractions of the box, so the tick keeps its shape at any size.
        tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.71);
        tick.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.31);
        painter.drawPath(tick);
    } else if (partly) {
        const qreal y = box.center().y();
        painter.drawLine(QPointF(box.left() + box.width() * 0.28, y),
                         QPointF(box.right() - box.width() * 0.28, y));
    }
    painter.restore();
}

QIcon TSkinStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (icon) {
    case SP_MessageBoxQuestion:
        return DialogIcons::Question(FAccent);
    case SP_MessageBoxInformation:
        return DialogIcons::Information(FAccent);
    case SP_MessageBoxWarning:
        return DialogIcons::Warning(FWarning);
    case SP_MessageBoxCritical:
        return DialogIcons::Critical(FError);
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void TSkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // Other elements never reach the cast, and ordinary menu entries come back null, so both take
    // the proxy's path.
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
        // drawText fills this with the bounds of the painted text, and the line starts kMargin
        // beyond it: text ending at x = 80 puts the line at 90.
        QRect used;
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, separator->text, &used);
        lineLeft = used.right() + kMargin;
    }
    painter->setPen(FLine);
    const int y = area.center().y();
    // A heading that fills the row leaves no room, and the line is then left out rather than drawn
    // backwards.
    if (lineLeft < area.right())
        painter->drawLine(lineLeft, y, area.right(), y);
    painter->restore();
}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
    // With this hint at 0, menus treat a section as a plain separator and ignore its text.
    if (hint == SH_Menu_SupportsSections)
        return 1; // headings are drawn above
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize TSkinStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    const QStyleOptionMenuItem* separator = type == CT_MenuItem ? SeparatorOf(option) : nullptr;
    // Only a heading gets a new height, its width stays: a font height of 14 gives 14 + 2 * 6 =
    // 26. It must be measured with the font drawControl uses, or the text may be cut.
    if (separator && !separator->text.isEmpty())
        result.setHeight(QFontMetrics(HeadingFont(separator->font)).height() + 2 * kHeadingPadding);
    return result;
}
