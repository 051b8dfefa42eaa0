#pragma once

#include "core/nowplaying/SongStore.h"

#include <functional>
#include <memory>

class TDMUser;

namespace nowplaying {

// Song history and favourites in the user database once there is one; before, nothing is kept.
// The database may be opened after the session exists; the store follows it.
std::shared_ptr<ISongStore> LazySongStore(std::function<TDMUser*()> db);

} // namespace nowplaying
