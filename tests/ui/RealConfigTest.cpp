#include "MainWindowFixture.h"
#include "core/config/AppCfg.h"
#include "core/config/DM.h"
#include "core/config/SecretStore.h"
#include "core/config/Settings.h"
#include "ui/DMMainConfig.h"
#include "ui/frames/FrameHome.h"

#include <QTemporaryDir>

namespace {
TDMOptions OptionsIn(const QString& home) {
    TDMOptions o;
    o.HomePath = home;
    o.HomeOverridden = true;
    o.Secrets = std::make_shared<SodiumFileSecretStore>(home);
    return o;
}

// Runs one start of the window over the configuration in home; returns the update checks.
int RunOneStart(const QString& home) {
    AppInit();
    auto checker = std::make_shared<FakeUpdateChecker>();
    TDM dm(OptionsIn(home));
    TSettings settings(&dm);
    TMainServices s;
    s.Config = std::make_shared<TDMMainConfig>(dm, settings);
    s.UpdateChecker = checker;
    s.ScreenHeightOverride = 1024;
    TfrmMain w(s);
    bool finished = false;
    QObject::connect(w.GetFS_Home(), &TFrameHome::StartFinished, [&] { finished = true; });
    w.show();
    EXPECT_TRUE(WaitFor([&] { return finished; }));
    return checker->Calls;
}
} // namespace

// A new installation has no app.ini: the last check counts as ten days old, so the first start
// checks for updates first and consumes InitialStart. Without a wizard screen the next start
// goes on to the radio and keeps WizardShown unused, so the wizard still comes once it exists.
TEST(RealConfig, FreshInstallationThenSecondStart) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(RunOneStart(home.path()), 1);
    EXPECT_FALSE(AppCfg().InitialStart);
    EXPECT_FALSE(AppCfg().WizardShown);
    EXPECT_EQ(UserCfg().Metric_TotalStarts, 1);

    RunOneStart(home.path());
    EXPECT_FALSE(AppCfg().InitialStart) << "read back from app.ini";
    EXPECT_FALSE(AppCfg().WizardShown);
}
