/*
 * Carries one directory search through its pages. A run is a sequence of steps: NextStep picks
 * one, Ask sends its query, and OnPage filters the returned rows, lets AfterPage update the paging
 * state and asks NextStep again. Kept rows go out by signal, and their positions in the duplicate
 * index are also their positions in the result list. One request id is awaited at a time. The
 * offset and the exhaustion flags outlive a run, so a later load goes on where the last one ended.
 */
#include "core/directory/StationSearch.h"

#include "core/directory/DirectoryService.h"
#include "core/log/VyrDebug.h"
#include "core/util/StationNames.h"
#include "core/util/VyrText.h"

namespace {
constexpr int kCombiPage = 75;  // a combined page, and the genre pages that follow it
constexpr int kBrowsePage = 25; // genre, country and language pages of the search screen
constexpr int kCountryFirst = 5;
} // namespace

TStationSearch::TStationSearch(TDirectoryService* service, TSearchRequest request, TBanList bans,
                               QObject* parent)
    : QObject(parent), FService(service), FRequest(std::move(request)), FBans(std::move(bans)) {
    // Outside the combined mode the name steps count as exhausted from the start. Genre searches
    // rely on this: their later pages use the combined run, which would otherwise begin with a
    // search by name.
    FNameSearchExhausted = FRequest.Mode != TSearchMode::Combi;
    if (!FService)
        return;
    connect(FService, &TDirectoryService::StationsFailed, this, &TStationSearch::OnFailed);
    connect(FService, &TDirectoryService::StationsFound, this,
            [this](quint64 id, bool, const TRowTable& page) { OnPage(id, page); });
}

TStationSearch::~TStationSearch() {
    Cancel();
}

void TStationSearch::Start() {
    switch (FRequest.Mode) {
    case TSearchMode::Combi:
        return Run(ERun::Combi);
    case TSearchMode::Tag:
        return Run(ERun::Tag);
    case TSearchMode::Country:
        return Run(ERun::Country);
    case TSearchMode::Language:
        return Run(ERun::Language);
    }
}

bool TStationSearch::HasMore() const {
    switch (FRequest.Mode) {
    case TSearchMode::Combi:
        return !FNameSearchExhausted || !FTagSearchExhausted;
    case TSearchMode::Tag:
        return !FTagSearchExhausted;
    case TSearchMode::Country:
        return !FCountrySearchExhausted;
    case TSearchMode::Language:
        return !FLanguageSearchExhausted;
    }
    return false;
}

bool TStationSearch::LoadMore() {
    if (FLoading || !HasMore())
        return false;
    switch (FRequest.Mode) {
    case TSearchMode::Combi:
    case TSearchMode::Tag: // further genre pages come 75 at a time from the combined run
        // A genre search whose first run took 25 rows goes on here at offset 25 with a limit of
        // 75, so the page after that starts at offset 100.
        Run(ERun::Combi);
        break;
    case TSearchMode::Country:
        Run(ERun::Country);
        break;
    case TSearchMode::Language:
        Run(ERun::Language);
        break;
    }
    return true;
}

// LoadFinished is not emitted for a cancelled load, so a caller must not wait for it. The
// exhaustion flags stay as they are, and a later LoadMore can ask for the dropped page again.
void TStationSearch::Cancel() {
    if (FPending != 0 && FService)
        FService->CancelSearch(FPending);
    FPending = 0;
    FLoading = false;
}

void TStationSearch::Run(ERun run) {
    FRun = run;
    FStep = EStep::None;
    FLoading = true;
    // Finish compares with this count to see whether the run listed anything new.
    FListedAtRunStart = Listed();
    FRunFailed = false;
    FTagStepDone = false;
    FStopRun = false;
    FCountryRows = 0;
    FLimit = run == ERun::Combi ? kCombiPage : kBrowsePage;
    // Without the country step a genre search marks that step as done, and NextStep goes straight
    // to the global genre query.
    if (run == ERun::Tag && !FRequest.CountryFirst && !FTagSearchExhaustedCountry) {
        FTagSearchExhaustedCountry = true;
        FOffset = 0;
    }
    const EStep next = NextStep();
    if (next == EStep::None)
        Finish();
    else
        Ask(next);
}

// Derives the next step from the exhaustion flags and from FStep, the step last asked in this run.
// With CountryFirst a combined run goes NameInCountry, NameGlobal, TagGlobal; once the names are
// exhausted, a later combined run is a single TagGlobal.
TStationSearch::EStep TStationSearch::NextStep() {
    if (FStopRun)
        return EStep::None;
    switch (FRun) {
    case ERun::Combi:
        if (!FNameSearchExhausted)
            return FStep == EStep::None && FRequest.CountryFirst ? EStep::NameInCountry
                                                                 : EStep::NameGlobal;
        return !FTagSearchExhausted && !FTagStepDone ? EStep::TagGlobal : EStep::None;
    case ERun::Tag:
        if (!FTagSearchExhaustedCountry)
            return EStep::TagInCountry;
        return !FTagSearchExhausted && FStep != EStep::TagGlobal ? EStep::TagGlobal : EStep::None;
    case ERun::Country:
        // FStep is None only before the first request of a run, which limits country and language
        // runs to one page each.
        return !FCountrySearchExhausted && FStep == EStep::None ? EStep::Country : EStep::None;
    case ERun::Language:
        return !FLanguageSearchExhausted && FStep == EStep::None ? EStep::Language : EStep::None;
    }
    return EStep::None;
}

void TStationSearch::Ask(EStep step) {
    FStep = step;
    TStationQuery q;
    q.Offset = FOffset;
    q.Limit = FLimit;
    switch (step) {
    case EStep::NameInCountry:
        LogValue(this, QStringLiteral("Search first 5 by Name in "), FRequest.Country);
        FOffset = 0;
        // The search text goes first for a name and second for a genre. The whole query is
        // replaced, so the offset and limit set above do not apply to it.
        q = {FRequest.SearchStr, {}, FRequest.Country, {}, false, 0, kCountryFirst};
        break;
    case EStep::NameGlobal:
        LogPair(this, QStringLiteral("Search next "),
                QString::number(kCombiPage - FCountryRows) + QStringLiteral(" by Name global"));
        FOffset = 0;
        // Country rows count against the page: after 5 of them this asks for 70, after 3 for 72,
        // and without a country step for 75.
        q = {FRequest.SearchStr, {}, {}, {}, false, 0, kCombiPage - FCountryRows};
        break;
    case EStep::TagInCountry:
        LogValue(this, QStringLiteral("Search by Tag in "), FRequest.Country);
        q = {{}, FRequest.SearchStr, FRequest.Country, {}, false, 0, kCountryFirst};
        break;
    case EStep::TagGlobal:
        LogPair(this, QStringLiteral("Search by Tag global, starting from "),
                QString::number(FOffset));
        q.Tag = FRequest.SearchStr;
        break;
    case EStep::Country:
        LogPair(this, QStringLiteral("Search by Country, starting from "),
                QString::number(FOffset));
        q.Country = FRequest.Country;
        break;
    case EStep::Language:
        LogPair(this, QStringLiteral("Search by Language, starting from "),
                QString::number(FOffset));
        q.Language = FRequest.SearchStr;
        break;
    case EStep::None:
        return;
    }
    FPendingFailed = false;
    // The id is known only when SearchStations returns, so OnPage would drop a page delivered from
    // inside that call.
    if (FService)
        FPending = FService->SearchStations(q);
    else
        Finish();
}

// Only notes the failure; the run moves on when the page with the same id arrives. OnPage reads
// the flag then, so the failure has to be signalled before the page.
void TStationSearch::OnFailed(quint64 id) {
    if (FLoading && id == FPending)
        FPendingFailed = true;
}

void TStationSearch::OnPage(quint64 id, const TRowTable& page) {
    if (!FLoading || FPending == 0 || id != FPending)
        return; // another search's page, or one this search no longer waits for
    // Cleared before TakePage emits, so a receiver that cancels does not cancel a request already
    // answered.
    FPending = 0;
    // One failed page marks the whole run as failed, even if later steps bring rows.
    FRunFailed = FRunFailed || FPendingFailed;
    const int rows = page.RowCount();
    TakePage(page, FLimit);
    if (!FLoading)
        return; // cancelled while the list took the page
    AfterPage(FStep, rows);
    const EStep next = NextStep();
    if (next == EStep::None)
        Finish();
    else
        Ask(next);
}

// Exhaustion follows the rows the directory returned, not the items the list kept.
void TStationSearch::AfterPage(EStep step, int rows) {
    switch (step) {
    case EStep::NameInCountry:
        FCountryRows = rows;
        break;
    case EStep::NameGlobal:
        FNameSearchExhausted = true;
        FOffset = 0;
        // Listed() counts what the filter kept. If 5 country rows and 70 global ones all stay, 75
        // are listed and the genre step waits for LoadMore; if the global page repeats those 5, 70
        // are listed and the genre page follows in this run.
        FStopRun = Listed() >= kCombiPage;
        break;
    case EStep::TagInCountry:
        FOffset = 0;
        FTagSearchExhaustedCountry = true;
        break;
    case EStep::TagGlobal:
        // A short page is the last one: with a limit of 25, 24 rows end the genre pages, while
        // exactly 25 leave them open.
        FTagSearchExhausted = rows < FLimit;
        FOffset += FLimit;
        FTagStepDone = true;
        break;
    case EStep::Country:
        FCountrySearchExhausted = rows < FLimit;
        FOffset += FLimit;
        break;
    case EStep::Language:
        FLanguageSearchExhausted = rows < FLimit;
        FOffset += FLimit;
        break;
    case EStep::None:
        break;
    }
}

void TStationSearch::Finish() {
    // Must come before LoadMore, which refuses while a load is running.
    FLoading = false;
    // A page that only repeated listed stations moves nothing into view, so no scroll would
    // ask for the next one: it is asked for at once.
    const int listed = Listed();
    // The conditions keep this from looping: a failed run is not followed up, and without a
    // service Ask would come straight back here. Once the search is exhausted, LoadMore returns
    // false and the chain ends.
    if (FService && !FRunFailed && listed > 0 && listed == FListedAtRunStart && LoadMore())
        return;
    Q_EMIT LoadFinished(FRunFailed);
}

namespace {

TResultEntry EntryOf(const TDirRow& row) {
    TResultEntry e;
    e.Title = VyrUtil::DoFixStationName(row.Text(QStringLiteral("NAME")));
    e.UUID = row.Text(QStringLiteral("STATIONUUID"));
    e.Country = VyrUtil::DoDoubleAmp(row.Text(QStringLiteral("COUNTRY")));
    e.Tags = VyrUtil::TitleCase(VyrUtil::DoDoubleAmp(row.Text(QStringLiteral("TAGS"))));
    e.URL = row.Text(QStringLiteral("URL"));
    e.Favicon = row.Text(QStringLiteral("FAVICON"));
    return e;
}

// The title has its doubled ampersands undone, while country and tags are read from the station
// again, before any doubling.
TResultRow RowOf(const TDirRow& station, const TResultEntry& entry) {
    TResultRow r;
    r.Station = station;
    r.Title = VyrUtil::UndoDoubleAmp(entry.Title);
    r.Country = station.Text(QStringLiteral("COUNTRY")).trimmed();
    r.Tags = VyrUtil::TitleCase(station.Text(QStringLiteral("TAGS")));
    return r;
}

} // namespace

int TStationSearch::TakePage(const TRowTable& page, int expected) {
    LogPair(this, QStringLiteral("FillResults"),
            QStringLiteral("with max. %1 more records").arg(expected));
    // An empty page emits no RowsListed; a page whose rows are all dropped still emits it, with no
    // rows.
    if (page.IsEmpty()) {
        Log(this, QStringLiteral("no more results"));
        return 0;
    }
    const int listed = Listed();
    QVector<TResultRow> rows;
    QList<int> hide;
    QStringList titles;
    for (int i = 0; i < page.RowCount(); ++i) {
        const TDirRow station = page.Row(i);
        const TResultEntry e = EntryOf(station);
        // The ban test comes first and sees the cleaned display title. A banned station never
        // enters the index, so it cannot hide a listed one.
        const auto decision =
            FBans.Bans(e.Title, e.UUID) ? TResultIndex::TDecision{false, -1} : FIndex.Check(e);
        if (!decision.Valid) {
            LogValue(this, QStringLiteral("ignoring duplicate "),
                     station.Text(QStringLiteral("NAME")));
            continue;
        }
        if (decision.Hide >= 0)
            hide.append(decision.Hide);
        // Adding at once lets Check compare later rows of the same page with this one. With 10
        // stations listed, the first kept row gets position 10 and a later row may already hide
        // it, so the receiver has to append the rows before it applies hide.
        FIndex.Add(e);
        rows.append(RowOf(station, e));
        titles << rows.last().Title;
    }
    LogValue(this, QStringLiteral("Listed: "), titles.join(QStringLiteral(" | ")));
    LogPair(this, QString::number(rows.size()),
            QStringLiteral(" added, list now = %1 of %2 listed before").arg(Listed()).arg(listed));
    const int added = int(rows.size());
    Q_EMIT RowsListed(rows, hide);
    return added;
}
