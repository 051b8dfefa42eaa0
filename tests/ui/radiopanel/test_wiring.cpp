/*
 * Checks that the radio's wiring carries play counts and settings to and from the stored
 * configuration. Each test builds a TDM over a temporary folder and hands it to the RadioWiring
 * functions. To prove that something was stored, a test lets the first module go, calls AppInit()
 * and builds a second one over the same folder, as a restart would.
 */
#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/SecretStore.h"
#include "core/config/Settings.h"
#include "core/player/PlayStats.h"
#include "ui/frames/radio/RadioWiring.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// The configuration module over a temporary data folder.
class RadioWiringTest : public ::testing::Test {
protected:
    // Home folder, program folder and secret store all lie inside FDir, so a test neither reads
    // nor changes the configuration of the user who runs it.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        AppInit();
        FOptions.HomePath = FDir.path();
        FOptions.ExePath = FDir.filePath(QStringLiteral("bin"));
        FOptions.HomeOverridden = true;
        FOptions.Secrets =
            std::make_shared<SodiumFileSecretStore>(FDir.filePath(QStringLiteral("VyrentaFM")));
    }
    std::unique_ptr<TDM> CreateDM() { return std::make_unique<TDM>(FOptions); }

    // Declared before FOptions, so the folder is removed only after the options, with their secret
    // store, are gone.
    QTemporaryDir FDir;
    TDMOptions FOptions;
};

} // namespace

TEST_F(RadioWiringTest, MinuteOfPlayIsStoredInAppIniAndReported) {
    QStringList clicks;
    {
        // The hooks use both `settings` and `dm`. Declared in this order, the statistics go first
        // and the module last, and the block ends before the second module opens the folder.
        const auto dm = CreateDM();
        TSettings settings(dm.get());
        PlayStats stats(RadioWiring::PlayStatsHooks(
            settings, *dm, [&](const TStationRec& station) { clicks.append(station.UUID); }));
        TStationRec station;
        station.UUID = QStringLiteral("96062a7b-0601-11e8-ae97-52543be04c81");
        stats.BeginStretch(station);
        // 61 ticks pass the full minute by one second. The play must be counted once, not again
        // for each further second.
        for (int i = 0; i < 61; ++i)
            stats.PlaySecondTick();
        EXPECT_EQ(dm->AdCounters().cAdRadioStarts, 1);
    }
    EXPECT_EQ(clicks, QStringList{QStringLiteral("96062a7b-0601-11e8-ae97-52543be04c81")});
    AppInit();
    const auto dm = CreateDM();
    EXPECT_EQ(UserCfg().Metric_TotalPlays, 1);
    EXPECT_EQ(dm->AdCounters().cAdRadioStarts, 1);
}

// A play is counted on whichever thread the player reports it while the settings screen
// stores a change: both reach app.ini, and neither touches the records outside their lock.
TEST_F(RadioWiringTest, PlaysCountedWhileSettingsAreSavedAllReachAppIni) {
    constexpr int kPlays = 30;
    {
        const auto dm = CreateDM();
        TSettings settings(dm.get());
        const PlayStats::Hooks hooks =
            RadioWiring::PlayStatsHooks(settings, *dm, [](const TStationRec&) {});
        // Both threads write at the same time, one the play count and the other the volume. If
        // either saved an old copy over the other's change, the count would end below 30 or the
        // volume would not be 29.
        std::thread player([&] {
            for (int i = 0; i < kPlays; ++i)
                hooks.CountPlay();
        });
        for (int i = 0; i < kPlays; ++i)
            settings.Update([i](TAppCfg& a, TUserCfg&) { a.Volume = i; });
        // The thread works through `hooks`, `settings` and `dm`, so it has to finish before they
        // are destroyed.
        player.join();
    }
    AppInit();
    const auto dm = CreateDM();
    const TSettings stored(dm.get());
    EXPECT_EQ(stored.User().Metric_TotalPlays, kPlays);
    EXPECT_EQ(stored.App().Volume, kPlays - 1);
}

TEST_F(RadioWiringTest, PanelTakesColoursAndSearchAddressesFromTheConfiguration) {
    const auto dm = CreateDM();
    TAppCfg& app = AppCfg();
    app.ColPlayer = 0xFF112233;
    app.ShowSpectrum = false;
    app.YouTubeSearchURL = QStringLiteral("https://www.youtube.com/results?search_query=");
    const TRadioPanelCfg cfg = RadioWiring::PanelCfg(app, *dm);
    // The number is read as alpha, red, green, blue: FF is opaque, then 11, 22 and 33. The search
    // address further down is cut to its root, without path and query.
    EXPECT_EQ(cfg.ColPlayer, QColor::fromRgba(0xFF112233));
    EXPECT_FALSE(cfg.ShowSpectrum);
    EXPECT_EQ(cfg.YoutubeBase, QStringLiteral("https://www.youtube.com/"));
    EXPECT_EQ(RadioWiring::NowPlayingSettings(app, *dm).CoverCachePath, dm->ImgCoverCachePath);
}
