#pragma once

#include "core/store/StoreRows.h"
#include "core/util/ServiceSlot.h"
#include "ui/FrameContracts.h"

#include <QList>
#include <QTimer>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class TDirectoryService;
class TDMUser;
class TFrameSearchResults;
class TRowTable;
struct TSearchRequest;

// Where the search screen lies and how its result list shows: the window arranges both.
class ISearchScreenHost {
public:
    virtual ~ISearchScreenHost() = default;
    // The result list, created on first use.
    virtual TFrameSearchResults* Results() = 0;
    // Shows the result list over the given area of the search screen (its own coordinates).
    virtual void ShowResults(const QRect& area) = 0;
    virtual void HideResults() = 0;
    // Where the screen lies in its parent: over the radio screen's top bar and station area.
    virtual QRect Area() const = 0;
};

// The directory's browse screen: a button per popular genre, country and language, and a
// search box on each tab; a press or a typed text lists the stations in the result list,
// placed over the tab's buttons.
class TFrameSearch : public TSearchFrame {
    Q_OBJECT
public:
    static constexpr int cInputDelayMs = 2300;
    static constexpr const char* NoTagsText = QT_TRANSLATE_NOOP(
        "TFrameSearch", "The station directory did not answer. Open \"Genres\" again to retry.");

    // The buttons come from the directory client and the lists the user database keeps, both
    // once the start opened them.
    TFrameSearch(const TServiceSlot<TDirectoryService>& directory,
                 const TServiceSlot<TDMUser>& userDb, ISearchScreenHost& host,
                 QWidget* parent = nullptr);

    void Init() override;
    QRect ResultsArea() const override;

    void DoSearchByTag();
    void DoSearchByCountry(const QString& aName);
    void DoSearchByLanguage(const QString& aName);
    void CreateTagButtons();
    void CreateCountryButtons();
    void CreateLanguageButtons();

private:
    QTabWidget* TabControl = nullptr;
    QLineEdit* SearchEditTag = nullptr;
    QLineEdit* SearchEditCountry = nullptr;
    QLineEdit* SearchEditLanguage = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QScrollArea* ScrollBoxCountries = nullptr;
    QScrollArea* ScrollBoxLanguages = nullptr;
    QCheckBox* SwitchCountry = nullptr;
    QCheckBox* SwitchLang = nullptr;
    QTimer TimerInput;

    struct TButtonSpec {
        QString Text;
        QString Hint;
    };
    QWidget* BuildTab(const QString& prompt, const QString& heading, QLineEdit*& edit,
                      QScrollArea*& box, QCheckBox** order);
    void ConnectService();
    void OnTags(const TRowTable& tags);
    void ShowTagsProblem();
    void FillButtons(QScrollArea* box, const QString& prefix, const QList<TButtonSpec>& specs,
                     const std::function<void(const TButtonSpec&)>& onClick);
    void LoadListButtons(bool countries);
    void ShowListButtons(bool countries, quint64 generation, const QList<TButtonSpec>& specs);
    void TabChanged(int index);
    void TimerInputTimer();
    void SearchEditEdited(QLineEdit* edit);
    void StartResults(const TSearchRequest& request, QLineEdit* edit);
    QLineEdit* CurrentEdit() const;
    QScrollArea* CurrentBox() const;

    const TServiceSlot<TDirectoryService>& FDirectory;
    const TServiceSlot<TDMUser>& FUserDb;
    ISearchScreenHost& FHost;
    TDirectoryService* FConnected = nullptr;
    quint64 FTagsRequest = 0;
    quint64 FListGeneration = 0;
    bool FInitializedTags = false;
};
