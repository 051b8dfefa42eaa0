/*
 * Splits text into lines for a given width, draws such lines as a block, and tells how many fit a
 * height. Callers pass the line count from LinesInHeight to WrapText and its lines to
 * DrawWrappedText, using the same font throughout so that measured and drawn text match.
 */
#include "ui/widgets/WrappedText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

TWrappedText WrapText(const QString& text, const QFont& font, int width, int maxLines) {
    TWrappedText out;
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines 3 this holds once two lines are stored; with 1 it holds at once, so the
        // whole text goes through eliding.
        if (out.Lines.size() == maxLines - 1) {
            // The last line that shows takes the rest, elided when it does not fit.
            const QString rest = text.mid(line.textStart());
            const QString shown =
                QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            // Compared with the simplified text, so collapsed white space alone does not count as
            // elision.
            out.Elided = shown != rest.simplified();
            out.Lines << shown;
            break;
        }
        out.Lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

void DrawWrappedText(QPainter& painter, const QRect& room, Qt::Alignment alignment,
                     const QFont& font, const QStringList& lines) {
    const QFontMetrics fm(font);
    const int blockHeight = int(lines.size()) * fm.lineSpacing();
    int top = room.top();
    // A block taller than the room starts at its top, so the first line stays visible and the
    // overflow falls below.
    if (alignment & Qt::AlignVCenter)
        top += std::max(0, (room.height() - blockHeight) / 2);
    else if (alignment & Qt::AlignBottom)
        top = room.bottom() - blockHeight;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    painter.setFont(font);
    for (const QString& line : lines) {
        const QRect lineRect(room.left(), top, room.width(), fm.lineSpacing());
        painter.drawText(lineRect, int(horizontal | Qt::AlignVCenter), line);
        top += fm.lineSpacing();
    }
}

int LinesInHeight(const QFont& font, int height) {
    // A height of 50 with a spacing of 20 gives 2 lines; a height of 10 still gives 1. The inner
    // max prevents division by zero.
    return std::max(1, height / std::max(1, QFontMetrics(font).lineSpacing()));
}
