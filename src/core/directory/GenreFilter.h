#pragma once

#include "core/directory/RowTable.h"

#include <QStringList>

// The genre buttons of the search screen from the directory's popular tags: tags with fewer
// than 20 stations, words that name no genre (places, stations, decades, ...) and tags that
// hold one of them are left out; the rest is shown in display form, sorted without regard
// to case.
QStringList GenreButtonTexts(const TRowTable& tags);
