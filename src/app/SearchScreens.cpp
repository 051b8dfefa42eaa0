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

// Gives the result list held in its slot, or null when the slot has none or another kind of frame;
// callers test for null.
TFrameSearchResults* ExistingResults(TfrmMain& window) {
    return qobject_cast<TFrameSearchResults*>(window.FrameStand().Frame(TFrameSlot::SearchResults));
}

// The result list's wishes go to the radio screen and the window.
void ConnectResults(TFrameSearchResults* results, TfrmMain* w) {
    QObject::connect(results, &TFrameSearchResults::StationStarted, w,
                     [w] { w->GetFS_Radio()->CheckFrames(); });
    QObject::connect(results, &TFrameSearchResults::CategoryChosen, w, [w](qint64 categoryId) {
        TFrameRadio* radio = w->GetFS_Radio();
        radio->LoadCats();
        radio->LoadStations(categoryId);
    });
    QObject::connect(results, &TFrameSearchResults::CategoryCreatedFirst, w,
                     [w] { w->GetFS_Radio()->CatUpdatePos(); });
    QObject::connect(results, &TFrameSearchResults::BackRequested, w, &TfrmMain::BtnBackClick);
    QObject::connect(results, &TFrameSearchResults::BusyChanged, w, [w](bool busy) {
        if (busy)
            w->LoaderShow();
        else
            w->LoaderHide();
    });
}

// The search screen lies over the radio screen; its result list is the window's screen.
class TWindowSearchHost final : public ISearchScreenHost {
public:
    explicit TWindowSearchHost(TfrmMain& window) : FWindow(window) {}

    TFrameSearchResults* Results() override {
        return qobject_cast<TFrameSearchResults*>(
            FWindow.FrameStand().Get(TFrameSlot::SearchResults));
    }
    void ShowResults(const QRect& area) override { FWindow.ShowSearchResultsOver(area); }
    void HideResults() override {
        TFrameSearchResults* results = ExistingResults(FWindow);
        if (results && FWindow.FrameStand().IsVisible(results) && !results->IsCombiSearch())
            FWindow.FrameStand().Hide(results);
    }
    // From the radio screen's top to the station area's bottom, so no strip of the station
    // list shows or takes clicks beside it.
    QRect Area() const override { return FWindow.Navigator().OverlayArea(); }

private:
    TfrmMain& FWindow;
};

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
    // Checked once per list: one built while DM() is null gets no downloader later.
    if (!app.DM())
        return;
    // The downloader is a child of the list and is deleted with it.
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
        auto* results =
            new TFrameSearchResults(a->AppSettings(), a->DirectorySlot(), a->UserStoreSlot(),
                                    a->Session(), a->Desktop(), parent);
        ConnectResults(results, w);
        WireResultPictures(*a, *results);
        return results;
    });
    auto host = std::make_shared<TWindowSearchHost>(window);
    window.FrameStand().SetFactory(TFrameSlot::Search, [a, host](QWidget* parent) {
        return new TFrameSearch(a->DirectorySlot(), a->UserStoreSlot(), *host, parent);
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
