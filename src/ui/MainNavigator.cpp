/*
 * Decides which screen lies over the radio screen, where it lies and what happens when it closes.
 * Frames come from the stand, whose FrameCreated signal gives a new one its cancel hook, event
 * filter and first geometry; the navigator must therefore exist before the first frame is made.
 * The click handlers initialize and show frames, and closing mostly goes through Cancel, whose
 * hook hides the frame and then runs a follow-up. Overlay geometry is computed in LayoutFrame
 * coordinates from the radio screen's station list, and the event filter repeats that when the
 * list moves or changes size.
 */
#include "ui/MainNavigator.h"

#include "core/log/ExceptionReport.h"
#include "core/log/VyrDebug.h"
#include "ui/FrameContracts.h"
#include "ui/frames/radio/TFrameRadio.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace {
QString ClassName(const QObject* o) {
    return o ? o->metaObject()->className() : QString("nil");
}

// Runs a step and lets no exception out, so a failure in one frame neither stops the steps after
// it nor reaches Qt's event loop. With a title the failure is logged; a null title drops it
// silently.
void Guarded(const QObject* sender, const char* title, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        if (title)
            LogPair(sender, title, CurrentExceptionText());
    }
}

TFrameBase* AsFrame(QWidget* w) {
    return qobject_cast<TFrameBase*>(w);
}

// Every screen that can lie over (a part of) the radio screen.
constexpr TFrameSlot kCoveringSlots[] = {
    TFrameSlot::Slide,       TFrameSlot::About,        TFrameSlot::Alarm,
    TFrameSlot::Debug,       TFrameSlot::Welcome,      TFrameSlot::Login,
    TFrameSlot::RadioWizard, TFrameSlot::Search,       TFrameSlot::SearchResults,
    TFrameSlot::Settings,    TFrameSlot::RadioHistory, TFrameSlot::RadioFavSongs,
    TFrameSlot::RadioCat,    TFrameSlot::Hint};

// Home and Radio are the two slots missing from the list: they are what gets covered.
bool Covering(TFrameSlot slot) {
    return std::find(std::begin(kCoveringSlots), std::end(kCoveringSlots), slot) !=
           std::end(kCoveringSlots);
}

bool ChangesCover(QEvent::Type type) {
    return type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move ||
           type == QEvent::Resize;
}
} // namespace

TMainNavigator::TMainNavigator(TFrameStand& stand, TNavChrome chrome, QObject* parent)
    : QObject(parent), FStand(stand), FChrome(chrome) {
    setObjectName(QStringLiteral("MainNavigator"));
    connect(&FStand, &TFrameStand::FrameCreated, this, &TMainNavigator::InstallCancelHook);
    // The stand emits this from inside Get, before Get returns, so the filter and the geometry are
    // in place when the caller goes on to Init and Show.
    connect(&FStand, &TFrameStand::FrameCreated, this, [this](TFrameSlot slot, QWidget* f) {
        if (slot == TFrameSlot::Radio) {
            auto* radio = static_cast<TFrameRadio*>(f);
            connect(radio, &TFrameRadio::CheckFramesRequested, this,
                    &TMainNavigator::UpdateBackButton);
            // The lists follow the window's size: so does whatever lies over them.
            radio->WatchStationsArea(this);
        }
        if (Covering(slot))
            f->installEventFilter(this); // what it covers follows it
        // Screens made on first use fill the frame area at once; later resizes follow it.
        for (TFrameSlot full :
             {TFrameSlot::Welcome, TFrameSlot::Login, TFrameSlot::RadioWizard, TFrameSlot::Settings,
              TFrameSlot::About, TFrameSlot::Alarm, TFrameSlot::Debug})
            if (slot == full)
                f->setGeometry(FChrome.LayoutFrame->rect());
    });
}

// Creates the radio screen on first use. Callers use the result unchecked, so the Radio slot needs
// a factory, and one that makes a TFrameRadio.
TFrameRadio* TMainNavigator::Radio() const {
    return static_cast<TFrameRadio*>(FStand.Get(TFrameSlot::Radio));
}

// The wizard is not among the frames OtherFrameVis looks at: with nothing else open this hides the
// button, and ShowWizard sets it by itself.
void TMainNavigator::UpdateBackButton() {
    FChrome.BtnBack->setVisible(OtherFrameVis());
}

// Gives a frame the action behind its Cancel: hide it, then run the slot's follow-up. Slots that
// fall to the default, such as Search, Debug and Slide, get no hook here, so they are closed
// through the stand directly.
void TMainNavigator::InstallCancelHook(TFrameSlot slot, QWidget* frame) {
    TFrameBase* f = AsFrame(frame);
    if (!f)
        return;
    const char* title = nullptr;
    int delay = 0;
    std::function<void()> followUp;
    // Looks the radio screen up without creating it; closing a frame must not build one.
    auto checkFrames = [this] {
        if (auto* radio = qobject_cast<TFrameRadio*>(FStand.Frame(TFrameSlot::Radio)))
            radio->CheckFrames();
    };
    switch (slot) {
    case TFrameSlot::SearchResults:
        title = "FrameInfo_SearchResults.Frame.Cancel";
        followUp = [this, checkFrames] {
            Q_EMIT SearchClosed();
            checkFrames();
        };
        break;
    case TFrameSlot::Settings:
        title = "FFI_Settings.Frame.Cancel";
        followUp = checkFrames;
        break;
    case TFrameSlot::About:
        title = "FrameInfo_About.Frame.Cancel";
        followUp = checkFrames;
        break;
    case TFrameSlot::Alarm:
        title = "FrameInfo_Alarm.Frame.Cancel";
        followUp = checkFrames;
        break;
    case TFrameSlot::Login:
        title = "FrameInfo_Login.Frame.Cancel";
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
            CategoryEditorLeft(f);
            checkFrames();
        };
        break;
    case TFrameSlot::Hint:
        title = "FrameInfo_Hint.Frame.Cancel";
        delay = 500;
        followUp = [this, checkFrames] {
            Radio()->CheckAdDisplay();
            checkFrames();
        };
        break;
    default:
        return;
    }
    // Two guards are needed: the follow-up may run from a timer or at the end of an animation,
    // when the outer guard has long returned. The title is kept as a bare pointer, which holds
    // because the titles are string literals.
    f->OnCancel = [this, f, delay, followUp, title] {
        Guarded(this, title, [&] {
            FStand.Hide(f, delay, [this, followUp, title] { Guarded(this, title, followUp); });
        });
    };
}

void TMainNavigator::CategoryEditorLeft(TFrameBase* editorFrame) {
    // The order is stored before LoadCats so that the reload can pick it up, and the selection
    // follows the reload. With no selected category the radio screen keeps what LoadCats left.
    auto* editor = qobject_cast<TCatEditorFrame*>(editorFrame);
    if (editor)
        editor->CatUpdatePos();
    TFrameRadio* radio = Radio();
    radio->LoadCats();
    const QString selected = editor ? editor->SelectedCategory() : QString();
    if (!selected.isEmpty())
        radio->SelectCategoryNamed(selected);
    Q_EMIT CategoriesEdited();
}

bool TMainNavigator::OtherFrameVis() const {
    for (TFrameSlot s :
         {TFrameSlot::RadioHistory, TFrameSlot::RadioFavSongs, TFrameSlot::RadioCat,
          TFrameSlot::Search, TFrameSlot::SearchResults, TFrameSlot::Settings, TFrameSlot::About,
          TFrameSlot::Alarm, TFrameSlot::Login, TFrameSlot::Debug})
        if (FrameVisible(s))
            return true;
    return false;
}

void TMainNavigator::HideAllFrames() {
    // For frames with a hook: Cancel hides them and runs their follow-up as well.
    auto cancel = [this](TFrameSlot s) {
        if (FrameVisible(s))
            Guarded(this, nullptr, [&] { AsFrame(FStand.Frame(s))->Cancel(); });
    };
    // For frames without a hook, and for the search results, whose hook would emit SearchClosed by
    // itself.
    auto hide = [this](TFrameSlot s) {
        if (FrameVisible(s))
            Guarded(this, nullptr, [&] { FStand.Hide(FStand.Frame(s)); });
    };
    cancel(TFrameSlot::RadioHistory);
    cancel(TFrameSlot::RadioFavSongs);
    // Taken before the two are hidden, so that SearchClosed goes out once, whether one or both of
    // them were open.
    const bool searching =
        FrameVisible(TFrameSlot::SearchResults) || FrameVisible(TFrameSlot::Search);
    hide(TFrameSlot::SearchResults);
    hide(TFrameSlot::Search);
    if (searching)
        Q_EMIT SearchClosed();
    cancel(TFrameSlot::RadioCat);
    cancel(TFrameSlot::Settings);
    cancel(TFrameSlot::About);
    cancel(TFrameSlot::Alarm);
    cancel(TFrameSlot::Login);
    hide(TFrameSlot::Debug);
    // Dismiss instead of Cancel: a frame can override it to tell going home from an answer. By
    // default it ends in Cancel.
    if (FrameVisible(TFrameSlot::Hint))
        Guarded(this, nullptr, [&] { AsFrame(FStand.Frame(TFrameSlot::Hint))->Dismiss(); });
    // The menu button toggles, so on a visible menu this click closes it.
    if (FrameVisible(TFrameSlot::Slide))
        Guarded(this, nullptr, [&] { BtnMenuClick(); });
    Radio()->SearchEditClickClear();
    UpdateBackButton();
}

void TMainNavigator::DoCheckFrames() {
    if (FrameVisible(TFrameSlot::Slide))
        BtnMenuClick();
    LayoutOverlays();
}

// From the radio screen's top left corner down to the lower end of the station list, at the radio
// screen's width. With the radio screen at y 40 and the list ending at y 500 the area is 460 high.
// mapTo requires LayoutFrame to be an ancestor of both widgets.
QRect TMainNavigator::OverlayArea() const {
    const TFrameRadio* radio = Radio();
    QWidget* host = FChrome.LayoutFrame;
    const QPoint topLeft = radio->mapTo(host, QPoint(0, 0));
    const QWidget* stations = &radio->StationsArea();
    const int bottom = stations->mapTo(host, QPoint(0, stations->height())).y();
    return {topLeft, QSize(radio->width(), bottom - topLeft.y())};
}

QRect TMainNavigator::StationArea() const {
    const QWidget* stations = &Radio()->StationsArea();
    return {stations->mapTo(FChrome.LayoutFrame, QPoint(0, 0)), stations->size()};
}

// Places the frames that already exist, shown or hidden, and creates no overlay for it.
void TMainNavigator::LayoutOverlays() {
    const QRect area = OverlayArea();
    for (TFrameSlot s : {TFrameSlot::RadioHistory, TFrameSlot::RadioFavSongs, TFrameSlot::RadioCat,
                         TFrameSlot::Search})
        if (QWidget* f = FStand.Frame(s))
            f->setGeometry(area);
    if (QWidget* results = FStand.Frame(TFrameSlot::SearchResults)) {
        auto* search = qobject_cast<TSearchFrame*>(FStand.Frame(TFrameSlot::Search));
        auto* resultsFrame = qobject_cast<TSearchResultsFrame*>(results);
        // Results of the search screen go into the area that screen reserves for them; results of
        // the radio screen's own search edit cover the station list.
        const bool overSearch = search && FrameVisible(TFrameSlot::Search) && resultsFrame &&
                                !resultsFrame->IsCombiSearch();
        if (overSearch) {
            const QRect inSearch = search->ResultsArea();
            results->setGeometry(
                QRect(search->mapTo(FChrome.LayoutFrame, inSearch.topLeft()), inSearch.size()));
        } else {
            results->setGeometry(StationArea());
        }
    }
    // Keeps the menu at the right edge and its height position as it was: 260 wide in a frame of
    // 800, it sits at x 540.
    if (QWidget* slide = FStand.Frame(TFrameSlot::Slide))
        slide->move(FChrome.LayoutFrame->width() - slide->width(), slide->y());
}

bool TMainNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (!ChangesCover(event->type()))
        return QObject::eventFilter(watched, event);
    // Two kinds of widget report here. A moved or resized station list lays the overlays out
    // again; the overlays that are visible then send their own Move or Resize, which ends in the
    // other branch and renews the covered controls. Events are observed and passed on, not
    // consumed.
    TFrameRadio* radio = qobject_cast<TFrameRadio*>(FStand.Frame(TFrameSlot::Radio));
    if (radio && watched == &radio->StationsArea()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            LayoutOverlays();
    } else if (watched->isWidgetType()) {
        CoverRadioControls();
    }
    return QObject::eventFilter(watched, event);
}

// Tab walks what the listener sees: a control beneath a screen is out of reach for the mouse,
// and so for the keyboard. The play panel below the overlays stays uncovered.
void TMainNavigator::CoverRadioControls() {
    // Asks the widget itself, not the stand: a frame that is fading out still covers what lies
    // below it. Its Hide event brings the filter back here once it is gone.
    QList<QRect> covers;
    for (TFrameSlot s : kCoveringSlots)
        if (const QWidget* f = FStand.Frame(s); f && f->isVisible())
            covers.append(f->geometry());
    FCovered.Cover(FStand.Frame(TFrameSlot::Radio), FChrome.LayoutFrame, covers);
}

void TMainNavigator::HideSlide() {
    Log(this, "HideSlide");
    // The menu may be deleted during the 500 ms delay or the animation after it, hence the guarded
    // pointer.
    QPointer<TSlideFrame> slide = qobject_cast<TSlideFrame*>(FStand.Frame(TFrameSlot::Slide));
    Guarded(this, "Slide Hide", [&] {
        FStand.Hide(FStand.Frame(TFrameSlot::Slide), 500, [slide] {
            if (slide)
                slide->ResetTaps();
        });
    });
}

void TMainNavigator::ShowOverlay(QWidget* f) {
    if (!f)
        return;
    // Geometry and Init come before Show, so the frame appears in place with its lists built; the
    // back button comes last because it depends on what is visible.
    f->setGeometry(OverlayArea());
    if (TFrameBase* b = AsFrame(f))
        b->Init();
    FStand.Show(f);
    UpdateBackButton();
}

void TMainNavigator::ShowRadioHistory() {
    Log(this, "ShowHistory");
    ShowOverlay(FStand.Get(TFrameSlot::RadioHistory));
}

void TMainNavigator::ShowRadioFavs() {
    Log(this, "ShowFavSongs");
    ShowOverlay(FStand.Get(TFrameSlot::RadioFavSongs));
}

void TMainNavigator::ShowRadioCat() {
    Log(this, "ShowRadioCat");
    ShowOverlay(FStand.Get(TFrameSlot::RadioCat));
}

void TMainNavigator::ShowRadioSearch() {
    Log(this, "ShowRadioSearchSimple");
    QWidget* f = FStand.Get(TFrameSlot::SearchResults);
    if (!f)
        return;
    f->setGeometry(StationArea());
    if (TFrameBase* b = AsFrame(f))
        b->Init();
    FStand.Show(f);
}

// Goes back one step: the first open frame in the order below is closed and the rest stay for the
// next press. With nothing to close, the radio screen just checks its frames.
void TMainNavigator::BtnBackClick() {
    LogPair(this, "BtnBackClick from ", ClassName(FStand.LastShown()));
    // Debug has no cancel hook, so its follow-up is done here. The press is not used up by it:
    // with Settings open as well, the same press goes on to cancel Settings.
    if (FrameVisible(TFrameSlot::Debug)) {
        FStand.Hide(FStand.Frame(TFrameSlot::Debug));
        Radio()->CheckAdDisplay();
    }
    UpdateBackButton();
    auto cancelIfVisible = [this](TFrameSlot s) {
        if (!FrameVisible(s))
            return false;
        Guarded(this, nullptr, [&] { AsFrame(FStand.Frame(s))->Cancel(); });
        UpdateBackButton();
        return true;
    };
    for (TFrameSlot s :
         {TFrameSlot::Settings, TFrameSlot::About, TFrameSlot::Alarm, TFrameSlot::Login,
          TFrameSlot::RadioHistory, TFrameSlot::RadioCat, TFrameSlot::RadioFavSongs})
        if (cancelIfVisible(s))
            return;
    if (FrameVisible(TFrameSlot::RadioWizard)) {
        auto* wizard = qobject_cast<TWizardFrame*>(FStand.Frame(TFrameSlot::RadioWizard));
        if (wizard && wizard->IsInitialRun())
            return; // a new library needs its starter categories
        if (wizard)
            wizard->StopBuild();
        FStand.Hide(wizard);
        // ShowWizard hid the radio screen, so it has to be brought back here.
        FStand.Show(Radio());
        UpdateBackButton();
        return;
    }
    QWidget* results = FStand.Frame(TFrameSlot::SearchResults);
    auto* resultsFrame = qobject_cast<TSearchResultsFrame*>(results);
    const bool combi = resultsFrame && resultsFrame->IsCombiSearch();
    // A search with results takes two presses. The first cancels the results, whose hook emits
    // SearchClosed; the second hides the search screen, which has no hook, so the signal is
    // emitted by hand.
    if (FrameVisible(TFrameSlot::Search)) {
        if (FrameVisible(TFrameSlot::SearchResults) && !combi) {
            if (QWidget* last = FStand.LastShown())
                last->setVisible(true);
            AsFrame(results)->Cancel();
        } else {
            FStand.Hide(FStand.Frame(TFrameSlot::Search));
            Q_EMIT SearchClosed();
            UpdateBackButton();
        }
        return;
    }
    // Results of the radio screen's search edit are not cancelled here; the radio screen is told
    // to clear its search.
    if (FrameVisible(TFrameSlot::SearchResults) && combi) {
        if (QWidget* last = FStand.LastShown())
            last->setVisible(true);
        Radio()->SearchEditClickClear();
        return;
    }
    Radio()->CheckFrames();
}

void TMainNavigator::BtnHomeClick() {
    auto* wizard = qobject_cast<TWizardFrame*>(FStand.Frame(TFrameSlot::RadioWizard));
    if (wizard && wizard->isVisible()) {
        if (wizard->IsInitialRun())
            return; // a new library needs its starter categories
        // The build is stopped before the screens change; the wizard itself is hidden further
        // down, as HideAllFrames leaves it alone.
        wizard->StopBuild();
    }
    HideAllFrames();
    FChrome.LabelKeyMain->clear();
    FChrome.LabelKeyLb->clear();
    if (FrameVisible(TFrameSlot::RadioWizard))
        FStand.Hide(FStand.Frame(TFrameSlot::RadioWizard));
    FChrome.BtnBack->hide();
    // Made visible without the stand, so Home is neither raised nor recorded as last shown; the
    // radio screen shown next goes on top.
    FStand.Get(TFrameSlot::Home)->setVisible(true);
    FChrome.PanelTop->setVisible(true);
    TFrameRadio* radio = Radio();
    FStand.Show(radio);
    radio->HideStationButtons();
    radio->CheckFrames();
}

void TMainNavigator::BtnMenuClick() {
    if (FrameVisible(TFrameSlot::Slide)) {
        HideSlide();
        return;
    }
    QWidget* slide = FStand.Get(TFrameSlot::Slide);
    if (!slide)
        return;
    Log(this, "SlideShow");
    if (TFrameBase* b = AsFrame(slide))
        b->Init();
    // Placed before Show because a sliding frame takes its position at that moment as the end of
    // the slide: in a frame 800 wide, a menu of 260 ends at x 540.
    slide->setGeometry(FChrome.LayoutFrame->width() - slide->width(), 0, slide->width(), 400);
    FStand.Show(slide);
}

void TMainNavigator::BtnSearchExClick() {
    QWidget* search = FStand.Get(TFrameSlot::Search);
    if (!search)
        return;
    if (TFrameBase* b = AsFrame(search))
        b->Init();
    FStand.Show(search);
    UpdateBackButton();
    Q_EMIT SearchOpened();
}

bool TMainNavigator::ShowScreen(TFrameSlot slot) {
    // The menu closes even when the slot turns out to have no frame and the answer is false.
    if (FrameVisible(TFrameSlot::Slide))
        HideSlide();
    QWidget* f = FStand.Get(slot);
    if (!f)
        return false;
    LogPair(this, "ShowScreen ", ClassName(f));
    if (TFrameBase* b = AsFrame(f))
        b->Init();
    FStand.Show(f);
    f->setFocus();
    UpdateBackButton();
    return true;
}

void TMainNavigator::BtnRadioClick() {
    ShowWizard(false);
}

bool TMainNavigator::ShowWizard(bool initial) {
    auto* wizard = qobject_cast<TWizardFrame*>(FStand.Get(TFrameSlot::RadioWizard));
    if (!wizard)
        return false;
    // Reached only with a wizard at hand, so a failed call leaves the current screen as it was.
    // LastShown may be null, which Hide ignores.
    FStand.Hide(FStand.LastShown());
    FStand.Hide(Radio());
    if (QWidget* welcome = FStand.Frame(TFrameSlot::Welcome))
        FStand.Hide(welcome);
    // Takes the place of Init, which has no way to pass the first-run flag; the tags follow, and
    // both are done before the wizard appears.
    wizard->InitWizard(initial);
    wizard->CreateTags();
    FStand.Show(wizard);
    // The first run leads on to the radio by itself; a later run may go back.
    FChrome.BtnBack->setVisible(!initial);
    wizard->setFocus();
    return true;
}
