#pragma once

#include "core/directory/RowTable.h"
#include "core/store/StoreRows.h"

// A directory row as a station of the listener's library, in the given category: whichever
// screen adds a found station stores it the same way.
Store::StationRow StationFromDirRow(const TDirRow& row, qint64 categoryId);
