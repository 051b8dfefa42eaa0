/*
 * Runs a paged station search as a chain of single requests. Start or LoadMore picks a run,
 * NextStep chooses its step, Ask sends the query, and the service's StationsFound signal brings
 * the answer to OnPage. That hands the rows to the list, lets AfterPage update the offset and
 * exhaustion flags, and consults NextStep again until it returns None and Finish reports the end.
 * One request is open at a time, recognised by the generation number in FPending. The offset and
 * exhaustion flags outlive a run, so LoadMore continues where the previous run stopped.
 */
#include "core/directory/SearchLoader.h"

#include "core/directory/DirectoryService.h"
#include "core/log/VyrDebug.h"

namespace {
constexpr int kCombiPage = 75;  // a combined page, and the genre pages that follow it
constexpr int kBrowsePage = 25; // genre, country and language pages of the search screen
constexpr int kCountryFirst = 5;
} // namespace

TSearchLoader::TSearchLoader(TDirectoryService& service, THooks hooks, QObject* parent)
    : QObject(parent), FService(service), FHooks(std::move(hooks)) {
    connect(&FService, &TDirectoryService::StationsFailed, this, &TSearchLoader::OnFailed);
    connect(&FService, &TDirectoryService::StationsFound, this,
            [this](quint64 generation, bool, const TRowTable& page) { OnPage(generation, page); });
}

void TSearchLoader::Start(const TSearchRequest& request) {
    Cancel();
    FService.CloseSearch();
    FRequest = request;
    FOffset = 0;
    // Only the combined mode has name steps. Marking them exhausted in the other modes lets
    // LoadMore use the combined run for further genre pages without searching by name.
    FNameSearchExhausted = request.Mode != TSearchMode::Combi;
    FTagSearchExhausted = false;
    FTagSearchExhaustedCountry = false;
    FCountrySearchExhausted = false;
    FLanguageSearchExhausted = false;
    switch (request.Mode) {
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

bool TSearchLoader::HasMore() const {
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

bool TSearchLoader::LoadMore() {
    if (FLoading || !HasMore())
        return false;
    switch (FRequest.Mode) {
    case TSearchMode::Combi:
    case TSearchMode::Tag: // further genre pages come 75 at a time from the combined run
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

void TSearchLoader::Cancel() {
    // The new id tells OnPage that its Fill hook ended the search; with FLoading off, OnPage and
    // OnFailed ignore whatever still arrives.
    ++FSearchId;
    FPending = 0;
    FLoading = false;
}

void TSearchLoader::Run(ERun run) {
    FRun = run;
    FStep = EStep::None;
    FLoading = true;
    FRunFailed = false;
    FTagStepDone = false;
    FStopRun = false;
    FCountryRows = 0;
    FLimit = run == ERun::Combi ? kCombiPage : kBrowsePage;
    // Without country-first the short country step counts as done, so NextStep goes straight to
    // the global genre page at offset 0.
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

TSearchLoader::EStep TSearchLoader::NextStep() {
    if (FStopRun)
        return EStep::None;
    switch (FRun) {
    case ERun::Combi:
        // FStep is None only at the start of a run, so the country page comes first and the global
        // name page follows it.
        if (!FNameSearchExhausted)
            return FStep == EStep::None && FRequest.CountryFirst ? EStep::NameInCountry
                                                                 : EStep::NameGlobal;
        return !FTagSearchExhausted && !FTagStepDone ? EStep::TagGlobal : EStep::None;
    case ERun::Tag:
        if (!FTagSearchExhaustedCountry)
            return EStep::TagInCountry;
        // Checking FStep ends the run after one global page; the rest is left to LoadMore.
        return !FTagSearchExhausted && FStep != EStep::TagGlobal ? EStep::TagGlobal : EStep::None;
    case ERun::Country:
        return !FCountrySearchExhausted && FStep == EStep::None ? EStep::Country : EStep::None;
    case ERun::Language:
        return !FLanguageSearchExhausted && FStep == EStep::None ? EStep::Language : EStep::None;
    }
    return EStep::None;
}

void TSearchLoader::Ask(EStep step) {
    FStep = step;
    TStationQuery q;
    // The global genre, country and language steps keep this offset and limit. The name steps and
    // the genre step within a country replace the whole query.
    q.Offset = FOffset;
    q.Limit = FLimit;
    switch (step) {
    case EStep::NameInCountry:
        LogValue(this, QStringLiteral("Search first 5 by Name in "), FRequest.Country);
        FOffset = 0;
        q = {FRequest.SearchStr, {}, FRequest.Country, {}, false, 0, kCountryFirst};
        break;
    case EStep::NameGlobal:
        LogPair(this, QStringLiteral("Search next "),
                QString::number(kCombiPage - FCountryRows) + QStringLiteral(" by Name global"));
        FOffset = 0;
        // The country rows shrink the global page so that both ask for 75 together: 5 rows leave
        // 70, 3 leave 72, none leaves 75.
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
    // The page must arrive after this assignment, because OnPage recognises it by FPending.
    FPending = FService.SearchStations(q);
}

// A failure is only noted here. The run moves on when StationsFound delivers the page, so that
// signal has to follow a failure too.
void TSearchLoader::OnFailed(quint64 generation) {
    if (FLoading && generation == FPending)
        FPendingFailed = true;
}

void TSearchLoader::OnPage(quint64 generation, const TRowTable& page) {
    if (FLoading && FPending != 0 && generation > FPending) {
        // Another screen searched meanwhile: the service dropped this loader's page.
        FPending = 0;
        // The offset and exhaustion flags are untouched, so a later LoadMore asks for the same
        // page again.
        Finish();
        return;
    }
    if (!FLoading || generation != FPending)
        return; // a page of a replaced or cancelled search
    FPending = 0;
    FRunFailed = FRunFailed || FPendingFailed;
    const int rows = page.RowCount();
    // Fill may call Start or Cancel. Without this check the old row count would change the flags
    // of the new search.
    const quint64 searchId = FSearchId;
    if (FHooks.Fill)
        FHooks.Fill(page, FLimit);
    if (searchId != FSearchId)
        return; // the list left or replaced this search while it took the page
    AfterPage(FStep, rows);
    const EStep next = NextStep();
    if (next == EStep::None)
        Finish();
    else
        Ask(next);
}

// Exhaustion follows the rows the directory returned, not the items the list kept.
void TSearchLoader::AfterPage(EStep step, int rows) {
    switch (step) {
    case EStep::NameInCountry:
        FCountryRows = rows;
        break;
    case EStep::NameGlobal:
        FNameSearchExhausted = true;
        FOffset = 0;
        // With 75 items listed the genre step is put off, not dropped: FTagSearchExhausted stays
        // false, so HasMore still holds and LoadMore fetches it.
        FStopRun = FHooks.ListCount && FHooks.ListCount() >= kCombiPage;
        break;
    case EStep::TagInCountry:
        FOffset = 0;
        FTagSearchExhaustedCountry = true;
        break;
    case EStep::TagGlobal:
        // A short page is the last one: 60 rows of 75 end the search, while exactly 75 cost one
        // more request. The offset grows by the limit asked for, so a genre search reads 25 rows
        // at 0, then 75 at 25, then 75 at 100.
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

void TSearchLoader::Finish() {
    // Cleared before the signal, so a slot may call LoadMore directly.
    FLoading = false;
    Q_EMIT LoadFinished(FRunFailed);
}
