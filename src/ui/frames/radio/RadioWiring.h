#pragma once

#include "core/nowplaying/NowPlaying.h"
#include "core/player/PlayStats.h"
#include "ui/frames/radio/RadioSeams.h"

#include <functional>

class TAppCfg;
class TDM;
class TSettings;

// How the radio screen's parts meet the configuration module. The composition root calls these
// once and hands the results to TFrameRadio and to the now-playing core.
namespace RadioWiring {

// Play counting into app.ini: Metric_TotalPlays, the ad counter of minute-long plays, the
// hourly mark of the update check; reportClick tells the directory about the play (it may
// block on the network, so the caller runs it off the UI thread).
PlayStats::Hooks PlayStatsHooks(TSettings& settings, TDM& dm,
                                std::function<void(const TStationRec&)> reportClick);

// Display settings and web addresses of the player area from the application configuration.
TRadioPanelCfg PanelCfg(const TAppCfg& app, const TDM& dm);

// What the now-playing core needs from the configuration.
nowplaying::NowPlayingSettings NowPlayingSettings(const TAppCfg& app, const TDM& dm);

} // namespace RadioWiring
