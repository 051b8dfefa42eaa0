/*
 * Turns configuration objects into the settings and callbacks that the radio screen and the
 * now-playing core work with. The panel's colour and web addresses start from their own defaults
 * and are replaced only by a configured value that is not zero or empty. The play hooks stay tied
 * to the objects they were built from.
 */
#include "ui/frames/radio/RadioWiring.h"

#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/Settings.h"
#include "core/nowplaying/NowPlayingConfig.h"

namespace RadioWiring {

namespace {

// The configured YouTube address names the results page with its query key; the search
// builder wants the site itself.
QString YoutubeSite(const QString& configured) {
    // "site/results?q=" is cut at index 5 to "site/"; without that word indexOf gives -1 and the
    // text passes through whole.
    const qsizetype results = configured.indexOf(QStringLiteral("results"));
    return results > 0 ? configured.left(results) : configured;
}

} // namespace

PlayStats::Hooks PlayStatsHooks(TSettings& settings, TDM& dm,
                                std::function<void(const TStationRec&)> reportClick) {
    PlayStats::Hooks hooks;
    // The lambdas hold references, so settings and dm must outlive the hooks.
    hooks.CountPlay = [&settings] { settings.CountPlay(); };
    hooks.CountAdRadioStart = [&dm] {
        // This is a local copy, so it must be set back before the save.
        TAdCounters counters = dm.AdCounters();
        ++counters.cAdRadioStarts;
        dm.SetAdCounters(counters);
        dm.SaveAdUserCfg();
    };
    hooks.ReportClick = std::move(reportClick);
    hooks.HourMark = [&dm] { dm.FUpdCheckWithMsg = false; };
    return hooks;
}

TRadioPanelCfg PanelCfg(const TAppCfg& app, const TDM& dm) {
    TRadioPanelCfg cfg;
    if (app.ColPlayer != 0)
        cfg.ColPlayer = QColor::fromRgba(app.ColPlayer);
    cfg.ShowSpectrum = app.ShowSpectrum;
    if (!app.SpotifySearchURL.isEmpty())
        cfg.SpotifySearchBase = app.SpotifySearchURL;
    if (!app.YouTubeSearchURL.isEmpty())
        cfg.YoutubeBase = YoutubeSite(app.YouTubeSearchURL);
    if (!app.DiscogsWebsite.isEmpty())
        cfg.DiscogsSite = app.DiscogsWebsite;
    cfg.Share = nowplaying::ShareSettingsFrom(app);
    // Must come after the line above, which replaces the whole Share structure.
    cfg.Share.FrontApiURL = dm.GetFrontApiURL(); // the configured one or the built-in default
    cfg.UserUUID = app.InstID;
    return cfg;
}

nowplaying::NowPlayingSettings NowPlayingSettings(const TAppCfg& app, const TDM& dm) {
    return nowplaying::NowPlayingSettingsFrom(app, dm.ImgCoverCachePath);
}

} // namespace RadioWiring
