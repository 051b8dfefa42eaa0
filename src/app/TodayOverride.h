#pragma once

#include <QDateTime>
#include <functional>

// VYRENTA_TODAY=YYYY-MM-DD lets a demo or a tester run the program on another day (the
// Christmas offer); the time of day stays the real one. Empty when unset or not a date.
std::function<QDateTime()> ClockFromEnvironment();
