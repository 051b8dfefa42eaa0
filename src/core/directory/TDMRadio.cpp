/*
 * Talks to the station directory over HTTPS: it chooses a server, searches stations, fetches
 * genre, country and language lists, and reports clicks. Init comes first, because it sets the
 * address that requests are built on. Requests go through Execute, whose callback turns the answer
 * into rows and then calls done. Station, genre and statistics rows stay in memory tables guarded
 * by FTableLock, while countries and languages go to the local store; FClientLock guards the
 * server address and time limits. FTableLock is released before done runs, since done may read the
 * tables.
 */
#include "core/directory/TDMRadio.h"

#include "core/log/VyrDebug.h"
#include "core/store/StoreLibrary.h"
#include "core/store/StoreLists.h"
#include "core/store/TDMUser.h"
#include "core/util/HttpClient.h"
#include "core/util/VyrSystem.h"
#include "core/util/VyrText.h"

#include <QRandomGenerator>
#include <QSet>
#include <malloc.h>

namespace {

using Params = QList<QPair<QString, QString>>;

// Probes get shorter limits than normal requests, because up to five of them can run out one after
// the other before a choice ends.
constexpr VyrUtil::THttpTimeouts kProbeTimeouts{3000, 3000};
constexpr VyrUtil::THttpTimeouts kRunTimeouts{5000, 6000};
constexpr VyrUtil::THttpTimeouts kClickTimeouts{5000, 5000};
constexpr int kMaxProbes = 5;
constexpr int kMaxDraws = 50; // bounds redraws of the same server

QString StatusOf(const VyrUtil::THttpResult& r) {
    return QString::number(r.statusCode);
}

// The members each answer is read for; the rest of an answer is read past and costs nothing.
const QStringList kStationColumns = {
    QStringLiteral("STATIONUUID"),  QStringLiteral("NAME"),     QStringLiteral("URL"),
    QStringLiteral("URL_RESOLVED"), QStringLiteral("HOMEPAGE"), QStringLiteral("FAVICON"),
    QStringLiteral("TAGS"),         QStringLiteral("COUNTRY"),  QStringLiteral("COUNTRYCODE"),
    QStringLiteral("STATE"),        QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGECODES"),
    QStringLiteral("GEO_LAT"),      QStringLiteral("GEO_LONG")};
const QStringList kStatsColumns = {QStringLiteral("status"), QStringLiteral("stations"),
                                   QStringLiteral("countries"), QStringLiteral("languages"),
                                   QStringLiteral("tags")};
const QStringList kTagColumns = {QStringLiteral("name"), QStringLiteral("stationcount")};
const QStringList kCountryColumns = {QStringLiteral("name"), QStringLiteral("iso_3166_1"),
                                     QStringLiteral("stationcount")};
const QStringList kLanguageColumns = {QStringLiteral("name"), QStringLiteral("iso_639"),
                                      QStringLiteral("stationcount")};

// 1048576 bytes. Smaller answers skip the trim, which has to go through the heap and would be a
// cost on each request.
constexpr qsizetype kLargeAnswer = 1 << 20;

// Rows of an answer; the answer's bytes are let go at once, and after a large one the freed
// memory goes back to the system rather than staying with the process for good.
std::optional<TRowTable> RowsOf(QByteArray& body, const QStringList& columns, QString* error) {
    std::optional<TRowTable> rows = TRowTable::FromJson(body, error, &columns);
    // Taken before the body is emptied; afterwards it would be 0 and the trim would never run.
    const qsizetype size = body.size();
    // This empties the caller's buffer too, so an answer has to be logged before it is passed in.
    body = QByteArray();
#ifdef __GLIBC__
    if (size >= kLargeAnswer)
        malloc_trim(0);
#endif
    return rows;
}

} // namespace

// Sends no request; the server is chosen in Init. user may be null, and the country and language
// lists are then fetched without being stored.
TDMRadio::TDMRadio(TDirectorySettings settings, TDMUser* user, QObject* parent)
    : QObject(parent), FSettings(std::move(settings)), FUser(user),
      FRadioServerList(FSettings.RadioServerList) {
    Log(this, QStringLiteral("Create"));
}

// These entries lack the /json/ path; NormaliseRadioServer adds it when one is drawn.
const QStringList& TDMRadio::BuiltInRadioServers() {
    static const QStringList servers = {
        QStringLiteral("https://de1.api.radio-browser.info"),
        QStringLiteral("https://de2.api.radio-browser.info"),
        QStringLiteral("https://fi1.api.radio-browser.info"),
    };
    return servers;
}

QString TDMRadio::BuiltInDefaultRadioServer() {
    return QStringLiteral("https://de1.api.radio-browser.info/json/");
}

// Brings an entry to one form, so that ProbeNext and DistinctServerCount can compare servers as
// plain text. A bare host gains the https scheme and the /json/ path. An entry that already holds
// /json keeps its ending, and RequestUrl adds the final slash if it is missing.
QString TDMRadio::NormaliseRadioServer(const QString& entry) {
    QString server = entry.trimmed();
    // The directory is only spoken over HTTPS: a plain-HTTP entry keeps its host, not its scheme.
    if (server.left(7).toLower() == QLatin1String("http://"))
        server = server.mid(7);
    if (server.left(6).toLower() != QLatin1String("https:"))
        server = QStringLiteral("https://") + server;
    if (!server.contains(QLatin1String("/json")))
        server +=
            server.endsWith(QLatin1Char('/')) ? QStringLiteral("json/") : QStringLiteral("/json/");
    return server;
}

// done gets false when no server answered or there is no Internet connection; later requests then
// go to the default server.
void TDMRadio::Init(TAnswer<bool> done) {
    FDefaultRadioServer = FSettings.DefaultRadioServer.isEmpty()
                              ? BuiltInDefaultRadioServer()
                              : NormaliseRadioServer(FSettings.DefaultRadioServer);
    SetClient(FDefaultRadioServer, FTimeouts);
    SetRadioServer([this, done = std::move(done)](bool found) {
        if (!found)
            Log(this, QStringLiteral("$SetServer failed"));
        LogValue(this, QStringLiteral("Radio API Server set to "), BaseURL());
        done(found);
    });
}

// Applies to requests sent from now on; those under way keep the token they were sent with. A
// cancelled token also ends a server choice before its next draw.
void TDMRadio::SetCancel(std::shared_ptr<const VyrUtil::THttpCancel> cancel) {
    FCancel = std::move(cancel);
}

bool TDMRadio::Cancelled() const {
    return FCancel && FCancel->Cancelled();
}

// A check supplied in the settings takes the place of the system one.
bool TDMRadio::HasInternet() const {
    return FSettings.InternetPresent ? FSettings.InternetPresent() : VyrUtil::InternetPresent();
}

// Tells ProbeNext whether another draw can bring a different server. Entries that normalise alike
// count once, and an empty list counts as 1, because GetRadioServerRandom then uses the default
// server.
int TDMRadio::DistinctServerCount() const {
    const QStringList list = FRadioServerList.value_or(BuiltInRadioServers());
    QSet<QString> distinct;
    for (const QString& entry : list)
        distinct.insert(NormaliseRadioServer(entry));
    return distinct.isEmpty() ? 1 : static_cast<int>(distinct.size());
}

// One server choice: random draws, up to kMaxProbes probes one after the other.
struct TDMRadio::TServerChoice {
    TAnswer<bool> done;
    // The server probed last, empty at first so that the first draw is no repeat. Older ones are
    // not remembered and can be probed again.
    QString previous;
    int probes = 0;
    int draws = 0;
};

void TDMRadio::SetRadioServer(TAnswer<bool> done) {
    if (!HasInternet()) {
        SetClient(FDefaultRadioServer, kRunTimeouts);
        return done(false);
    }
    // Shared with the callbacks, because the choice outlives this call while a probe is under way.
    auto choice = std::make_shared<TServerChoice>();
    choice->done = std::move(done);
    ProbeNext(choice);
}

// Draws until a server other than the last one comes up, probes it and returns; if the probe
// fails, its callback calls this method again. The loop itself therefore repeats only for redraws,
// and the counters in choice bound the whole chain. With servers A and B, the draws A, A, B, A
// make three probes.
void TDMRadio::ProbeNext(const std::shared_ptr<TServerChoice>& choice) {
    while (choice->probes < kMaxProbes && choice->draws < kMaxDraws && !Cancelled()) {
        ++choice->draws;
        const QString server = GetRadioServerRandom();
        if (server == choice->previous) {
            if (DistinctServerCount() < 2)
                break; // the list offers no other server
            continue;  // drawn again; does not count as a probe
        }
        choice->previous = server;
        ++choice->probes;
        // The probe uses the ordinary client settings, so any other request made meanwhile also
        // goes to this candidate, with the short limits unless it passes its own.
        SetClient(server, kProbeTimeouts);
        GetRadioServerStats([this, choice](bool ok) {
            if (!ok)
                return ProbeNext(choice);
            LogValue(this, QStringLiteral("SetServer = "), BaseURL());
            EndServerChoice(choice, true);
        });
        return;
    }
    EndServerChoice(choice, false);
}

// On success BaseURL already holds the server that answered, and only the limits grow, from 3000
// and 3000 to 5000 and 6000. After failure or cancellation the default server replaces the last
// candidate.
void TDMRadio::EndServerChoice(const std::shared_ptr<TServerChoice>& choice, bool found) {
    SetClient(found ? BaseURL() : FDefaultRadioServer, kRunTimeouts);
    choice->done(found);
}

QString TDMRadio::GetRadioServerRandom() {
    QString result = FDefaultRadioServer;
    // An unset list and an empty one differ: unset takes the built-in servers, empty the default
    // server alone. The filled list is kept, and RadioServerList returns it from then on.
    if (!FRadioServerList)
        FRadioServerList = BuiltInRadioServers();
    if (FRadioServerList->isEmpty())
        FRadioServerList->append(FDefaultRadioServer);
    const int count = static_cast<int>(FRadioServerList->size());
    const int index = FSettings.RandomIndex
                          ? FSettings.RandomIndex(count)
                          : static_cast<int>(QRandomGenerator::global()->bounded(count));
    // The built-in generator stays between 0 and count - 1, so this catches an index supplied
    // through the settings.
    if (index < 0 || index >= count) {
        Log(this, QStringLiteral("GetRandomServer failed : index out of range"));
        return FDefaultRadioServer;
    }
    result = NormaliseRadioServer(FRadioServerList->at(index));
    LogValue(this, QStringLiteral("GetRandomServer - "), result);
    return result;
}

void TDMRadio::GetRadioServerStats(TAnswer<bool> done) {
    if (!HasInternet()) {
        Log(this, QStringLiteral("GetServerStats failed, no Internet"));
        return done(false);
    }
    Execute(QStringLiteral("stats"), {},
            [this, done = std::move(done)](VyrUtil::THttpResult reply) {
                // StatsSayOk holds FTableLock until it returns. Calling done afterwards lets it
                // use MemTblStats without blocking on a lock held by its own thread.
                const bool ok = StatsSayOk(reply);
                done(ok);
            });
}

// A server passes when one row of its answer has the status OK. The HTTP status code is logged but
// does not decide.
bool TDMRadio::StatsSayOk(VyrUtil::THttpResult& reply) {
    // Logged here because RowsOf empties the body; the log takes at most 2000 bytes of it.
    LogValue(this, QStringLiteral("ReqStats.Execute - Client.BaseURL = "),
             BaseURL() + QStringLiteral(" StatusCode = ") + StatusOf(reply) + QLatin1Char(' ') +
                 QString::fromUtf8(reply.body.left(2000)));
    if (!reply.transportOk) {
        LogValue(this, QStringLiteral("!ReqStats.Execute - "), reply.errorText);
        return false;
    }
    auto table = RowsOf(reply.body, kStatsColumns, nullptr);
    QMutexLocker lock(&FTableLock);
    // An unreadable answer becomes an empty table, so the loop finds no OK and the server is
    // rejected.
    FMemTblStats = table.value_or(TRowTable());
    for (int i = 0; i < FMemTblStats.RowCount(); ++i)
        if (FMemTblStats.Text(i, QStringLiteral("status")) == QLatin1String("OK"))
            return true;
    return false;
}

// An exact search keeps the case of the name, while genre and language are always sent in lower
// case.
Params TDMRadio::SearchParams(const QString& aName, const QString& aTag, const QString& aCountry,
                              const QString& aLanguage, bool aExact, int aOffset,
                              int aLimit) const {
    Params p;
    // The service takes nameExact and tagExact as true/false switches next to name and tag.
    if (!aName.isEmpty()) {
        p.append({QStringLiteral("name"), aExact ? aName : aName.toLower()});
        if (aExact)
            p.append({QStringLiteral("nameExact"), QStringLiteral("true")});
    }
    if (!aTag.isEmpty()) {
        p.append({QStringLiteral("tag"), aTag.toLower()});
        if (aExact)
            p.append({QStringLiteral("tagExact"), QStringLiteral("true")});
    }
    // Two characters are taken as a country code and sent unchanged: DE goes out as countrycode,
    // Germany as country. An empty country takes the second branch too, so each query carries one
    // of the two parameters.
    if (aCountry.size() == 2)
        p.append({QStringLiteral("countrycode"), aCountry});
    else
        p.append({QStringLiteral("country"), VyrUtil::TitleCase(aCountry)});
    if (!aLanguage.isEmpty())
        p.append({QStringLiteral("language"), aLanguage.toLower()});
    p.append({QStringLiteral("limit"), QString::number(aLimit)});
    if (aOffset > 0)
        p.append({QStringLiteral("offset"), QString::number(aOffset)});
    p.append({QStringLiteral("hidebroken"), QStringLiteral("true")});
    p.append({QStringLiteral("lastcheckok"), QStringLiteral("1")});
    p.append({QStringLiteral("ssl_error"), QStringLiteral("0")});
    // Together with the click count order below, this puts the most clicked stations first, so
    // even a page of 5 holds the popular ones.
    p.append({QStringLiteral("reverse"), QStringLiteral("true")});
    p.append({QStringLiteral("order"), QStringLiteral("clickcount")});
    return p;
}

void TDMRadio::SearchStations(const QString& aName, const QString& aTag, const QString& aCountry,
                              const QString& aLanguage, bool aExact, int aOffset, int aLimit,
                              TAnswer<bool> done) {
    LogValue(this, QStringLiteral("SearchStation Name = "),
             aName + QStringLiteral(" Tag = ") + aTag + QStringLiteral(" Country = ") + aCountry +
                 QStringLiteral(" Lang = ") + aLanguage + QStringLiteral(" Offset = ") +
                 QString::number(aOffset) + QStringLiteral(" Limit = ") + QString::number(aLimit));
    const Params params = SearchParams(aName, aTag, aCountry, aLanguage, aExact, aOffset, aLimit);
    for (const auto& [name, value] : params)
        LogValue(this, name + QStringLiteral(" = "), value);
    Execute(QStringLiteral("stations/search"), params,
            [this, done = std::move(done)](VyrUtil::THttpResult reply) {
                // The table lock is free again before done runs, so done can fetch the new page.
                const bool found = TakeSearchAnswer(reply);
                done(found);
            });
}

// Tells three outcomes apart: rows, a valid answer without rows, and a failure. The last two both
// return false, and FLastSearchFailed is true only for the failure.
bool TDMRadio::TakeSearchAnswer(VyrUtil::THttpResult& reply) {
    QString error = reply.errorText;
    std::optional<TRowTable> page;
    if (reply.transportOk && reply.statusCode == 200)
        page = RowsOf(reply.body, kStationColumns, &error);
    else if (reply.transportOk)
        error = QStringLiteral("HTTP status ") + StatusOf(reply);

    FLastSearchFailed = !page.has_value();
    QMutexLocker lock(&FTableLock);
    FMemTblStations = page.value_or(TRowTable());
    const bool gotRows = !FMemTblStations.IsEmpty();
    // Without rows, FMemTblResults keeps the previous page. With rows it is replaced by the new
    // page, while FMemTblView collects page after page until CloseSearch or CloseMemTblView.
    if (gotRows) {
        FMemTblResults = FMemTblStations;
        FMemTblView.AppendRows(FMemTblResults);
    }
    LogPair(this, QStringLiteral("ReqStations.Execute"),
            QString::number(FMemTblResults.RowCount()) + QStringLiteral(" records StatusCode = ") +
                StatusOf(reply));
    if (!page)
        LogValue(this, QStringLiteral("$ReqStations.Execute - "), error);
    FMemTblStations.Close();
    // Whether this search found rows; a page the caller left in MemTblResults does not count.
    return gotRows;
}

void TDMRadio::GetPopularTags(TAnswer<bool> done) {
    const Params params = {{QStringLiteral("order"), QStringLiteral("stationcount")},
                           {QStringLiteral("reverse"), QStringLiteral("true")},
                           {QStringLiteral("limit"), QStringLiteral("300")}};
    Execute(
        QStringLiteral("tags"), params, [this, done = std::move(done)](VyrUtil::THttpResult reply) {
            QString error = reply.errorText;
            // Unlike the country and language lists, this does not look at the status code. Once
            // the transfer worked, done gets true even if no genre could be read and the table is
            // empty.
            auto table = reply.transportOk ? RowsOf(reply.body, kTagColumns, &error) : std::nullopt;
            QMutexLocker lock(&FTableLock);
            FMemTblTags = table.value_or(TRowTable());
            LogPair(this, QStringLiteral("GetPopularTags"),
                    QString::number(FMemTblTags.RowCount()) + QStringLiteral(" records"));
            // Released by hand, because done is called in the same scope and may read MemTblTags.
            lock.unlock();
            if (!reply.transportOk)
                LogValue(this, QStringLiteral("$GetPopularTags - "), error);
            done(reply.transportOk);
        });
}

// What differs between the country and the language list. The pointers have to refer to string
// literals: the callback keeps a copy of this struct and reads them after RefreshList has
// returned.
struct TDMRadio::TListSpec {
    const char* title;      // "GetCountries"
    const char* resource;   // "countries"
    const char* codeColumn; // "iso_3166_1"
    const char* failed;     // "!Updating QryCountries failed"
    bool countries;
};

void TDMRadio::GetCountries(TAnswer<bool> done) {
    RefreshList({"GetCountries", "countries", "iso_3166_1", "!Updating QryCountries failed", true},
                std::move(done));
}

void TDMRadio::GetLanguages(TAnswer<bool> done) {
    RefreshList({"GetLanguages", "languages", "iso_639", "!Updating QryLanguages failed", false},
                std::move(done));
}

// Replaces a stored list only after status 200 and at least one row, so an empty or broken answer
// cannot wipe it.
void TDMRadio::RefreshList(const TListSpec& spec, TAnswer<bool> done) {
    const Params params = {{QStringLiteral("order"), QStringLiteral("stationcount")},
                           {QStringLiteral("reverse"), QStringLiteral("true")}};
    Execute(QLatin1String(spec.resource), params,
            [this, spec, done = std::move(done)](VyrUtil::THttpResult reply) {
                QString error = reply.errorText;
                std::optional<TRowTable> table;
                if (reply.transportOk && reply.statusCode == 200)
                    table = RowsOf(reply.body, spec.countries ? kCountryColumns : kLanguageColumns,
                                   &error);
                const int rows = table ? table->RowCount() : 0;
                LogPair(this, QLatin1String(spec.title),
                        QStringLiteral("Statuscode = ") + StatusOf(reply) + QLatin1Char(' ') +
                            QString::number(rows) + QStringLiteral(" records"));
                if (rows == 0) {
                    // A readable answer without rows also ends in done(false), but there is no
                    // error text to log for it.
                    if (!reply.transportOk || !table)
                        LogValue(this,
                                 QStringLiteral("$") + QLatin1String(spec.title) +
                                     QStringLiteral(" - "),
                                 error);
                    return done(false); // the local table stays as it is
                }
                // A failed write is logged, yet done still gets true: it reports that the list was
                // fetched, not that it was stored.
                if (!StoreList(spec, *table))
                    Log(this, QLatin1String(spec.failed));
                done(true);
            });
}

// True when the list is stored, or when there is no database to store it in.
bool TDMRadio::StoreList(const TListSpec& spec, const TRowTable& table) {
    if (!FUser)
        return true;
    const int rows = table.RowCount();
    // The branches differ in row type and target table. Both store the codes in upper case,
    // whatever case the directory sent.
    if (spec.countries) {
        QList<Store::CountryRow> list;
        for (int i = 0; i < rows; ++i) {
            const TDirRow r = table.Row(i);
            list.append({r.Text(QStringLiteral("name")),
                         r.Text(QLatin1String(spec.codeColumn)).toUpper(),
                         r.Integer(QStringLiteral("stationcount"))});
        }
        return Store::Countries::Replace(*FUser, list);
    }
    QList<Store::LanguageRow> list;
    for (int i = 0; i < rows; ++i) {
        const TDirRow r = table.Row(i);
        list.append({r.Text(QStringLiteral("name")),
                     r.Text(QLatin1String(spec.codeColumn)).toUpper(),
                     r.Integer(QStringLiteral("stationcount"))});
    }
    return Store::Languages::Replace(*FUser, list);
}

// Without a database there is no stored list whose age could be checked, so an update is called
// for each time.
bool TDMRadio::CountriesNeedUpdate() {
    return !FUser || Store::Countries::NeedUpdate(*FUser);
}

bool TDMRadio::LanguagesNeedUpdate() {
    return !FUser || Store::Languages::NeedUpdate(*FUser);
}

// done gets true for any HTTP status once the transfer worked, so it does not prove that the click
// was counted.
void TDMRadio::SetRadioClickCount(const QString& UUID, TAnswer<bool> done) {
    // A station absent from the local store is still reported; only one found there and marked
    // custom is skipped.
    if (FUser) {
        const auto station = Store::Stations::ByUuid(*FUser, UUID);
        if (station && station->custom)
            return done(false); // entered by hand: the directory does not know it
    }
    // The UUID becomes part of the path, so it is encoded to keep a slash or question mark in it
    // from changing the address.
    const QString resource =
        QStringLiteral("url/") + QString::fromLatin1(QUrl::toPercentEncoding(UUID));
    LogValue(this, QStringLiteral("SetClickCount "), BaseURL() + resource);
    // These limits are passed directly, which leaves the client's own limits unchanged for other
    // requests.
    Execute(resource, {}, kClickTimeouts,
            [this, done = std::move(done)](const VyrUtil::THttpResult& reply) {
                if (!reply.transportOk) {
                    LogValue(this, QStringLiteral("SetClickCount failed : "), reply.errorText);
                    return done(false);
                }
                LogValue(this, StatusOf(reply) + QLatin1Char(' '), reply.statusText);
                done(true);
            });
}

// Closes all three tables under one lock, so no answer can fill one of them in between.
void TDMRadio::CloseSearch() {
    QMutexLocker lock(&FTableLock);
    FMemTblStations.Close();
    FMemTblView.Close();
    FMemTblResults.Close();
}

// Returned by value, so the caller can read the table without holding the lock.
TRowTable TDMRadio::MemTblResults() const {
    QMutexLocker lock(&FTableLock);
    return FMemTblResults;
}

TRowTable TDMRadio::MemTblView() const {
    QMutexLocker lock(&FTableLock);
    return FMemTblView;
}

TRowTable TDMRadio::MemTblTags() const {
    QMutexLocker lock(&FTableLock);
    return FMemTblTags;
}

TRowTable TDMRadio::MemTblStats() const {
    QMutexLocker lock(&FTableLock);
    return FMemTblStats;
}

void TDMRadio::CloseMemTblStations() {
    QMutexLocker lock(&FTableLock);
    FMemTblStations.Close();
}

void TDMRadio::CloseMemTblResults() {
    QMutexLocker lock(&FTableLock);
    FMemTblResults.Close();
}

void TDMRadio::CloseMemTblView() {
    QMutexLocker lock(&FTableLock);
    FMemTblView.Close();
}

// Goes through the view in list order and returns the first row with this UUID, compared with
// exact case. The lock is held for the whole scan, so the row number stays valid until the row is
// read.
std::optional<TDirRow> TDMRadio::FindViewStation(const QString& stationUuid) const {
    QMutexLocker lock(&FTableLock);
    for (int i = 0; i < FMemTblView.RowCount(); ++i)
        if (FMemTblView.Text(i, QStringLiteral("STATIONUUID")) == stationUuid)
            return FMemTblView.Row(i);
    return std::nullopt;
}

// Requests already sent are not affected, because address and limits are read when a request is
// built.
void TDMRadio::SetClient(const QString& baseUrl, VyrUtil::THttpTimeouts timeouts) {
    QMutexLocker lock(&FClientLock);
    FBaseURL = baseUrl;
    FTimeouts = timeouts;
}

QString TDMRadio::BaseURL() const {
    QMutexLocker lock(&FClientLock);
    return FBaseURL;
}

VyrUtil::THttpTimeouts TDMRadio::ClientTimeouts() const {
    QMutexLocker lock(&FClientLock);
    return FTimeouts;
}

QByteArray TDMRadio::UserAgent() const {
    return (FSettings.AppName + QLatin1Char('/') + FSettings.AppVersion).toUtf8();
}

// Empty while no list is set; unlike DistinctServerCount it does not fall back to the built-in
// servers.
QStringList TDMRadio::RadioServerList() const {
    return FRadioServerList.value_or(QStringList());
}

QUrl TDMRadio::RequestUrl(const QString& resource, const Params& params) const {
    QString base = BaseURL();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QString query;
    // Names and values are encoded before they are joined, so a separator inside a value is not
    // read as one: the genre r&b goes out as tag=r%26b.
    for (const auto& [name, value] : params) {
        if (!query.isEmpty())
            query += QLatin1Char('&');
        query += QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') +
                 QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    QUrl url(base + resource);
    // StrictMode takes the query as already encoded, which keeps %26 from being encoded a second
    // time.
    if (!params.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    return url;
}

void TDMRadio::Execute(const QString& resource, const Params& params,
                       TAnswer<VyrUtil::THttpResult> done) {
    Execute(resource, params, ClientTimeouts(), std::move(done));
}

// For an unusable address done runs before this method returns, otherwise when the reply arrives.
// Callers must have their state ready before the call.
void TDMRadio::Execute(const QString& resource, const Params& params,
                       VyrUtil::THttpTimeouts timeouts, TAnswer<VyrUtil::THttpResult> done) {
    const QUrl url = RequestUrl(resource, params);
    // The scheme is checked on the finished address, so no request leaves over anything but HTTPS,
    // whatever the base address was set to.
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        VyrUtil::THttpResult bad;
        bad.errorText = QStringLiteral("Invalid directory address: ") + url.toString();
        return done(bad);
    }
    VyrUtil::THttpRequest call;
    call.cancel = FCancel;
    call.url = url;
    call.userAgent = UserAgent();
    call.accept = "application/json";
    call.timeouts = timeouts;
    VyrUtil::THttpClient::Shared().Send(
        std::move(call), this, [this, done = std::move(done)](VyrUtil::THttpResult reply) {
            // An exception from done must not reach the event loop, which Qt does not support.
            // AnswerFailed tells listeners that the answer was not fully handled; done is not
            // called a second time.
            try {
                done(std::move(reply));
            } catch (const std::exception& e) {
                LogPair(this, QStringLiteral("$Directory request failed"),
                        QString::fromUtf8(e.what()));
                Q_EMIT AnswerFailed();
            } catch (...) {
                Log(this, QStringLiteral("$Directory request failed"));
                Q_EMIT AnswerFailed();
            }
        });
}
