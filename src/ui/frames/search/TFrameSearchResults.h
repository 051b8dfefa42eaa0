#pragma once

#include "core/directory/RowTable.h"
#include "core/directory/SearchLoader.h"
#include "core/directory/SearchResultRules.h"
#include "ui/FrameContracts.h"

#include <QPointer>
#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QToolButton;
class TDirectoryService;
class TDMUser;
class TStationListModel;

// A station picked in the result list, as the radio screen's player takes it.
struct TResultPick {
    QString Title;
    QString URL;
    QString UUID;
    QString Homepage; // empty, or home page and icon joined by "|" (media keys)
    QString Tags;
};

// What the result list reads at the start of every search.
struct TResultSettings {
    QString CountryCode; // the listener's country, for the country-first steps
    bool CountryFirst = true;
    QStringList BanList;
    QString ImgCachePath;
    QString ImgSearchCachePath;
};

// What the result list needs from the rest of the program; empty members do nothing.
struct TSearchResultsServices {
    std::function<TDirectoryService*()> Directory; // null until the directory client exists
    std::function<TDMUser*()> UserDb;              // null until the database is open
    std::function<TResultSettings()> Settings;
    std::function<void(const TResultPick&)> Play;
    std::function<void()> Stop;
    std::function<bool()> IsPlaying;
    // The radio screen lists its categories again and shows this one's stations.
    std::function<void(qint64 categoryId)> ShowCategory;
    // The radio screen stores its categories' order as 10, 20, ..., so that one stored with 1
    // comes first.
    std::function<void()> RenumberCategories;
    std::function<void()> Back; // the main window's back action
    std::function<void(const QString&)> ShowMessage;
    std::function<void(bool busy)> SetBusy; // the main window's loading indicator
};

// The stations found in the directory, page by page as the listener scrolls; a station plays
// on a double click or is added to a category, an existing or a new one.
class TFrameSearchResults : public TSearchResultsFrame {
    Q_OBJECT
public:
    static inline const QString NoFoundText = QStringLiteral("Sorry, no stations found...");
    static inline const QString NoAnswerText =
        QStringLiteral("The station directory did not answer");

    explicit TFrameSearchResults(TSearchResultsServices services, QWidget* parent = nullptr);

    void Init() override;
    bool IsCombiSearch() const override { return FMode == TSearchMode::Combi; }
    bool FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) override;
    bool TakesKeys() const override;
    bool CloseInnerPanel() override;

    // Resets the list and starts the loader of that search.
    void StartSearch(const TSearchRequest& request);
    // Stops the load in flight (the listener left the search).
    void StopSearch();
    bool Loading() const;
    // Appends the page's stations that are neither banned nor duplicates; the number added.
    int FillResults(const TRowTable& page, int expected);
    void PlaySelected();
    void ShowCategoryPanel();
    void AddToCategory(qint64 categoryId, const QString& categoryName);
    // What the listener is told once a station went into a category.
    static QString AddedToCategoryText(const QString& categoryName);
    void BtnAddToCatClick();
    // A picture for a listed station has arrived.
    void SetThumbnail(const QString& uuid, const QImage& picture);

    QLabel* TitleLabel = nullptr;
    QLabel* LabelNoFound = nullptr;
    QListView* lbs = nullptr;
    QToolButton* BtnAdd = nullptr;
    QWidget* PanelCat = nullptr;
    QListWidget* lbCat = nullptr;
    QLineEdit* NewCatEdit = nullptr;
    QPushButton* BtnAddToNewCat = nullptr;
    QToolButton* BtnClose = nullptr;
    TStationListModel* Model() const { return FModel; }

Q_SIGNALS:
    // Pictures for stations just listed ("UUID:address"); they come back through SetThumbnail.
    void ThumbnailsWanted(const QStringList& requests);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildList();
    void BuildCategoryPanel();
    TSearchLoader* Loader();
    void ResetList();
    void SetBusy(bool busy);
    void OnLoadFinished(bool failed);
    void CheckScroll();
    void PlayRow(int row, bool withHomepage);
    int SelectedRow() const;
    void SelectRow(int row);
    void UpdateAddButton();
    void NewCatEditEdited(const QString& text);
    void lbCatDblClick();
    TResultEntry EntryOf(const TDirRow& row) const;

    TSearchResultsServices FServices;
    TStationListModel* FModel = nullptr;
    // Lives with the directory service it asks, which may go first at exit.
    QPointer<TSearchLoader> FLoader;
    TResultIndex FIndex;
    TBanList FBans;
    TResultSettings FSettings;
    TSearchMode FMode = TSearchMode::Combi;
    QString FTitle = QStringLiteral("Search Results");
    int FLastTriggerItem = -1;
    bool FBusyShown = false;
    int FRowsBeforeRun = 0; // list length when the running load began
    qint64 FLastCatID = 0;
};
