/*
 * Starts from a default TDirectorySettings and overwrites a field only when the configuration
 * holds something for it, so empty values leave defaults standing.
 */
#include "core/directory/DirectorySettings.h"

#include "core/config/AppCfg.h"

TDirectorySettings DirectorySettingsFromConfig(const TAppCfg& cfg) {
    TDirectorySettings settings;
    const QStringList servers = cfg.RadioServerList();
    if (!servers.isEmpty())
        settings.RadioServerList = servers;
    if (!cfg.Name.isEmpty())
        settings.AppName = cfg.Name;
    if (!cfg.Version.isEmpty())
        settings.AppVersion = cfg.Version;
    return settings;
}
