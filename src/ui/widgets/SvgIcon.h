#pragma once

#include <QByteArray>
#include <QIcon>

// An icon drawn from SVG text at whatever size and scale it is asked for, dimmed when disabled.
QIcon SvgIcon(QByteArray svg);

// The share glyph (three joined dots) in a 24-unit box, drawn by the player and the side menu in
// their own strokes.
inline constexpr const char* kShareGlyph =
    "<circle cx='18' cy='5.5' r='2.5'/><circle cx='6' cy='12' r='2.5'/>"
    "<circle cx='18' cy='18.5' r='2.5'/><path d='M8.2 10.8l7.6-4M8.2 13.2l7.6 4'/>";
