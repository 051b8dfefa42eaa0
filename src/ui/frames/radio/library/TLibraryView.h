#pragma once

#include "core/stationlist/StationListFile.h"
#include "core/util/VyrText.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QAbstractItemDelegate;
class QAbstractItemView;
class QAction;
class QInputDialog;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QToolButton;
class TCategoryBar;
class TLibraryController;

// The widgets of the station library and their input: the search edit, the category bar, the
// station list with its circle buttons and menus. It turns clicks and keys into controller
// calls and shows what the controller holds; requests for other screens leave as signals.
// It owns the areas until a frame places them.
class TLibraryView : public QObject {
    Q_OBJECT
public:
    // Installed after the view's own filter, so `filter` sees the lists' keys first.
    void WatchListKeys(QObject* filter);

    static constexpr int cTimerInputMs = 2300;

    explicit TLibraryView(TLibraryController& controller, QObject* parent = nullptr);
    ~TLibraryView() override;

    QWidget* SearchArea() const;
    QWidget* TopArea() const { return FTop; }
    QWidget* StationArea() const { return FStations; }

    void LoadCats();
    void LoadStations(qint64 CatID);
    void CatUpdatePos();
    void StationsUpdatePos();
    void MoveStation(VyrUtil::TMoveAction Action);
    void MoveCat(VyrUtil::TMoveAction Action);
    void StartRadio();
    void BtnAddClick();
    void BtnDelClick();
    void BtnHPClick();
    void UpdateStationButtons();
    void ShowStationButtons();
    void HideStationButtons();
    void PopupMenuStationsPopup();
    void MenuMoveClick(qint64 T);
    void SearchEditKeyUp(int key);
    void SearchEditTyping();
    void SearchEditClickFind();
    void SearchEditClickClear();
    void TimerInputTimer();
    void PlayTypedAddress(const QString& address);
    // The stream of station `uuid` named itself: proposed in its open name prompt.
    void ProposeStationName(const QString& uuid, const QString& name);
    bool lbKeyDown(int key, Qt::KeyboardModifiers modifiers);
    int SelectedRow() const;
    // The category menu's "Export to file" (the current category) and "Import from File".
    void MenuExportClick();
    void MenuImportClick();
    // Reads the file on a worker and stores it as a new first category, which is then shown;
    // what was skipped or why the file was refused is told to the listener.
    void ImportStationListFile(const QString& path);

    // The program's name and address for the header of an exported list.
    std::function<StationList::THeader()> ExportHeader;

    // What the search edit asks for: trimmed, in lower case.
    QString SearchText() const;
    void SetSearchEnabled(bool on);
    void FocusSearch();
    void FindStationsNamed(const QString& name);
    QAbstractItemView& StationList() const;
    QModelIndex CurrentStation() const;
    void SetStationDelegate(QAbstractItemDelegate* delegate);
    void RepaintStations();
    void AddStationMenuEntry(QAction* entry, std::function<bool()> visible);
    bool HasCategory(qint64 id) const;
    void HideCategoryArrows();
    // Makes the tab of that name (as shown) current; nothing when there is none.
    void SelectCategoryNamed(const QString& name);
    // The neighbouring tab (step -1 or +1) becomes current; nothing at either end.
    void StepCategory(int step);
    // The library's controls in the order Tab visits them: the search edit first, then the
    // category bar, the station list and its circle buttons.
    QList<QWidget*> TabStops() const;

Q_SIGNALS:
    void HomeRequested();
    void CatEditorRequested();
    void WizardRequested();
    void CombiSearchRequested();
    void HideSearchResultsRequested();
    void CloseSearchRequested();
    void SideMenuCloseRequested();
    void OpenUrlRequested(const QString& url);
    // An import has ended: the new category's ID, or 0 when nothing was imported.
    void StationListImported(qint64 catId);
    // The listener named the station played by its address (the prompt's answer, maybe empty).
    void StationNamed(const QString& uuid, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Controls, named as their objectName; tests find them by that name.
    TCategoryBar* lbCat = nullptr;
    QListView* lb = nullptr;
    // Above the station list while the stored library cannot be read: what happened and where.
    QLabel* LabelLibraryProblem = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QToolButton* BtnCatBack = nullptr;
    QToolButton* BtnCatNext = nullptr;
    QToolButton* BtnCatEdit = nullptr;
    QToolButton* BtnWiz = nullptr;
    QToolButton* BtnAdd = nullptr;
    QToolButton* BtnDel = nullptr;
    QToolButton* BtnHP = nullptr;
    QToolButton* BtnUp = nullptr;
    QToolButton* BtnDown = nullptr;
    QMenu* PopupMenuStations = nullptr;
    QAction* MenuUp = nullptr;
    QAction* MenuDown = nullptr;
    QMenu* MenuMove = nullptr;
    QAction* MenuDel = nullptr;
    QMenu* PopupMenuCat = nullptr;
    QAction* MenuDelCat = nullptr;
    QAction* MenuExportCat = nullptr;
    QAction* MenuImportCat = nullptr;
    QTimer TimerInput;

    bool bCatPosChange = false;
    bool bStationPosChange = false;
    bool flDragging = false;

    // A stream address typed key by key is only complete at Enter; one pasted (or dropped) in
    // one edit is complete at once. Without this, typing "http" would already start playing.
    int FSearchTextLen = 0;
    bool FSearchTextPasted = false;

    void BuildTop();
    void BuildStations();
    void BuildMenus();
    void ConnectControls();
    void ConnectCategoryBar();
    void lbChange();
    void lbCatChange();
    void PlaceStationButtons();
    void SelectRow(int row);
    void ShowLoadedStations();
    void SelectTabOf(qint64 catId);
    void RemoveTab(qint64 catId);
    void SelectNeighbourTab(int step);
    void Ask(const QString& question, std::function<void()> onYes);
    QInputDialog* AskText(const QString& prompt, std::function<void(const QString&)> onAnswer);
    void AskFile(bool save, const QString& proposed, std::function<void(const QString&)> onFile);
    void Tell(const QString& text);
    void FinishImport(const StationList::TReadResult& list);

    TLibraryController& FCtl;
    // The name prompt of a station played by its address, while it is open.
    QPointer<QInputDialog> FNamePrompt;
    QString FNamePromptUuid;
    QString FProposedName; // what the box holds from the stream, not typed by the listener
    QPointer<QWidget> FTop;
    QPointer<QWidget> FStations;
};
