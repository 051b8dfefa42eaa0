#pragma once

#include <QIcon>

// Icons of the song lists' round buttons that the player area does not have.
namespace SongIcons {
QIcon Delete();
QIcon Clear();
QIcon Discogs();
} // namespace SongIcons
