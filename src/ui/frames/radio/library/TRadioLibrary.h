#pragma once

#include "core/library/TLibraryController.h"
#include "core/util/VyrText.h"
#include "ui/frames/radio/library/TLibraryView.h"

#include <QModelIndex>
#include <QObject>
#include <QStringList>

class QAbstractItemDelegate;
class QAbstractItemView;
class QImage;

// The listener's own library on the radio screen, as the rest of the program sees it: the
// category bar, the station list with its circle buttons and menus, and the search edit.
// TLibraryController keeps the library and stores every change; TLibraryView holds the widgets
// and turns input into controller calls. What the library wants from other screens arrives as
// the signals below; what it must know it asks of its TLibrarySources.
class TRadioLibrary : public QObject {
    Q_OBJECT
public:
    static constexpr int cTimerInputMs = TLibraryView::cTimerInputMs;

    explicit TRadioLibrary(TLibrarySources sources, QObject* parent = nullptr);
    ~TRadioLibrary() override;

    // The areas the frame places: the search edit, the category bar, the station list.
    QWidget* SearchArea() const { return FView->SearchArea(); }
    QWidget* TopArea() const { return FView->TopArea(); }
    QWidget* StationArea() const { return FView->StationArea(); }
    TLibraryController& Controller() const { return *FController; }
    // Its signals: what the listener does in the library that other screens answer.
    TLibraryView& View() const { return *FView; }

    void LoadCats() { FView->LoadCats(); }
    void LoadStations(qint64 CatID) { FView->LoadStations(CatID); }
    void CatUpdatePos() { FView->CatUpdatePos(); }
    void StationsUpdatePos() { FView->StationsUpdatePos(); }
    void MoveStation(VyrUtil::TMoveAction Action) { FView->MoveStation(Action); }
    void MoveCat(VyrUtil::TMoveAction Action) { FView->MoveCat(Action); }
    void StartRadio() { FView->StartRadio(); }
    void BtnAddClick() { FView->BtnAddClick(); }
    void BtnDelClick() { FView->BtnDelClick(); }
    void BtnHPClick() { FView->BtnHPClick(); }
    void UpdateStationButtons() { FView->UpdateStationButtons(); }
    void ShowStationButtons() { FView->ShowStationButtons(); }
    void HideStationButtons() { FView->HideStationButtons(); }
    void PopupMenuStationsPopup() { FView->PopupMenuStationsPopup(); }
    void MenuMoveClick(qint64 T) { FView->MenuMoveClick(T); }
    void SearchEditKeyUp(int key) { FView->SearchEditKeyUp(key); }
    void SearchEditTyping() { FView->SearchEditTyping(); }
    void SearchEditClickFind() { FView->SearchEditClickFind(); }
    void SearchEditClickClear() { FView->SearchEditClickClear(); }
    void TimerInputTimer() { FView->TimerInputTimer(); }
    // Plays an address at once as "New Station" and asks for its name afterwards (Cancel keeps
    // it unnamed): a typed address, or a stream or playlist opened from the desktop.
    void PlayTypedAddress(const QString& address) { FView->PlayTypedAddress(address); }
    // A station list file becomes the new first category, as "Import from File" does.
    void ImportStationListFile(const QString& path) { FView->ImportStationListFile(path); }
    void MenuExportClick() { FView->MenuExportClick(); }
    void MenuImportClick() { FView->MenuImportClick(); }
    void SetExportHeader(std::function<StationList::THeader()> header) {
        FView->ExportHeader = std::move(header);
    }
    // Handles a key on the station list; true when the key was used up.
    bool lbKeyDown(int key, Qt::KeyboardModifiers modifiers) {
        return FView->lbKeyDown(key, modifiers);
    }
    // Puts a downloaded picture into the rows of that station.
    void SetThumbnail(const QString& uuid, const QImage& picture);

    // What the search edit asks for: trimmed, in lower case.
    QString SearchText() const;
    // The search edit is held while a search starts, and gets the keys again after it.
    void SetSearchEnabled(bool on);
    void FocusSearch();
    // Searches the directory for stations of that name, as a search typed into the edit does.
    void FindStationsNamed(const QString& name);
    // The station list, for what waits on its first paint.
    QAbstractItemView& StationList() const;
    QModelIndex CurrentStation() const;
    // Draws the station rows with delegate, which the list then owns; the one before goes.
    void SetStationDelegate(QAbstractItemDelegate* delegate);
    void RepaintStations();
    // An entry at the top of the station list's menu, shown only when visible() says so as the
    // menu opens. The menu owns it.
    void AddStationMenuEntry(QAction* entry, std::function<bool()> visible);
    bool HasCategory(qint64 id) const;
    // A still picture of the screen shows no arrows beside the category bar.
    void HideCategoryArrows();
    void SelectCategoryNamed(const QString& name) { FView->SelectCategoryNamed(name); }
    void StepCategory(int step) { FView->StepCategory(step); }
    // Lets `filter` see the key presses of the category bar and the station list before they
    // use them (Space, the arrows).
    void WatchListKeys(QObject* filter) { FView->WatchListKeys(filter); }
    // The search edit first, then the category bar, the station list and its buttons.
    QList<QWidget*> TabStops() const { return FView->TabStops(); }

    qint64 CurCat() const { return FController->CurCat(); }
    int SelectedRow() const { return FView->SelectedRow(); }
    const QStringList& ThumbRequests() const { return FController->ThumbRequests(); }
    TStationListModel* Model() const { return FController->Model(); }

Q_SIGNALS:
    void PlayRequested(const TStationRec& station, const QString& url);
    void StopRequested();
    void HomeRequested();
    void CatEditorRequested();
    // The wizard button and the W key.
    void WizardRequested();
    void CombiSearchRequested();
    void HideSearchResultsRequested();
    void CloseSearchRequested();
    void SideMenuCloseRequested();
    void OpenUrlRequested(const QString& url);
    void StationListImported(qint64 catId);
    // The stored order changed while logged in: the account wants the new order.
    void CategoriesChanged();
    void StationsChanged(const QString& catId);
    // Missing pictures of a load, each "UUID:address"; the downloader fetches them and hands
    // each picture to SetThumbnail.
    void ThumbnailsWanted(const QStringList& requests);

private:
    TRadioLibrary(TLibraryController* controller, QObject* parent);
    TRadioLibrary(TLibraryController* controller, TLibraryView* view, QObject* parent);
    void RelaySignals();

    TLibraryController* FController;
    TLibraryView* FView;
};
