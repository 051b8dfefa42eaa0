#include "ui/frames/radio/library/TRadioLibrary.h"

#include "ui/frames/radio/library/TCategoryBar.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>

TRadioLibrary::TRadioLibrary(TLibrarySources sources, QObject* parent)
    : TRadioLibrary(new TLibraryController(std::move(sources)), parent) {}

TRadioLibrary::TRadioLibrary(TLibraryController* controller, QObject* parent)
    : TRadioLibrary(controller, new TLibraryView(*controller), parent) {}

TRadioLibrary::TRadioLibrary(TLibraryController* controller, TLibraryView* view, QObject* parent)
    : QObject(parent), lbCat(view->lbCat), lb(view->lb), SearchEdit(view->SearchEdit),
      BtnCatBack(view->BtnCatBack), BtnCatNext(view->BtnCatNext), BtnCatEdit(view->BtnCatEdit),
      BtnWiz(view->BtnWiz), BtnAdd(view->BtnAdd), BtnDel(view->BtnDel), BtnHP(view->BtnHP),
      BtnUp(view->BtnUp), BtnDown(view->BtnDown), PopupMenuStations(view->PopupMenuStations),
      MenuUp(view->MenuUp), MenuDown(view->MenuDown), MenuMove(view->MenuMove),
      MenuDel(view->MenuDel), PopupMenuCat(view->PopupMenuCat), MenuDelCat(view->MenuDelCat),
      MenuExportCat(view->MenuExportCat), MenuImportCat(view->MenuImportCat),
      TimerInput(view->TimerInput), bCatPosChange(view->bCatPosChange),
      bStationPosChange(view->bStationPosChange), flDragging(view->flDragging),
      FController(controller), FView(view) {
    setObjectName(QStringLiteral("TFrameRadio"));
    FController->setParent(this);
    FView->setParent(this);
    RelaySignals();
}

// The view's widgets show the controller's model: they go first.
TRadioLibrary::~TRadioLibrary() {
    delete FView;
}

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
    return SearchEdit->text().trimmed().toLower();
}

void TRadioLibrary::SetSearchEnabled(bool on) {
    SearchEdit->setEnabled(on);
}

void TRadioLibrary::FocusSearch() {
    SearchEdit->setFocus();
}

void TRadioLibrary::FindStationsNamed(const QString& name) {
    SearchEdit->setText(name);
    SearchEditClickFind();
}

QAbstractItemView& TRadioLibrary::StationList() const {
    return *lb;
}

QModelIndex TRadioLibrary::CurrentStation() const {
    return lb->currentIndex();
}

void TRadioLibrary::SetStationDelegate(QAbstractItemDelegate* delegate) {
    delegate->setParent(lb);
    QAbstractItemDelegate* plain = lb->itemDelegate();
    lb->setItemDelegate(delegate);
    if (plain && plain != delegate)
        plain->deleteLater();
}

void TRadioLibrary::RepaintStations() {
    lb->viewport()->update();
}

void TRadioLibrary::AddStationMenuEntry(QAction* entry, std::function<bool()> visible) {
    QMenu* menu = PopupMenuStations;
    entry->setParent(menu);
    menu->insertAction(menu->actions().value(0), entry);
    connect(menu, &QMenu::aboutToShow, entry,
            [entry, visible = std::move(visible)] { entry->setVisible(visible()); });
}

void TRadioLibrary::HideCategoryArrows() {
    BtnCatBack->hide();
    BtnCatNext->hide();
}

bool TRadioLibrary::HasCategory(qint64 id) const {
    return lbCat->RowOfId(id) >= 0;
}
