#pragma once

#include <QIcon>

// Vector icons of the player area, drawn from small SVG sources so they are sharp at any
// screen scale and need no picture files.
namespace RadioIcons {
QIcon Play();
QIcon Stop();
QIcon Pause();
QIcon Back30();
QIcon Forward30();
QIcon Live();
QIcon Heart();
// The heart of a song that is not a favourite yet: the same shape, drawn as an outline.
QIcon HeartOutline();
QIcon Share();
QIcon Spotify();
QIcon Youtube();
QIcon History();
QIcon FavList();
QIcon Record();
} // namespace RadioIcons
