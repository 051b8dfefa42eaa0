#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

// Logs "Window painted after N ms" once, when the window's first frame has been drawn and
// handed to the display, counted from the process start. In the debug log it shows how long a
// listener waited for the window.
void LogFirstPaint(QWidget& window);

// Logs "Library painted after N ms" once, when the station list first drew rows on screen: the
// moment a returning listener sees the own stations. The start-up benchmark waits for this line.
void LogFirstLibraryPaint(QAbstractItemView& stations);

// Runs `then` once, right after the station list first drew rows on screen and that frame was
// handed to the display: for start-up work the listener's first sight of the stations does not
// need.
void AfterFirstLibraryPaint(QAbstractItemView& stations, std::function<void()> then);
