#pragma once

#include "core/directory/StationSearch.h"
#include "core/player/PlayStats.h"
#include "ui/FrameContracts.h"
#include "ui/frames/search/TSearchResultsModel.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QToolButton;
class TDirectoryService;
class TDMUser;

// A station picked in the result list, as the radio screen's player takes it.
struct TResultPick {
    TStationRec Station; // HP: the home page when a key played it, else empty
    QString URL;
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
    static constexpr const char* NoFoundText =
        QT_TRANSLATE_NOOP("TFrameSearchResults", "Sorry, no stations found...");
    static constexpr const char* NoAnswerText =
        QT_TRANSLATE_NOOP("TFrameSearchResults", "The station directory did not answer");

    explicit TFrameSearchResults(TSearchResultsServices services, QWidget* parent = nullptr);

    void Init() override;
    bool IsCombiSearch() const override { return FMode == TSearchMode::Combi; }
    bool FrameKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) override;
    bool TakesKeys() const override;
    bool CloseInnerPanel() override;

    // Empties the list and starts that search.
    void StartSearch(const TSearchRequest& request);
    // Ends the search (the listener left it): its load stops and its rows go.
    void StopSearch();
    bool Loading() const;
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
    TSearchResultsModel* Model() const { return FModel; }

Q_SIGNALS:
    // Pictures for rows being painted ("UUID:address"); they come back through SetThumbnail.
    void ThumbnailsWanted(const QStringList& requests);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildList();
    void BuildCategoryPanel();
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

    TSearchResultsServices FServices;
    TSearchResultsModel* FModel = nullptr;
    TResultSettings FSettings;
    TSearchMode FMode = TSearchMode::Combi;
    QString FTitle = tr("Search Results");
    bool FBusyShown = false;
    qint64 FLastCatID = 0;
};
