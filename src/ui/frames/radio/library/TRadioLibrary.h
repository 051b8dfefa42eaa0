#pragma once

#include "core/util/VyrText.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QAction;
class QLineEdit;
class QListView;
class QListWidgetItem;
class QMenu;
class QToolButton;
class QWidget;
class TCategoryBar;
class TDMUser;
class TStationListModel;
struct TStationItem;
namespace Store {
struct StationRow;
}

// What the station library needs from the rest of the program. Every hook may be empty.
struct TLibraryServices {
    TDMUser* User = nullptr; // outlives the library
    // Asked when User is empty: the database the start sequence opened, or none yet.
    std::function<TDMUser*()> UserDb;
    std::function<QString()> ImgCachePath;
    std::function<bool()> ShowStationThumbs;
    // Missing pictures of the last load, each "UUID:address"; the downloader fetches them and
    // hands each picture to SetThumbnail.
    std::function<void(const QStringList& requests)> DownloadThumbnails;
    std::function<bool()> LoggedIn;
    std::function<void()> ApiUpdateCats;
    std::function<void(const QString& catId)> ApiUpdateStations;
    // The display form of a station name; empty = trim, drop "_" and a leading "- ", cut to 48.
    std::function<QString(const QString&)> FixStationName;
    std::function<void(const QString& aStation, const QString& aURL, const QString& aUUID,
                       const QString& aHP, const QString& aTags)>
        StartPlay;
    std::function<void()> StopPlay;
    std::function<bool()> IsPlaying;
    std::function<bool()> OtherFrameVisible;
    std::function<void()> HomeButton;
    std::function<void()> CloseSideMenu;
    std::function<void()> ShowCatEditor;
    std::function<void()> ShowWizard;
    std::function<void()> CombiSearch;
    std::function<void()> HideSearchResults;
    std::function<void()> CloseSearch;
    std::function<void(const QString&)> OpenURL;
};

// The listener's own library on the radio screen: the category bar, the station list with
// its circle buttons and menus, and the search edit. It renders what the store holds and
// stores what the listener changes; every statement lives in the store.
class TRadioLibrary : public QObject {
    Q_OBJECT
public:
    static constexpr int cTimerInputMs = 2300;

    explicit TRadioLibrary(TLibraryServices services, QObject* parent = nullptr);
    ~TRadioLibrary() override;

    // The areas the frame places: the search edit, the category bar, the station list.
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
    // Plays an address at once as "New Station" and asks for its name afterwards (Cancel keeps
    // it unnamed): a typed address, or a stream or playlist opened from the desktop.
    void PlayTypedAddress(const QString& address);
    // Handles a key on the station list; true when the key was used up.
    bool lbKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Puts a downloaded picture into the rows of that station.
    void SetThumbnail(const QString& uuid, const QImage& picture);

    qint64 CurCat() const { return FCurCat; }
    int SelectedRow() const;
    const QStringList& ThumbRequests() const { return aURLs; }
    TStationListModel* Model() const { return FModel; }

    // Controls, named as their objectName.
    TCategoryBar* lbCat = nullptr;
    QListView* lb = nullptr;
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
    QTimer TimerInput;

    bool bCatPosChange = false;
    bool bStationPosChange = false;
    bool flDragging = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A stream address typed key by key is only complete at Enter; one pasted (or dropped) in
    // one edit is complete at once. Without this, typing "http" would already start playing.
    int FSearchTextLen = 0;
    bool FSearchTextPasted = false;

    void BuildTop();
    void BuildStations();
    void BuildMenus();
    void ConnectControls();
    void lbChange();
    void lbCatChange();
    void PlaceStationButtons();
    TStationItem ItemFromRow(const Store::StationRow& row);
    void FillStations(qint64 catId);
    void SelectRow(int row);
    int FirstVisibleRow() const;
    int NextVisibleRow(int from, int step) const;
    int RowOfStation(qint64 id) const;
    QString FixName(const QString& name) const;
    TDMUser* Db() const;
    void StoreTypedStation(const QString& name, const QString& address, const QString& uuid);
    void SelectNeighbourTab(int step);
    void Ask(const QString& question, std::function<void()> onYes);
    void AskText(const QString& prompt, std::function<void(const QString&)> onAnswer);
    void Call(const std::function<void()>& hook) const;

    TLibraryServices F;
    QPointer<QWidget> FTop;
    QPointer<QWidget> FStations;
    TStationListModel* FModel = nullptr;
    qint64 FCurCat = 0;
    QStringList aURLs;
};
