/*
 * Walks the widgets below a root and reports each text that does not fit where it is drawn.
 * FindCutTexts passes over widgets that cannot be seen and hands the others, by type, to the check
 * for labels, buttons, tab bars or item views. Each check compares the measured text with the
 * widget's present geometry and appends its findings to one shared list. Sizes are taken as they
 * stand, so the layout must have settled before the call.
 */
#include "CutTextCheck.h"

#include "ui/widgets/TDisplayLabel.h"
#include "ui/widgets/TWrapButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

namespace {

// A word of a rich text label never needs the room of its markup.
QString ShownText(const QLabel* label) {
    // Automatic format counts as plain unless Qt's own guess takes the text for rich text, so
    // markup is stripped only where the label would render it.
    if (label->textFormat() == Qt::PlainText ||
        (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    // Line breaks in the text start a new line, so "ab\nabcd" is as wide as "abcd", not as both
    // together.
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

QString Finding(const QWidget* w, const QString& what, const QString& text) {
    return QStringLiteral("%1 (%2) %3: \"%4\" %5x%6")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), what, text)
        .arg(w->width())
        .arg(w->height());
}

// The whole text is there for the listener who points at it.
bool ToolTipHolds(const QString& tip, const QString& text) {
    // Any string contains the empty string, so without the first test a blank text would count as
    // held by every tool tip.
    return !text.trimmed().isEmpty() && tip.contains(text.trimmed());
}

void CheckLabel(const QLabel* label, QStringList& out) {
    const QString text = ShownText(label);
    if (text.trimmed().isEmpty() || !label->pixmap().isNull())
        return;
    // The margin lies inside the contents rectangle and is taken off on both sides: a width of 100
    // with a margin of 4 leaves 92.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    bool cut = false;
    // TDisplayLabel is asked first because it is a QLabel too and would otherwise be measured as
    // one. A wrapping label is judged by the height it needs at its present width, with one pixel
    // of slack, any other by its widest line.
    if (auto* display = qobject_cast<const TDisplayLabel*>(label))
        cut = display->IsElided(); // it wraps up to its lines itself
    else if (label->wordWrap())
        cut = label->heightForWidth(label->width()) > label->height() + 1;
    else
        cut = WidestLine(label->fontMetrics(), text) > room.width();
    if (label->wordWrap() && !cut) {
        // A word longer than the line does not wrap: it is cut at the label's edge.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            cut = cut || label->fontMetrics().horizontalAdvance(word) > room.width();
    }
    if (!cut)
        return;
    // A tool tip excuses only a TDisplayLabel; a plain label that is cut is reported even if its
    // tool tip holds the text.
    if (qobject_cast<const TDisplayLabel*>(label) && ToolTipHolds(label->toolTip(), text))
        return; // elided, whole in the tool tip
    out << Finding(label, QStringLiteral("label"), text);
}

void CheckButton(const QAbstractButton* button, QStringList& out) {
    QString text = button->text();
    // An ampersand marks the shortcut letter and takes no room, so it must not count in the width
    // or in the search of the tool tip.
    text.remove(u'&');
    if (text.trimmed().isEmpty())
        return;
    // An icon-only button does not draw its text. One without an icon is still measured.
    if (auto* tool = qobject_cast<const QToolButton*>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
        return;
    if (auto* wrap = qobject_cast<const TWrapButton*>(button)) {
        if (wrap->TextFits() || ToolTipHolds(wrap->toolTip(), text))
            return;
        out << Finding(button, QStringLiteral("button"), text);
        return;
    }
    const QSize need = button->sizeHint();
    if (need.width() <= button->width() && need.height() <= button->height() + 1)
        return;
    // The style's padding may be generous; the text itself must fit between the edges.
    int textWidth = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        textWidth += button->iconSize().width() + 4;
    // Second chance for a button narrower than its size hint: a text of 60 with an icon of 16
    // needs 60 + 16 + 4 + 8 = 88 pixels. The height gets no such relief.
    if (textWidth + 8 <= button->width() && need.height() <= button->height() + 1)
        return;
    out << Finding(button, QStringLiteral("button"), text);
}

void CheckTabs(const QTabBar* bar, QStringList& out) {
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        // Tabs scrolled out of the bar are not on screen and are skipped.
        if (!tab.intersects(bar->rect()))
            continue;
        const QString text = bar->tabText(i).remove(u'&');
        if (bar->fontMetrics().horizontalAdvance(text) + 8 <= tab.width())
            continue;
        // The tool tip counts only if the bar elides; without eliding, a tab that is too narrow is
        // reported whatever its tip says.
        if (bar->elideMode() != Qt::ElideNone && ToolTipHolds(bar->tabToolTip(i), text))
            continue;
        out << Finding(bar, QStringLiteral("tab %1").arg(i), text);
    }
}

void CheckRows(const QAbstractItemView* view, QStringList& out) {
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QRect shown = view->viewport()->rect();
    // Rows are measured in bold whatever weight they are drawn in, which judges a row of normal
    // weight slightly strictly.
    QFont bold = view->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        const QRect rect = view->visualRect(index);
        if (!rect.intersects(shown))
            continue;
        const QString text = index.data(Qt::DisplayRole).toString();
        // A row can be wider than the viewport, so the smaller width counts: a row of 300 in a
        // viewport of 200 leaves 196 for the text.
        if (fm.horizontalAdvance(text) <= std::min(rect.width(), shown.width()) - 4)
            continue;
        if (ToolTipHolds(index.data(Qt::ToolTipRole).toString(), text))
            continue;
        out << Finding(view, QStringLiteral("row %1").arg(row), text);
    }
}

bool Shown(const QWidget* w, const QWidget* root) {
    // The visible region is empty for a widget that is clipped away or fully covered, even though
    // it still counts as visible.
    return w->isVisibleTo(root) && w->isVisible() && !w->visibleRegion().isEmpty();
}

} // namespace

QStringList FindCutTexts(QWidget* root) {
    QStringList out;
    // The search goes through all levels but leaves out the root itself, so a label or button
    // passed as root is not checked.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!Shown(w, root))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            CheckLabel(label, out);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            CheckButton(button, out);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            CheckTabs(bar, out);
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            CheckRows(view, out);
    }
    return out;
}
