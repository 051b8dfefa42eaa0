#pragma once

#include <QColor>
#include <QIcon>

// The round marks of the message boxes (question, information, warning, error), drawn from SVG
// in the skin's colours: the stock bitmaps are glossy light pictures that stand out on the
// dark dialogs and blur when the desktop scales the window.
namespace DialogIcons {
QIcon Question(QColor colour);
QIcon Information(QColor colour);
QIcon Warning(QColor colour);
QIcon Critical(QColor colour);
} // namespace DialogIcons
