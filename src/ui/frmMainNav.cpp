// Frame navigation, keys, drag and drop and the sleep timer of the main window.
#include "core/log/VyrDebug.h"
#include "ui/CrashReport.h"
#include "ui/FrameContracts.h"
#include "ui/frames/FrameHome.h"
#include "ui/frames/radio/TFrameRadio.h"
#include "ui/frames/radio/TRadioFrameFactory.h"
#include "ui/frmMain.h"

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsColorizeEffect>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {
QString ClassName(const QObject* o) {
    return o ? o->metaObject()->className() : QString("nil");
}

// Runs one step and swallows whatever it throws, so that a failing frame neither stops the steps
// after it nor lets an exception escape into Qt's event handling. With a title the exception text
// is logged; a null title drops it silently.
void Guarded(const QObject* sender, const char* title, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        if (title)
            LogPair(sender, title, CurrentExceptionText());
    }
}
} // namespace

void TfrmMain::RegisterFrames() {
    FFrameStand->SetFactory(TFrameSlot::Home,
                            [this](QWidget* p) { return new TFrameHome(*this, p); });
    FFrameStand->SetFactory(TFrameSlot::Radio, [this](QWidget* p) -> QWidget* {
        if (FServices.CreateRadioFrame)
            return FServices.CreateRadioFrame(p);
        return CreateStandaloneRadioFrame(p, {});
    });
    // Both connections have to exist before the first frame is created, because a frame made
    // earlier would miss its signal and stay without a cancel hook.
    connect(FFrameStand, &TFrameStand::FrameCreated, this, &TfrmMain::InstallCancelHook);
    connect(FFrameStand, &TFrameStand::FrameCreated, this, [this](TFrameSlot slot, QWidget* f) {
        // The slot check is what justifies the static_cast: only the radio slot's frame is known
        // to be a TFrameRadio. Its request then refreshes the back button from the overlays
        // visible at that moment.
        if (slot == TFrameSlot::Radio)
            connect(static_cast<TFrameRadio*>(f), &TFrameRadio::CheckFramesRequested, this,
                    [this] { BtnBack->setVisible(OtherFrameVis()); });
    });
}

TFrameHome* TfrmMain::GetFS_Home() {
    return static_cast<TFrameHome*>(FFrameStand->Get(TFrameSlot::Home));
}

TFrameRadio* TfrmMain::GetFS_Radio() {
    return static_cast<TFrameRadio*>(FFrameStand->Get(TFrameSlot::Radio));
}

QWidget* TfrmMain::CreateFS_RadioFavSongs() {
    // Frame() is asked before Get(), since it tells whether the frame already exists; after Get()
    // a first creation could no longer be told from a reuse, and the log line would be wrong.
    if (!FFrameStand->Frame(TFrameSlot::RadioFavSongs))
        Log(this, "Creating new Frame RadioFavSongs");
    return FFrameStand->Get(TFrameSlot::RadioFavSongs);
}

QWidget* TfrmMain::CreateFS_RadioCat() {
    if (!FFrameStand->Frame(TFrameSlot::RadioCat))
        Log(this, "Creating new Frame RadioCat");
    return FFrameStand->Get(TFrameSlot::RadioCat);
}

// Gives a new frame its OnCancel: hide the frame through the stand, then run a follow-up that
// depends on the slot. The switch only collects title, delay and follow-up; the hook itself is
// built once at the end. Widgets that are not a TFrameBase are left alone.
void TfrmMain::InstallCancelHook(TFrameSlot slot, QWidget* frame) {
    auto* f = qobject_cast<TFrameBase*>(frame);
    if (!f)
        return;
    const char* title = nullptr;
    int delay = 0;
    std::function<void()> followUp;
    // Looks the radio frame up with Frame() rather than GetFS_Radio(), so that cancelling an
    // overlay does not create a radio screen just to realign it.
    auto checkFrames = [this] {
        if (auto* radio = qobject_cast<TFrameRadio*>(FFrameStand->Frame(TFrameSlot::Radio)))
            radio->CheckFrames();
    };
    switch (slot) {
    case TFrameSlot::SearchResults:
        title = "FrameInfo_SearchResults.Frame.Cancel";
        followUp = [this, checkFrames] {
            if (FDMRadio)
                FDMRadio->CloseSearch();
            checkFrames();
        };
        break;
    case TFrameSlot::Settings:
        title = "FFI_Settings.Frame.Cancel";
        followUp = checkFrames;
        break;
    case TFrameSlot::RadioHistory:
        title = "FrameInfo_RadioHistory.Frame.Cancel";
        followUp = checkFrames;
        break;
    case TFrameSlot::RadioFavSongs:
        title = "FrameInfo_RadioFavSongs.Frame.Cancel";
        followUp = checkFrames;
        break;
    case TFrameSlot::RadioCat:
        title = "FrameInfo_RadioCat.Frame.Cancel";
        followUp = [this, f, checkFrames] {
            // The editor's positions are updated before LoadCats() rebuilds the radio's list, so
            // the reload comes after the change. The selection is then carried over by exact name,
            // as row numbers may differ after editing; with no match the list keeps what
            // LoadCats() left.
            auto* editor = qobject_cast<TCatEditorFrame*>(f);
            if (editor)
                editor->CatUpdatePos();
            TFrameRadio* radio = GetFS_Radio();
            radio->LoadCats();
            const QString selected = editor ? editor->SelectedCategory() : QString();
            if (!selected.isEmpty()) {
                const auto hits = radio->lbCat->findItems(selected, Qt::MatchExactly);
                if (!hits.isEmpty())
                    radio->lbCat->setCurrentItem(hits.first());
            }
            // The user module may not be set yet, and categories go to the API only for a
            // logged-in user.
            if (FDMUser && FDMUser->LoggedIn())
                FDMUser->ApiUpdateCats();
            checkFrames();
        };
        break;
    case TFrameSlot::Hint:
        title = "FrameInfo_Hint.Frame.Cancel";
        // The hint is the one slot here with a delay; the others pass 0 to Hide().
        delay = 500;
        followUp = [this, checkFrames] {
            GetFS_Radio()->CheckAdDisplay();
            checkFrames();
        };
        break;
    // Frames of other slots keep their OnCancel untouched.
    default:
        return;
    }
    // Two guards are needed: the outer one covers the call to Hide(), the inner one the follow-up,
    // which may run after a delay when the outer guard has long returned. The title is captured as
    // a plain pointer, which holds because it points to a string literal.
    f->OnCancel = [this, f, delay, followUp, title] {
        Guarded(this, title, [&] {
            FFrameStand->Hide(f, delay,
                              [this, followUp, title] { Guarded(this, title, followUp); });
        });
    };
}

// Decides whether the back button is shown. Slide, Debug, Hint and RadioWizard do not count, so
// with just one of them open this returns false.
bool TfrmMain::OtherFrameVis() const {
    for (TFrameSlot s : {TFrameSlot::RadioHistory, TFrameSlot::RadioFavSongs, TFrameSlot::RadioCat,
                         TFrameSlot::Search, TFrameSlot::SearchResults, TFrameSlot::Settings})
        if (FrameVisible(s))
            return true;
    return false;
}

// Clears everything above the radio screen. Some frames are closed through their own Cancel(),
// others straight through the stand, which skips the follow-up set in InstallCancelHook. Each step
// is guarded separately, so one failing frame does not keep the rest open.
void TfrmMain::HideAllFrames() {
    auto cancel = [this](TFrameSlot s) {
        if (FrameVisible(s))
            Guarded(this, nullptr,
                    [&] { qobject_cast<TFrameBase*>(FFrameStand->Frame(s))->Cancel(); });
    };
    auto hide = [this](TFrameSlot s) {
        if (FrameVisible(s))
            Guarded(this, nullptr, [&] { FFrameStand->Hide(FFrameStand->Frame(s)); });
    };
    cancel(TFrameSlot::RadioHistory);
    cancel(TFrameSlot::RadioFavSongs);
    hide(TFrameSlot::SearchResults);
    hide(TFrameSlot::Search);
    cancel(TFrameSlot::RadioCat);
    cancel(TFrameSlot::Settings);
    hide(TFrameSlot::Debug);
    // BtnMenuClick() toggles, so the visibility test is essential: without it a closed slide would
    // be opened here.
    if (FrameVisible(TFrameSlot::Slide))
        Guarded(this, nullptr, [&] { BtnMenuClick(); });
    GetFS_Radio()->SearchEditClickClear();
    // Comes last, because the button depends on which overlays are still visible after all the
    // hiding above.
    BtnBack->setVisible(OtherFrameVis());
}

// Fits the visible overlays to the radio screen's current heights; widths stay as they are. With a
// top part of 60 and stations of 400, history, favourites and search become 460 high.
void TfrmMain::DoCheckFrames() {
    if (FrameVisible(TFrameSlot::Slide))
        BtnMenuClick();
    TFrameRadio* radio = GetFS_Radio();
    const int h = radio->LayoutTop->height() + radio->LayoutStations->height();
    for (TFrameSlot s : {TFrameSlot::RadioHistory, TFrameSlot::RadioFavSongs})
        if (FrameVisible(s))
            FFrameStand->Frame(s)->resize(FFrameStand->Frame(s)->width(), h);
    QWidget* results = FFrameStand->Frame(TFrameSlot::SearchResults);
    if (FrameVisible(TFrameSlot::Search)) {
        QWidget* search = FFrameStand->Frame(TFrameSlot::Search);
        search->resize(search->width(), h);
        // With the search frame open, the results follow its results area plus 4, so an area of
        // 300 gives 304. The return below keeps the station height from overwriting this.
        if (FrameVisible(TFrameSlot::SearchResults))
            if (auto* searchFrame = qobject_cast<TSearchFrame*>(search))
                results->resize(results->width(), searchFrame->ResultsAreaHeight() + 4);
        return;
    }
    if (FrameVisible(TFrameSlot::SearchResults))
        results->resize(results->width(), radio->LayoutStations->height());
}

void TfrmMain::HideSlide() {
    Log(this, "HideSlide");
    // A QPointer, because the callback may run after the delay, when the slide could already be
    // deleted; it then turns null and the reset is skipped.
    QPointer<TSlideFrame> slide = qobject_cast<TSlideFrame*>(FFrameStand->Frame(TFrameSlot::Slide));
    Guarded(this, "Slide Hide", [&] {
        FFrameStand->Hide(FFrameStand->Frame(TFrameSlot::Slide), 500, [slide] {
            if (slide)
                slide->ResetTaps();
        });
    });
}

namespace {
// Shared by history, favourites and categories. Size comes first, then Init(), then Show(), so
// that the frame is laid out and filled before it appears. A null frame, from a slot that yields
// none, is ignored.
void ShowOverlay(TfrmMain& m, QWidget* f, TFrameRadio* radio) {
    if (!f)
        return;
    f->move(0, 0);
    f->resize(radio->LayoutStations->width(),
              radio->LayoutTop->height() + radio->LayoutStations->height());
    if (auto* b = qobject_cast<TFrameBase*>(f))
        b->Init();
    m.FrameStand().Show(f);
}
} // namespace

void TfrmMain::ShowRadioHistory() {
    Log(this, "ShowHistory");
    ShowOverlay(*this, CreateFS_RadioHistory(), GetFS_Radio());
}

void TfrmMain::ShowRadioFavs() {
    Log(this, "ShowFavSongs");
    ShowOverlay(*this, CreateFS_RadioFavSongs(), GetFS_Radio());
}

void TfrmMain::ShowRadioCat() {
    Log(this, "ShowRadioCat");
    ShowOverlay(*this, CreateFS_RadioCat(), GetFS_Radio());
}

void TfrmMain::ShowRadioSearch() {
    Log(this, "ShowRadioSearchSimple");
    QWidget* f = GetFS_SearchResults();
    if (!f)
        return;
    TFrameRadio* radio = GetFS_Radio();
    // Unlike ShowOverlay(), which starts at 0,0 and includes the top part's height, the results
    // take just the rectangle of the station area.
    const QRect st = radio->LayoutStations->geometry();
    f->setGeometry(st);
    if (auto* b = qobject_cast<TFrameBase*>(f))
        b->Init();
    FFrameStand->Show(f);
}

// Undoes one level per click: the tests run in a fixed order and the first match returns. Debug is
// the exception: it is hidden and the search for something to close goes on, so one click can
// close it and an overlay.
void TfrmMain::BtnBackClick() {
    LogPair(this, "BtnBackClick from ", ClassName(FFrameStand->LastShown()));
    if (FrameVisible(TFrameSlot::Debug)) {
        FFrameStand->Hide(FFrameStand->Frame(TFrameSlot::Debug));
        GetFS_Radio()->CheckAdDisplay();
    }
    BtnBack->setVisible(OtherFrameVis());
    auto cancelIfVisible = [this](TFrameSlot s) {
        if (!FrameVisible(s))
            return false;
        Guarded(this, nullptr, [&] { qobject_cast<TFrameBase*>(FFrameStand->Frame(s))->Cancel(); });
        BtnBack->setVisible(OtherFrameVis());
        return true;
    };
    for (TFrameSlot s : {TFrameSlot::Settings, TFrameSlot::RadioHistory, TFrameSlot::RadioCat,
                         TFrameSlot::RadioFavSongs})
        if (cancelIfVisible(s))
            return;
    if (FrameVisible(TFrameSlot::RadioWizard)) {
        FFrameStand->Hide(FFrameStand->Frame(TFrameSlot::RadioWizard));
        FFrameStand->Show(GetFS_Radio());
        BtnBack->setVisible(OtherFrameVis());
        return;
    }
    QWidget* results = FFrameStand->Frame(TFrameSlot::SearchResults);
    auto* resultsFrame = qobject_cast<TSearchResultsFrame*>(results);
    // Without a results frame this is false, which sends the search branch below to hiding the
    // search frame.
    const bool combi = resultsFrame && resultsFrame->IsCombiSearch();
    if (FrameVisible(TFrameSlot::Search)) {
        // Separate results over the search are cancelled alone and the search frame stays for the
        // next click. In a combined search, or with no results visible, the search frame itself is
        // hidden.
        if (FrameVisible(TFrameSlot::SearchResults) && !combi) {
            if (QWidget* last = FFrameStand->LastShown())
                last->setVisible(true);
            qobject_cast<TFrameBase*>(results)->Cancel();
        } else {
            FFrameStand->Hide(FFrameStand->Frame(TFrameSlot::Search));
            BtnBack->setVisible(OtherFrameVis());
        }
        return;
    }
    // Combined results without the search frame are left by clearing the radio's search field, not
    // by cancelling the results frame.
    if (FrameVisible(TFrameSlot::SearchResults) && combi) {
        if (QWidget* last = FFrameStand->LastShown())
            last->setVisible(true);
        GetFS_Radio()->SearchEditClickClear();
        return;
    }
    GetFS_Radio()->CheckFrames();
}

// Returns to the radio screen from anywhere. HideAllFrames() does not cover the wizard, hence its
// own step here. Home is made visible directly, while the radio frame goes through the stand and
// is realigned once it is shown.
void TfrmMain::BtnHomeClick() {
    HideAllFrames();
    LabelKeyMain->clear();
    LabelKeyLb->clear();
    if (FrameVisible(TFrameSlot::RadioWizard))
        FFrameStand->Hide(FFrameStand->Frame(TFrameSlot::RadioWizard));
    BtnBack->hide();
    GetFS_Home()->setVisible(true);
    PanelTop->setVisible(true);
    TFrameRadio* radio = GetFS_Radio();
    FFrameStand->Show(radio);
    radio->HideStationButtons();
    radio->CheckFrames();
}

void TfrmMain::BtnMenuClick() {
    if (FrameVisible(TFrameSlot::Slide)) {
        HideSlide();
        return;
    }
    QWidget* slide = GetFS_Slide();
    if (!slide)
        return;
    Log(this, "SlideShow");
    if (auto* b = qobject_cast<TFrameBase*>(slide))
        b->Init();
    // Places the slide against the right edge: in a layout 1000 wide, a slide of 300 starts at x =
    // 700. This is worked out at every opening, so it follows the window's current width.
    slide->setGeometry(LayoutFrame->width() - slide->width(), 0, slide->width(), 400);
    FFrameStand->Show(slide);
}

void TfrmMain::BtnSearchExClick() {
    QWidget* search = GetFS_Search();
    if (!search)
        return;
    if (auto* b = qobject_cast<TFrameBase*>(search))
        b->Init();
    FFrameStand->Show(search);
    BtnBack->setVisible(OtherFrameVis());
    // After the search frame is on screen: refresh the directory's country and language lists.
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, not at the click, so the directory module in place at that
        // moment is used.
        if (FDMRadio)
            FDMRadio->RefreshListsIfNeeded();
    });
}

void TfrmMain::BtnRadioClick() {
    // The wizard is fetched before anything is hidden: if there is none, the current screen stays
    // as it is.
    auto* wizard = qobject_cast<TWizardFrame*>(GetFS_RadioWizard());
    if (!wizard)
        return;
    FFrameStand->Hide(FFrameStand->LastShown());
    FFrameStand->Hide(GetFS_Radio());
    // Initialised and given its tags while still hidden, so the wizard appears complete.
    wizard->InitWizard(false);
    wizard->CreateTags();
    FFrameStand->Show(wizard);
}

void TfrmMain::DragDrop(const QObject* source) {
    LogPair(this, "DragDrop", "Source = " + ClassName(source));
    GetFS_Radio()->StationsUpdatePos();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* e) {
    // A drag from another application has a null source and is not accepted, which leaves drops to
    // widgets of this program.
    if (e->source())
        e->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* e) {
    DragDrop(e->source());
    e->acceptProposedAction();
}
