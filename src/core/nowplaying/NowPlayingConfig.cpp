/*
 * Copies configuration values into the settings of the Discogs client, the share text and
 * NowPlaying; fields not assigned here, such as the time-outs, keep their defaults.
 */
#include "core/nowplaying/NowPlayingConfig.h"

#include "core/config/AppCfg.h"

namespace nowplaying {

namespace {
QString UserAgent(const TAppCfg& cfg) {
    return cfg.Name + QLatin1Char('/') + cfg.Version;
}
} // namespace

DiscogsSettings DiscogsSettingsFrom(const TAppCfg& cfg) {
    DiscogsSettings s;
    // Replaces the default address even when the configured one is empty, which leaves the client
    // unconfigured.
    s.BaseURL = cfg.DiscogsURL;
    s.Key = cfg.DiscogsKey;
    s.Secret = cfg.DiscogsSecret;
    s.UserAgent = UserAgent(cfg);
    s.CoverUserAgent = UserAgent(cfg) + QStringLiteral(" +") + cfg.Homepage;
    return s;
}

ShareSettings ShareSettingsFrom(const TAppCfg& cfg) {
    ShareSettings s;
    s.FrontApiURL = cfg.FrontApiURL;
    s.Homepage = cfg.Homepage;
    s.UserAgent = UserAgent(cfg);
    s.UseShareID = cfg.UseShareID;
    return s;
}

NowPlayingSettings NowPlayingSettingsFrom(const TAppCfg& cfg, const QString& coverCachePath) {
    NowPlayingSettings s;
    s.UseDiscogs = cfg.UseDiscogs;
    s.ShowSongThumbs = cfg.ShowSongThumbs;
    s.DiscogsWebURL = cfg.DiscogsWebsite;
    // Repeated because several slashes may trail: "site//" becomes "site". NowPlaying::KnownFrom
    // appends the release path without a separator.
    while (s.DiscogsWebURL.endsWith(QLatin1Char('/')))
        s.DiscogsWebURL.chop(1); // release paths start with "/"
    s.CoverCachePath = coverCachePath;
    return s;
}

} // namespace nowplaying
