#pragma once

#include <QIcon>
#include <QSize>

// Line icons of the side menu's entries, drawn from SVG so they are sharp at any screen scale.
// Each icon carries blank room at its right: the entry's text keeps its distance from it.
namespace MenuIcons {
inline constexpr QSize cSize{40, 25};

QIcon Settings();
QIcon Account();
QIcon Share();
QIcon Homepage();
QIcon Terms();
QIcon VersionHistory();
QIcon About();
QIcon Alarm();
QIcon DebugLog();
QIcon Gift();
} // namespace MenuIcons
