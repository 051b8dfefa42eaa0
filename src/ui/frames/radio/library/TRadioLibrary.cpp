/*
 * Builds the library's controller and view and gives the rest of the program one object to talk
 * to. Calls go down: a picture goes to the controller, while search, list and category requests go
 * to the view. Signals come up: those of both objects are re-emitted under the same names, so
 * outside code need not connect to either. The constructors run as a chain, because the view needs
 * a finished controller, and the relays are connected last, once both exist.
 */
#include "ui/frames/radio/library/TRadioLibrary.h"

#include <QImage>

// Each constructor in the chain creates one object and passes it on, so the members can be set
// from ready pointers.
TRadioLibrary::TRadioLibrary(TLibrarySources sources, QObject* parent)
    : TRadioLibrary(new TLibraryController(std::move(sources)), parent) {}

TRadioLibrary::TRadioLibrary(TLibraryController* controller, QObject* parent)
    : TRadioLibrary(controller, new TLibraryView(*controller), parent) {}

TRadioLibrary::TRadioLibrary(TLibraryController* controller, TLibraryView* view, QObject* parent)
    : QObject(parent), FController(controller), FView(view) {
    setObjectName(QStringLiteral("TFrameRadio"));
    // Both objects become children of this one, which would delete them in the order they were
    // added, the controller first. The destructor therefore deletes the view itself.
    FController->setParent(this);
    FView->setParent(this);
    RelaySignals();
}

// The view's widgets show the controller's model: they go first.
TRadioLibrary::~TRadioLibrary() {
    // Deleting a child also takes it off its parent's list, so QObject does not delete the view a
    // second time.
    delete FView;
}

// Signals are connected straight to signals, so arguments pass through unchanged. A new signal of
// the view or the controller reaches outside listeners of this object only if it gets a line here.
void TRadioLibrary::RelaySignals() {
    TLibraryController* c = FController;
    connect(c, &TLibraryController::PlayRequested, this, &TRadioLibrary::PlayRequested);
    connect(c, &TLibraryController::StopRequested, this, &TRadioLibrary::StopRequested);
    connect(c, &TLibraryController::CategoriesChanged, this, &TRadioLibrary::CategoriesChanged);
    connect(c, &TLibraryController::StationsChanged, this, &TRadioLibrary::StationsChanged);
    connect(c, &TLibraryController::ThumbnailsWanted, this, &TRadioLibrary::ThumbnailsWanted);
    TLibraryView* v = FView;
    connect(v, &TLibraryView::HomeRequested, this, &TRadioLibrary::HomeRequested);
    connect(v, &TLibraryView::CatEditorRequested, this, &TRadioLibrary::CatEditorRequested);
    connect(v, &TLibraryView::WizardRequested, this, &TRadioLibrary::WizardRequested);
    connect(v, &TLibraryView::CombiSearchRequested, this, &TRadioLibrary::CombiSearchRequested);
    connect(v, &TLibraryView::HideSearchResultsRequested, this,
            &TRadioLibrary::HideSearchResultsRequested);
    connect(v, &TLibraryView::CloseSearchRequested, this, &TRadioLibrary::CloseSearchRequested);
    connect(v, &TLibraryView::SideMenuCloseRequested, this, &TRadioLibrary::SideMenuCloseRequested);
    connect(v, &TLibraryView::OpenUrlRequested, this, &TRadioLibrary::OpenUrlRequested);
    connect(v, &TLibraryView::StationListImported, this, &TRadioLibrary::StationListImported);
}

void TRadioLibrary::SetThumbnail(const QString& uuid, const QImage& picture) {
    FController->SetThumbnail(uuid, picture);
}

QString TRadioLibrary::SearchText() const {
    return FView->SearchText();
}

void TRadioLibrary::SetSearchEnabled(bool on) {
    FView->SetSearchEnabled(on);
}

void TRadioLibrary::FocusSearch() {
    FView->FocusSearch();
}

void TRadioLibrary::FindStationsNamed(const QString& name) {
    FView->FindStationsNamed(name);
}

QAbstractItemView& TRadioLibrary::StationList() const {
    return FView->StationList();
}

QModelIndex TRadioLibrary::CurrentStation() const {
    return FView->CurrentStation();
}

void TRadioLibrary::SetStationDelegate(QAbstractItemDelegate* delegate) {
    FView->SetStationDelegate(delegate);
}

void TRadioLibrary::RepaintStations() {
    FView->RepaintStations();
}

void TRadioLibrary::AddStationMenuEntry(QAction* entry, std::function<bool()> visible) {
    FView->AddStationMenuEntry(entry, std::move(visible));
}

void TRadioLibrary::HideCategoryArrows() {
    FView->HideCategoryArrows();
}

bool TRadioLibrary::HasCategory(qint64 id) const {
    return FView->HasCategory(id);
}
