#pragma once

#include <functional>

class QLineEdit;

// Gives `edit` its clear button once it first holds text; `cleared` (when given) runs each time
// the listener presses it. The button's icon is looked up in the desktop's icon theme, a search
// through its folders that a start does not need: the button only shows while there is text
// anyway, so the listener sees no difference.
void EnableClearButtonWithFirstText(QLineEdit* edit, std::function<void()> cleared = {});
