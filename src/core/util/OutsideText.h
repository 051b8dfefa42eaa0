#pragma once

#include <QString>

// Text from outside the program (station and category names, stream titles, server messages)
// must not change how the listener reads what is around it.
namespace VyrUtil {

// Control characters taken out: a line break, tab or line separator becomes one blank (a run
// of them one blank), every other C0 or C1 control character goes. For text that is stored.
QString StripControlChars(const QString& text);

// Outside text as it is shown: controls stripped, the text's own bidirectional embeddings,
// overrides and isolates removed, and the rest set apart in a first-strong isolate (U+2068 ...
// U+2069), so a right-to-left name reads as it should and cannot reverse or break the
// program's own words around it. Empty stays empty.
QString ShownOutsideText(const QString& text);

} // namespace VyrUtil
