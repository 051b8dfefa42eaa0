/*
 * Answers the radio screen and its library from the application's window, account, settings and
 * databases. Those parts come up at different times, so methods that need one test its pointer
 * first and fall back to false, an empty string, zero or no action.
 */
#include "app/AppRadioHost.h"

#include "app/VyrentaApp.h"
#include "core/account/AccountService.h"
#include "core/ads/AdPacing.h"
#include "core/config/Settings.h"
#include "core/session/TRadioSession.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreSongs.h"
#include "core/store/TDMUser.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frmMain.h"

#include <QDateTime>

// The window and the account are made after the radio screen's library.
bool TAppLibraryHost::OtherFrameVisible() const {
    return FApp.FWindow && FApp.FWindow->OtherFrameVis();
}

bool TAppLibraryHost::LoggedIn() const {
    return FApp.FAccount && FApp.FAccount->LoggedIn();
}

QString TAppLibraryHost::ImgCachePath() const {
    const TDM* dm = FApp.DM();
    return dm ? dm->ImgCachePath : QString();
}

bool TAppLibraryHost::ShowStationThumbs() const {
    return FApp.AppSettings().Read(
        [](const TAppCfg& a, const TUserCfg&) { return a.ShowStationThumbs; });
}

TAppRadioHost::TAppRadioHost(TVyrentaApp& app)
    : FApp(app), FPacing(std::make_unique<TAdPacing>()) {}

// Defined here because the header only forward-declares TAdPacing, and unique_ptr needs the
// complete type to delete it.
TAppRadioHost::~TAppRadioHost() = default;

// FScreen is null until this call, and SelectedCategoryName gives an empty name until then.
void TAppRadioHost::Serve(TFrameRadio& screen) {
    FScreen = &screen;
    SetScreen(&screen);
}

// The radio screen is built while the window is, so the window may not exist yet.
void TAppRadioHost::SetWakeLock() {
    if (FApp.FWindow)
        FApp.FWindow->SetWakeLock();
}

void TAppRadioHost::RemoveWakeLock() {
    if (FApp.FWindow)
        FApp.FWindow->RemoveWakeLock();
}

void TAppRadioHost::CheckFrames() {
    if (FApp.FWindow)
        FApp.FWindow->DoCheckFrames();
}

void TAppRadioHost::CheckAd() {
    TDM* dm = FApp.DM();
    if (!dm)
        return;
    const TSettings& settings = FApp.AppSettings();
    // This is a local copy: changes the pacing makes to it reach TDM only through SetAdCounters,
    // which must come before the save. Without outcome.Save the copy is simply dropped.
    TAdCounters counters = dm->AdCounters();
    const TAdOutcome outcome =
        FPacing->CheckAd(counters, AdLimitsFrom(settings.App(), settings.User()),
                         FApp.Session().Stats().cTotalPlaySecs(), QDateTime::currentDateTime());
    if (!outcome.Save)
        return;
    dm->SetAdCounters(counters);
    dm->SaveAdUserCfg();
}

void TAppRadioHost::FeatureClicked() {
    TDM* dm = FApp.DM();
    if (!dm)
        return;
    TAdCounters counters = dm->AdCounters();
    ++counters.cAdFeatureClick;
    dm->SetAdCounters(counters);
    dm->SaveAdUserCfg();
}

QString TAppRadioHost::SelectedCategoryName() const {
    TDMUser* db = FApp.UserStore();
    if (!db || !FScreen || !FScreen->Library())
        return {};
    // CurCat may have no stored row, which also gives an empty name.
    const auto row = Store::Categories::ById(*db, FScreen->Library()->CurCat());
    return row ? row->name : QString();
}

int TAppRadioHost::FavouriteCount() const {
    TDMUser* db = FApp.UserStore();
    const qint64 count = db ? Store::Favourites::Count(*db) : 0;
    // A negative count is reported as 0, so -1 gives 0 while 12 stays 12.
    return count > 0 ? static_cast<int>(count) : 0;
}
