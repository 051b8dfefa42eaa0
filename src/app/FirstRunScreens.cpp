#include "app/FirstRunScreens.h"

#include "app/VyrentaApp.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrSystem.h"
#include "ui/FrameStand.h"
#include "ui/frames/firstrun/TFrameRadioWizard.h"
#include "ui/frames/firstrun/TFrameWelcome.h"
#include "ui/frmMain.h"

namespace {

constexpr LogSender kSender{"FirstRun"};

TWelcomeServices WelcomeServices(TVyrentaApp* app, TfrmMain* window) {
    TWelcomeServices s;
    s.AppName = [app] { return app->AppSettings().App().Name; };
    s.Directory = [app] { return app->Directory(); };
    s.InternetPresent = [] { return VyrUtil::InternetPresent(); };
    s.ShowMessage = app->Options().ShowMessage;
    s.OpenTerms = [app] {
        const QString terms = app->AppSettings().App().URL_TermsEN;
        if (!terms.isEmpty() && app->Options().OpenURL)
            app->Options().OpenURL(terms);
    };
    s.Proceed = [window] { window->ShowWizard(true); };
    return s;
}

// The first run of a new installation remembers which genres the listener began with.
void RememberFirstGenres(TVyrentaApp* app, const QStringList& genres) {
    if (!app->DM() || !app->DM()->VeryInitialStart)
        return;
    const QString tags = genres.join(u',');
    app->AppSettings().Update([tags](TAppCfg&, TUserCfg& user) { user.Metric_FirstTags = tags; });
}

TWizardServices WizardServices(TVyrentaApp* app, TfrmMain* window) {
    TWizardServices s;
    s.Directory = [app] { return app->Directory(); };
    s.UserDb = app->UserDbSource();
    s.Genres = [app] {
        const TAppCfg cfg = app->AppSettings().App();
        return WizardGenres(cfg.WizardList(), app->AppSettings().User().CountryCode);
    };
    s.BuildSettings = [app] {
        TWizardBuildSettings b;
        b.CountryCode = app->AppSettings().User().CountryCode;
        b.BanList = app->AppSettings().App().BannList();
        return b;
    };
    s.ShowMessage = app->Options().ShowMessage;
    s.MarkShown = [app] {
        if (!app->AppSettings().Update([](TAppCfg& cfg, TUserCfg&) { cfg.WizardShown = true; }))
            Log(kSender, QStringLiteral("!WizardShown not saved"));
    };
    s.ShowBusy = [window](const QString& text) { window->ShowBusy(text); };
    s.Ended = [app, window](bool initial, bool cancelled, const QStringList& genres) {
        if (!cancelled)
            RememberFirstGenres(app, genres);
        window->ShowRadioFrame(initial);
    };
    return s;
}

} // namespace

void RegisterFirstRunScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    window.FrameStand().SetFactory(TFrameSlot::Welcome, [a, w](QWidget* parent) {
        return new TFrameWelcome(WelcomeServices(a, w), parent);
    });
    window.FrameStand().SetFactory(TFrameSlot::RadioWizard, [a, w](QWidget* parent) {
        return new TFrameRadioWizard(WizardServices(a, w), parent);
    });
}
