#pragma once

class QAbstractItemView;
class QWidget;

// Logs "Window painted after N ms" once, when the window's first frame has been drawn and
// handed to the display, counted from the process start. In the debug log it shows how long a
// listener waited for the window.
void LogFirstPaint(QWidget& window);

// Logs "Library painted after N ms" once, when the station list first drew rows on screen: the
// moment a returning listener sees the own stations. The start-up benchmark waits for this line.
void LogFirstLibraryPaint(QAbstractItemView& stations);
