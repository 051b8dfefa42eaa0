/*
 * Supplies the frame stand with factories for the welcome screen and the genre wizard, and links
 * their signals to the window. Proceeding from the welcome screen opens the wizard, and the end of
 * the wizard leads to the radio screen. The factories run after registration, so the app and
 * window must outlive them.
 */
#include "app/FirstRunScreens.h"

#include "app/VyrentaApp.h"
#include "core/config/Settings.h"
#include "ui/FrameStand.h"
#include "ui/frames/firstrun/TFrameRadioWizard.h"
#include "ui/frames/firstrun/TFrameWelcome.h"
#include "ui/frmMain.h"

namespace {

// The first run of a new installation remembers which genres the listener began with.
void RememberFirstGenres(TVyrentaApp* app, const QStringList& genres) {
    if (!app->DM() || !app->DM()->VeryInitialStart)
        return;
    // Genres become one comma-separated text, so "jazz" and "rock" are stored as "jazz,rock"; an
    // empty choice stores an empty text.
    const QString tags = genres.join(u',');
    app->AppSettings().Update([tags](TAppCfg&, TUserCfg& user) { user.Metric_FirstTags = tags; });
}

} // namespace

void RegisterFirstRunScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    window.FrameStand().SetFactory(TFrameSlot::Welcome, [a, w](QWidget* parent) {
        auto* welcome =
            new TFrameWelcome(a->AppSettings(), a->DirectorySlot(), a->Desktop(), parent);
        QObject::connect(welcome, &TFrameWelcome::ProceedRequested, w,
                         [w] { w->ShowWizard(true); });
        return welcome;
    });
    window.FrameStand().SetFactory(TFrameSlot::RadioWizard, [a, w](QWidget* parent) {
        auto* wizard = new TFrameRadioWizard(a->AppSettings(), a->DirectorySlot(),
                                             a->UserStoreSlot(), a->Desktop(), parent);
        QObject::connect(wizard, &TFrameRadioWizard::BusyShown, w, &TfrmMain::ShowBusy);
        QObject::connect(wizard, &TFrameRadioWizard::Ended, w,
                         [a, w](bool initial, bool cancelled, const QStringList& genres) {
                             // A cancelled wizard still moves on to the radio screen; only the
                             // storing of the genres is skipped.
                             if (!cancelled)
                                 RememberFirstGenres(a, genres);
                             w->ShowRadioFrame(initial);
                         });
        return wizard;
    });
}
