#pragma once

class QWidget;

// Logs "Window painted after N ms" once, when the window's first frame has been drawn and
// handed to the display, counted from the process start. The start-up benchmark waits for
// this line; in the debug log it shows how long a listener waited for the window.
void LogFirstPaint(QWidget& window);
