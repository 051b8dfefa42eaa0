#pragma once

#include <QStringList>

class QWidget;

// Every visible label, button, tab and list row below `root` whose text needs more room than it
// has and is neither wrapped into that room nor elided with its whole text in the tool tip. One
// line per finding: object name, class and the text, for the failure message.
QStringList FindCutTexts(QWidget* root);
