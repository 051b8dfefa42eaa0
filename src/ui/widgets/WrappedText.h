#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

class QPainter;

// Text broken into at most a given number of lines: at word boundaries, inside a word only when
// the word alone is wider than a line; the last line is elided with "…" when text is left over.
struct TWrappedText {
    QStringList Lines;
    bool Elided = false;
};

TWrappedText WrapText(const QString& text, const QFont& font, int width, int maxLines);
// The lines one under the other in `room`, each aligned by `alignment`, the block centred
// vertically when `alignment` asks for it.
void DrawWrappedText(QPainter& painter, const QRect& room, Qt::Alignment alignment,
                     const QFont& font, const QStringList& lines);
// The lines that fit into `height` with the font's line spacing (at least one).
int LinesInHeight(const QFont& font, int height);
