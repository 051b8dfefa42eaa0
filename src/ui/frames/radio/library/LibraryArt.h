#pragma once

#include "core/library/TStationListModel.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

// Pictures of the station library, drawn from small SVG sources of our own.
namespace LibraryArt {

constexpr int cThumbW = TStationListModel::cPictureWidth;
constexpr int cThumbH = TStationListModel::cPictureHeight;

// The picture of a station that has none: a small radio on a dark tile.
const QPixmap& DefaultStationPicture();

QIcon Add();
QIcon Delete();
QIcon Homepage();
QIcon Up();
QIcon Down();
QIcon Back();
QIcon Next();
QIcon Find();
QIcon Edit();
QIcon Wizard();

} // namespace LibraryArt
