#pragma once

#include "core/directory/RowTable.h"

#include <QObject>
#include <QString>
#include <functional>

class TDirectoryService;

enum class TSearchMode { Combi, Tag, Country, Language };

// What a search screen asks for: the combined name-and-genre search of the radio screen, or a
// genre, country or language of the search screen.
struct TSearchRequest {
    TSearchMode Mode = TSearchMode::Combi;
    QString SearchStr; // name and genre text, country, or language
    QString Country;   // the country of the country-first steps, or the country searched
    bool CountryFirst = true;
};

// Runs the paged searches of the result list through the directory service: each step asks
// for one page, hands it to the list when it arrives and decides the next step from the
// number of rows the page held. Pages of a replaced or cancelled search never reach the list.
class TSearchLoader : public QObject {
    Q_OBJECT
public:
    // Fill appends a page to the list (an empty page when the directory had nothing or failed)
    // and returns the number of items added; ListCount is the number of items listed.
    struct THooks {
        std::function<int(const TRowTable& page, int expected)> Fill;
        std::function<int()> ListCount;
    };

    TSearchLoader(TDirectoryService& service, THooks hooks, QObject* parent = nullptr);

    // Starts a new search with its first pages; the service's search tables start empty.
    void Start(const TSearchRequest& request);
    // The next page of the current search (endless scrolling); false when a load runs or the
    // search is exhausted.
    bool LoadMore();
    // Drops the load in flight: its page never reaches the list.
    void Cancel();

    bool Loading() const { return FLoading; }
    bool HasMore() const;
    TSearchMode Mode() const { return FRequest.Mode; }
    int Offset() const { return FOffset; }

Q_SIGNALS:
    // A loader run ended; failed: a page of it got no usable answer from the directory.
    void LoadFinished(bool failed);

private:
    enum class EStep {
        None,
        NameInCountry,
        NameGlobal,
        TagInCountry,
        TagGlobal,
        Country,
        Language
    };
    enum class ERun { Combi, Tag, Country, Language };

    void Run(ERun run);
    EStep NextStep();
    void Ask(EStep step);
    void OnFailed(quint64 generation);
    void OnPage(quint64 generation, const TRowTable& page);
    void AfterPage(EStep step, int rows);
    void Finish();

    TDirectoryService& FService;
    THooks FHooks;
    TSearchRequest FRequest;
    ERun FRun = ERun::Combi;
    EStep FStep = EStep::None;
    quint64 FPending = 0;
    quint64 FSearchId = 0; // grows with every start and cancel
    bool FLoading = false;
    bool FPendingFailed = false;
    bool FRunFailed = false;
    bool FTagStepDone = false; // one genre page per combined run
    bool FStopRun = false;     // the name steps filled a page: the genre step waits
    int FOffset = 0;
    int FLimit = 40;
    int FCountryRows = 0;
    bool FNameSearchExhausted = false;
    bool FTagSearchExhausted = false;
    bool FTagSearchExhaustedCountry = false;
    bool FCountrySearchExhausted = false;
    bool FLanguageSearchExhausted = false;
};
