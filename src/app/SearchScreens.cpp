// The search screens join the window: their factories, and the radio screen's search edit.
#include "app/SearchScreens.h"

#include "app/VyrentaApp.h"
#include "core/config/Settings.h"
#include "core/directory/DirectoryService.h"
#include "core/thumbs/ThumbnailDownloader.h"
#include "ui/MainNavigator.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/library/TRadioLibrary.h"
#include "ui/frames/search/TFrameSearch.h"
#include "ui/frames/search/TFrameSearchResults.h"
#include "ui/frmMain.h"

namespace {

TFrameSearchResults* ExistingResults(TfrmMain& window) {
    return qobject_cast<TFrameSearchResults*>(window.FrameStand().Frame(TFrameSlot::SearchResults));
}

TResultSettings ResultSettings(TVyrentaApp& app) {
    const TAppCfg cfg = app.AppSettings().App();
    const TUserCfg user = app.AppSettings().User();
    TResultSettings s;
    s.CountryCode = user.CountryCode;
    s.CountryFirst = user.CountryFirst;
    s.BanList = cfg.BannList();
    if (TDM* dm = app.DM()) {
        s.ImgCachePath = dm->ImgCachePath;
        s.ImgSearchCachePath = dm->ImgSearchCachePath;
    }
    return s;
}

TSearchResultsServices ResultServices(TVyrentaApp& app, TfrmMain& window) {
    TSearchResultsServices s;
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    s.Directory = [a] { return a->Directory(); };
    s.UserDb = [a] { return a->UserStore(); };
    s.Settings = [a] { return ResultSettings(*a); };
    s.Play = [a, w](const TResultPick& pick) {
        a->Session().Play(pick.Station, pick.URL);
        w->GetFS_Radio()->CheckFrames();
    };
    s.Stop = [a] { a->Session().Stop(); };
    s.IsPlaying = [a] { return a->Session().IsPlaying(); };
    s.ShowCategory = [w](qint64 categoryId) {
        TFrameRadio* radio = w->GetFS_Radio();
        radio->LoadCats();
        radio->LoadStations(categoryId);
    };
    s.RenumberCategories = [w] { w->GetFS_Radio()->CatUpdatePos(); };
    s.Back = [w] { w->BtnBackClick(); };
    s.ShowMessage = [a](const QString& text) {
        if (a->Options().ShowMessage)
            a->Options().ShowMessage(text);
    };
    s.SetBusy = [w](bool busy) {
        if (busy)
            w->LoaderShow();
        else
            w->LoaderHide();
    };
    return s;
}

TSearchServices SearchServices(TVyrentaApp& app, TfrmMain& window) {
    TSearchServices s;
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    s.Directory = [a] { return a->Directory(); };
    s.UserDb = [a] { return a->UserStore(); };
    s.Results = [w] {
        return qobject_cast<TFrameSearchResults*>(w->FrameStand().Get(TFrameSlot::SearchResults));
    };
    s.ShowResults = [w](const QRect& area) { w->ShowSearchResultsOver(area); };
    // From the radio screen's top to the station area's bottom, so no strip of the station
    // list shows or takes clicks beside it.
    s.Area = [w] { return w->Navigator().OverlayArea(); };
    s.HideResults = [w] {
        TFrameSearchResults* results = ExistingResults(*w);
        if (results && w->FrameStand().IsVisible(results) && !results->IsCombiSearch())
            w->FrameStand().Hide(results);
    };
    return s;
}

// The radio screen's search edit: Enter (or a pause in typing) lists the stations whose name
// or genre holds the text; clearing the edit hides the list and ends the search.
void WireCombiSearch(TVyrentaApp& app, TfrmMain& window) {
    TRadioLibrary* library = window.GetFS_Radio()->Library();
    if (!library)
        return;
    TfrmMain* w = &window;
    QObject::connect(library, &TRadioLibrary::CombiSearchRequested, library, [w, library] {
        const QString text = library->SearchText();
        if (text.isEmpty())
            return;
        library->SetSearchEnabled(false);
        w->ShowRadioSearch();
        if (TFrameSearchResults* results = ExistingResults(*w)) {
            TSearchRequest request;
            request.Mode = TSearchMode::Combi;
            request.SearchStr = text;
            results->StartSearch(request);
        }
        library->SetSearchEnabled(true);
        library->FocusSearch();
        w->ShowBackButton();
    });
    QObject::connect(library, &TRadioLibrary::HideSearchResultsRequested, library, [w] {
        TFrameSearchResults* results = ExistingResults(*w);
        if (results && w->FrameStand().IsVisible(results))
            w->FrameStand().Hide(results);
        w->Navigator().UpdateBackButton();
    });
    TVyrentaApp* a = &app;
    QObject::connect(library, &TRadioLibrary::CloseSearchRequested, library, [a, w] {
        if (TFrameSearchResults* results = ExistingResults(*w))
            results->StopSearch();
        if (TDirectoryService* directory = a->Directory())
            directory->CloseSearch();
    });
}

// Pictures of listed stations come from their own cache folder, which is kept for a shorter
// time than the library's.
void WireResultPictures(TVyrentaApp& app, TFrameSearchResults& results) {
    if (!app.DM())
        return;
    auto* pictures =
        new TThumbnailDownloader(app.DM()->ImgSearchCachePath, app.UserDbSource(), &results);
    QObject::connect(&results, &TFrameSearchResults::ThumbnailsWanted, pictures,
                     &TThumbnailDownloader::Download);
    QObject::connect(pictures, &TThumbnailDownloader::ThumbnailReady, &results,
                     &TFrameSearchResults::SetThumbnail);
}

} // namespace

void RegisterSearchScreens(TVyrentaApp& app, TfrmMain& window) {
    TVyrentaApp* a = &app;
    TfrmMain* w = &window;
    window.FrameStand().SetFactory(TFrameSlot::SearchResults, [a, w](QWidget* parent) {
        auto* results = new TFrameSearchResults(ResultServices(*a, *w), parent);
        WireResultPictures(*a, *results);
        return results;
    });
    window.FrameStand().SetFactory(TFrameSlot::Search, [a, w](QWidget* parent) {
        return new TFrameSearch(SearchServices(*a, *w), parent);
    });
    WireCombiSearch(app, window);
    // The directory forgets a closed search, and refreshes its country and language lists once
    // the search screen is on screen.
    QObject::connect(&window.Navigator(), &TMainNavigator::SearchClosed, &window, [a] {
        if (TDirectoryService* directory = a->Directory())
            directory->CloseSearch();
    });
    QObject::connect(
        &window.Navigator(), &TMainNavigator::SearchOpened, &window,
        [a] {
            if (TDirectoryService* directory = a->Directory())
                directory->RefreshListsIfNeeded();
        },
        Qt::QueuedConnection);
}
