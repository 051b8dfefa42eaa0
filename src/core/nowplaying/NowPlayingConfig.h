#pragma once

#include "core/nowplaying/DiscogsClient.h"
#include "core/nowplaying/NowPlaying.h"
#include "core/nowplaying/SongShare.h"

class TAppCfg;

// The now-playing settings as the configuration names them. Take a fresh copy after the
// configuration was read again (new update information).
namespace nowplaying {

DiscogsSettings DiscogsSettingsFrom(const TAppCfg& cfg);
ShareSettings ShareSettingsFrom(const TAppCfg& cfg);
NowPlayingSettings NowPlayingSettingsFrom(const TAppCfg& cfg, const QString& coverCachePath);

} // namespace nowplaying
