#pragma once

#include "core/directory/TDMRadio.h"

class TAppCfg;

// The directory client's settings from the application configuration: the user agent from
// Name and Version, the configured server list. A configuration without servers gives the
// built-in ones, so a first start without app_update.ini still has servers to fall back on.
TDirectorySettings DirectorySettingsFromConfig(const TAppCfg& cfg);
