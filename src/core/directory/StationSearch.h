#pragma once

#include "core/directory/RowTable.h"
#include "core/directory/SearchResultRules.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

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

// One listed station: the directory's row as it came (packed, for playing it and for adding it
// to a category) and the three texts a row paints, in plain form.
struct TResultRow {
    TDirRow Station;
    QString Title;       // the cleaned station name
    QString Country;     // trimmed
    QString Tags;        // title case
    bool Hidden = false; // replaced by a better-described row of the same station

    QString UUID() const { return Station.Text(QStringLiteral("STATIONUUID")); }
    QString URLStream() const { return Station.Text(QStringLiteral("URL")); }
    QString Homepage() const { return Station.Text(QStringLiteral("HOMEPAGE")); }
    QString Favicon() const { return Station.Text(QStringLiteral("FAVICON")).trimmed(); }
};

// One search of the result list, from its first page to its last: it asks the directory
// service for one page at a time, keeps of each page the stations that are neither banned
// nor duplicates and hands them on, and decides the next page from the rows the page held.
// It owns all its paging state; a new search is a new object, and destroying one drops its page
// in flight.
class TStationSearch : public QObject {
    Q_OBJECT
public:
    // service may be null: nothing is asked and pages come only through TakePage.
    TStationSearch(TDirectoryService* service, TSearchRequest request, TBanList bans,
                   QObject* parent = nullptr);
    ~TStationSearch() override;

    // The first pages of the search.
    void Start();
    // The next page (endless scrolling); false when a load runs or the search is exhausted.
    bool LoadMore();
    // Drops the page in flight: it never reaches the list.
    void Cancel();

    bool Loading() const { return FLoading; }
    bool HasMore() const;
    const TSearchRequest& Request() const { return FRequest; }
    // Stations listed so far, the hidden ones included.
    int Listed() const { return FIndex.Size(); }

    // Lists the page's stations that are neither banned nor duplicates (RowsListed); the
    // number listed. expected is the page size asked for, for the log.
    int TakePage(const TRowTable& page, int expected);

Q_SIGNALS:
    // New rows for the end of the list, and the listed rows (by position) they replace.
    void RowsListed(const QVector<TResultRow>& rows, const QList<int>& hide);
    // A load ended; failed: a page of it got no usable answer from the directory.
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
    void OnFailed(quint64 id);
    void OnPage(quint64 id, const TRowTable& page);
    void AfterPage(EStep step, int rows);
    void Finish();

    QPointer<TDirectoryService> FService;
    TSearchRequest FRequest;
    TBanList FBans;
    TResultIndex FIndex;
    ERun FRun = ERun::Combi;
    EStep FStep = EStep::None;
    quint64 FPending = 0;
    bool FLoading = false;
    bool FPendingFailed = false;
    bool FRunFailed = false;
    bool FTagStepDone = false; // one genre page per combined run
    bool FStopRun = false;     // the name steps filled a page: the genre step waits
    int FListedAtRunStart = 0;
    int FOffset = 0;
    int FLimit = 40;
    int FCountryRows = 0;
    bool FNameSearchExhausted = false;
    bool FTagSearchExhausted = false;
    bool FTagSearchExhaustedCountry = false;
    bool FCountrySearchExhausted = false;
    bool FLanguageSearchExhausted = false;
};
