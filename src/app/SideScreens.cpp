#include "app/SideScreens.h"

#include "app/ScreenshotMode.h"
#include "app/VyrentaApp.h"
#include "app/XmasOffer.h"
#include "core/alarm/TAlarmClock.h"
#include "core/config/Settings.h"
#include "core/log/VyrDebug.h"
#include "core/util/VyrSystem.h"
#include "ui/FrameStand.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/side/TFrameAbout.h"
#include "ui/frames/side/TFrameDebug.h"
#include "ui/frames/side/TFrameSettings.h"
#include "ui/frames/side/TFrameSlide.h"
#include "ui/frmMain.h"

namespace {

// A text setting read when it is used, so a changed setting counts at once.
template <class Field> std::function<QString()> AppText(TVyrentaApp* app, Field field) {
    return [app, field] { return app->AppSettings().App().*field; };
}

TSlideServices SlideServices(TVyrentaApp* app, TfrmMain* window) {
    TSlideServices s;
    s.ShowSettings = [window] { window->ShowScreen(TFrameSlot::Settings); };
    s.ShowAbout = [window] { window->ShowScreen(TFrameSlot::About); };
    if (window->FrameStand().HasFactory(TFrameSlot::Alarm)) {
        s.ShowAlarm = [window] { window->ShowScreen(TFrameSlot::Alarm); };
        s.AlarmText = [app] {
            return app->Alarm().Next().isValid() ? app->Alarm().NextText() : QString();
        };
    }
    if (window->FrameStand().HasFactory(TFrameSlot::Login) &&
        app->AppSettings().Read([](const TAppCfg& a, const TUserCfg&) { return a.UseFrontApi; }))
        s.ShowAccount = [window] { window->ShowScreen(TFrameSlot::Login); };
    if (window->FrameStand().HasFactory(TFrameSlot::Debug))
        s.ShowDebug = [window] { window->ShowScreen(TFrameSlot::Debug); };
    s.ChristmasTime = [window] { return window->ChristmasTime(); };
    s.ShowXmas = [app, window] {
        window->HideSlide();
        if (app->XmasOffer())
            app->XmasOffer()->Start(TXmasStart::Menu);
    };
    // An address the desktop would refuse never reaches it: the menu tells the listener.
    s.OpenURL = [app](const QString& url) {
        return VyrUtil::IsOpenableURL(url) && app->Options().OpenURL && app->Options().OpenURL(url);
    };
    s.CopyToClipboard = [](const QString& text) { VyrUtil::CopyToClipboard(text); };
    s.ShowMessage = app->Options().ShowMessage;
    s.SuiteName = AppText(app, &TAppCfg::SuiteName);
    s.Homepage = AppText(app, &TAppCfg::Homepage);
    s.TermsUrl = AppText(app, &TAppCfg::URL_TermsEN);
    s.HistoryUrl = AppText(app, &TAppCfg::URL_History);
    s.Close = [window] { window->HideSlide(); };
    return s;
}

TSettingsServices SettingsServices(TVyrentaApp* app) {
    TSettingsServices s;
    s.Settings = &app->AppSettings();
    s.UserDb = [app] { return app->UserStore(); };
    s.Directory = [app] { return app->Directory(); };
    s.PictureCaches = [app] {
        return app->DM() ? QStringList{app->DM()->ImgCachePath, app->DM()->ImgSearchCachePath}
                         : QStringList();
    };
    s.ShowMessage = app->Options().ShowMessage;
    return s;
}

TAboutServices AboutServices(TVyrentaApp* app) {
    TAboutServices s;
    s.Settings = &app->AppSettings();
    s.DataFolder = [app] { return app->DM() ? app->DM()->LocalFilesPath : QString(); };
    s.OpenURL = app->Options().OpenURL;
    return s;
}

TDebugServices DebugServices(TVyrentaApp* app, TfrmMain* window) {
    TDebugServices s;
    s.Settings = &app->AppSettings();
    s.LogFolder = [] { return VyrDebug::LogFolder(); };
    TDM* dm = app->DM();
    if (dm) {
        s.AdCounters = [dm] { return dm->AdCounters(); };
        s.StoreAdCounters = [dm](const TAdCounters& counters) {
            dm->SetAdCounters(counters);
            dm->SaveAdUserCfg();
            dm->ReadAdUserCfg();
        };
    }
    s.CheckAd = [window] {
        if (TFrameRadio* radio = window->GetFS_Radio())
            radio->CheckAd();
    };
    s.CopyToClipboard = [](const QString& text) { VyrUtil::CopyToClipboard(text); };
    s.ShowMessage = app->Options().ShowMessage;
    s.Leave = [window] { window->BtnBackClick(); };
    s.ScreenshotMode = [window] { ApplyScreenshotMode(*window); };
    return s;
}

} // namespace

void RegisterSideScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    TFrameStand& stand = window.FrameStand();
    stand.SetFactory(TFrameSlot::Debug, [a, w](QWidget* parent) {
        return new TFrameDebug(DebugServices(a, w), parent);
    });
    stand.SetFactory(TFrameSlot::Slide, [a, w](QWidget* parent) {
        return new TFrameSlide(SlideServices(a, w), parent);
    });
    stand.SetFactory(TFrameSlot::Settings, [a, w](QWidget* parent) {
        return new TFrameSettings(SettingsServices(a), parent);
    });
    stand.SetFactory(TFrameSlot::About,
                     [a](QWidget* parent) { return new TFrameAbout(AboutServices(a), parent); });
}
