/*
 * Gives the window's frame stand the factories for its debug, side menu, settings and about
 * screens. Each factory builds its frame from services of the app. The debug screen's signals are
 * wired to the window as it is built, while the side menu gets an actions object that passes its
 * requests on to the window and the app.
 */
#include "app/SideScreens.h"

#include "app/ScreenshotMode.h"
#include "app/VyrentaApp.h"
#include "app/XmasOffer.h"
#include "core/config/Settings.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/side/TFrameAbout.h"
#include "ui/frames/side/TFrameDebug.h"
#include "ui/frames/side/TFrameSettings.h"
#include "ui/frames/side/TFrameSlide.h"
#include "ui/frmMain.h"

namespace {

// The side menu's entries lead to the window's screens; the gift starts the Christmas offer.
class TSlideMenuActions final : public ISlideMenuActions {
public:
    TSlideMenuActions(TVyrentaApp& app, TfrmMain& window) : FApp(app), FWindow(window) {}

    // Asks for a factory, not a frame, so a screen counts as present before it was first built.
    bool HasScreen(TFrameSlot slot) const override { return FWindow.FrameStand().HasFactory(slot); }
    void ShowScreen(TFrameSlot slot) override { FWindow.ShowScreen(slot); }
    bool ChristmasTime() const override { return FWindow.ChristmasTime(); }
    void ShowXmasGift() override {
        // The menu closes first, so without an offer the gift still closes it.
        FWindow.HideSlide();
        if (FApp.XmasOffer())
            FApp.XmasOffer()->Start(TXmasStart::Menu);
    }
    void CloseMenu() override { FWindow.HideSlide(); }

private:
    TVyrentaApp& FApp;
    TfrmMain& FWindow;
};

} // namespace

void RegisterSideScreens(TVyrentaApp& app, TfrmMain& window) {
    // The lambdas run after this call has returned, so app and window must live as long as the
    // factories and connections that hold these pointers.
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    TFrameStand& stand = window.FrameStand();
    stand.SetFactory(TFrameSlot::Debug, [a, w](QWidget* parent) {
        auto* debug = new TFrameDebug(a->AppSettings(), a->Desktop(), parent);
        QObject::connect(debug, &TFrameDebug::LeaveRequested, w, &TfrmMain::BtnBackClick);
        // New counters make the radio screen check its ad again; it may not exist yet.
        QObject::connect(debug, &TFrameDebug::AdCountersStored, w, [w] {
            if (TFrameRadio* radio = w->GetFS_Radio())
                radio->CheckAd();
        });
        QObject::connect(debug, &TFrameDebug::ScreenshotModeRequested, w,
                         [w] { ApplyScreenshotMode(*w); });
        return debug;
    });
    // The frame takes the actions by reference; the pointer held in the factory keeps them alive
    // after this function ends.
    auto slideActions = std::make_shared<TSlideMenuActions>(app, window);
    stand.SetFactory(TFrameSlot::Slide, [a, slideActions](QWidget* parent) {
        return new TFrameSlide(*slideActions, a->AppSettings(), a->Alarm(), a->Desktop(), parent);
    });
    stand.SetFactory(TFrameSlot::Settings, [a](QWidget* parent) {
        return new TFrameSettings(a->AppSettings(), a->UserStoreSlot(), a->DirectorySlot(),
                                  a->Desktop(), parent);
    });
    stand.SetFactory(TFrameSlot::About, [a](QWidget* parent) {
        return new TFrameAbout(a->AppSettings(), a->Desktop(), parent);
    });
}
