#pragma once

#include "core/directory/StationSearch.h"
#include "core/player/PlayStats.h"
#include "core/util/ServiceSlot.h"
#include "ui/FrameContracts.h"
#include "ui/frames/search/TSearchResultsModel.h"

class IDesktop;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QToolButton;
class TDirectoryService;
class TDMUser;
class TRadioSession;
class TSettings;

// What the result list reads at the start of every search.
struct TResultSettings {
    QString CountryCode; // the listener's country, for the country-first steps
    bool CountryFirst = true;
    QStringList BanList;
    QString ImgCachePath;
    QString ImgSearchCachePath;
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

    // Every search reads the listener's country, its order and the banned stations from the
    // settings; it runs through the directory client and adds to the user database, both once
    // the start opened them. A picked station plays in the session.
    TFrameSearchResults(const TSettings& settings, const TServiceSlot<TDirectoryService>& directory,
                        const TServiceSlot<TDMUser>& userDb, TRadioSession& session,
                        IDesktop& desktop, QWidget* parent = nullptr);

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

    TSearchResultsModel* Model() const { return FModel; }

Q_SIGNALS:
    // Pictures for rows being painted ("UUID:address"); they come back through SetThumbnail.
    void ThumbnailsWanted(const QStringList& requests);
    // A picked station was handed to the session: the radio screen re-arranges.
    void StationStarted();
    // A station went into this category (or was there already): the radio screen lists its
    // categories again and shows this one's stations.
    void CategoryChosen(qint64 categoryId);
    // A new category was stored with 1: the radio screen stores its categories' order as 10,
    // 20, ..., so that it comes first.
    void CategoryCreatedFirst();
    // Back out of the list, as the window's back button does.
    void BackRequested();
    // The window's loading indicator.
    void BusyChanged(bool busy);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* TitleLabel = nullptr;
    QLabel* LabelNoFound = nullptr;
    QListView* lbs = nullptr;
    QToolButton* BtnAdd = nullptr;
    QWidget* PanelCat = nullptr;
    QListWidget* lbCat = nullptr;
    QLineEdit* NewCatEdit = nullptr;
    QPushButton* BtnAddToNewCat = nullptr;
    QToolButton* BtnClose = nullptr;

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

    TResultSettings ReadSettings() const;

    const TSettings& FAppSettings;
    const TServiceSlot<TDirectoryService>& FDirectory;
    const TServiceSlot<TDMUser>& FUserDb;
    TRadioSession& FSession;
    IDesktop& FDesktop;
    TSearchResultsModel* FModel = nullptr;
    TResultSettings FSettings;
    TSearchMode FMode = TSearchMode::Combi;
    QString FTitle = tr("Search Results");
    bool FBusyShown = false;
    qint64 FLastCatID = 0;
};
