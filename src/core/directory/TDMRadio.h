#pragma once

#include "core/directory/RowTable.h"
#include "core/util/Http.h"

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TDMUser;

// What the directory client takes from the rest of the program; the composition root fills it
// from TAppCfg (Name, Version, RadioServerList) and the common utilities.
struct TDirectorySettings {
    // The configured servers (host names or URLs); nullopt when the configuration has no list,
    // which gives the built-in servers.
    std::optional<QStringList> RadioServerList;
    QString AppName = QStringLiteral("VyrentaFM");
    QString AppVersion = QStringLiteral(VYRENTA_VERSION);
    // Empty: the built-in default server.
    QString DefaultRadioServer;
    // The system's view of the connection; empty: VyrUtil::InternetPresent.
    std::function<bool()> InternetPresent;
    // A uniform random index in [0, bound); empty: the global random generator.
    std::function<int(int bound)> RandomIndex;
};

// The Radio Browser directory client: chooses a server, runs the paged station search, fetches
// the popular tags and refreshes the local country and language lists, and reports clicks.
// Every request goes out through the shared HTTP client and returns at once; its done runs on
// this object's thread (call it there) once the answer has arrived, failed or been cancelled,
// and never after this object has gone. Answers are parsed and the lists stored where done
// runs: the program reaches it through TDirectoryService, whose worker thread owns one instance
// and runs its calls one at a time, so neither the parsing nor the database holds the window.
class TDMRadio : public QObject {
    Q_OBJECT
public:
    // user may be null (no database): clicks are then always sent, lists never stored.
    explicit TDMRadio(TDirectorySettings settings, TDMUser* user, QObject* parent = nullptr);

    static const QStringList& BuiltInRadioServers();
    static QString BuiltInDefaultRadioServer();
    // "host" -> "https://host/json/"; an entry holding "/json" keeps its path.
    static QString NormaliseRadioServer(const QString& entry);

    template <class T> using TAnswer = std::function<void(T)>;

    // Chooses the server; true when a probe succeeded.
    void Init(TAnswer<bool> done);
    // Every request of this client carries the token: cancelling it ends the request in flight
    // at once and makes the server choice stop probing.
    void SetCancel(std::shared_ptr<const VyrUtil::THttpCancel> cancel);
    void SetRadioServer(TAnswer<bool> done);
    QString GetRadioServerRandom();
    void GetRadioServerStats(TAnswer<bool> done);
    // done(true) when this search found rows.
    void SearchStations(const QString& aName, const QString& aTag, const QString& aCountry,
                        const QString& aLanguage, bool aExact, int aOffset, int aLimit,
                        TAnswer<bool> done);
    // Whether the last SearchStations got no usable answer (transport, status or body), as
    // opposed to an answer that listed no stations.
    bool LastSearchFailed() const { return FLastSearchFailed; }
    void GetPopularTags(TAnswer<bool> done);
    bool CountriesNeedUpdate();
    bool LanguagesNeedUpdate();
    void GetCountries(TAnswer<bool> done);
    void GetLanguages(TAnswer<bool> done);
    void SetRadioClickCount(const QString& UUID, TAnswer<bool> done);
    void CloseSearch();

Q_SIGNALS:
    // An answer's handler threw: its done callback never ran, so whoever waits for it must
    // move on by themselves.
    void AnswerFailed();

public:
    // The search tables: MemTblResults is the latest page, MemTblView every row since the
    // search began. Readers get copies; the close calls start a new search.
    TRowTable MemTblResults() const;
    TRowTable MemTblView() const;
    void CloseMemTblStations();
    void CloseMemTblResults();
    void CloseMemTblView();
    // A station of the current search, looked up by STATIONUUID over MemTblView.
    std::optional<TDirRow> FindViewStation(const QString& stationUuid) const;
    TRowTable MemTblTags() const;
    TRowTable MemTblStats() const;

    QString BaseURL() const;
    QString DefaultRadioServer() const { return FDefaultRadioServer; }
    QByteArray UserAgent() const;
    VyrUtil::THttpTimeouts ClientTimeouts() const;
    QStringList RadioServerList() const;

private:
    struct TListSpec;
    struct TServerChoice;
    void ProbeNext(const std::shared_ptr<TServerChoice>& choice);
    void EndServerChoice(const std::shared_ptr<TServerChoice>& choice, bool found);
    bool StatsSayOk(VyrUtil::THttpResult& reply);
    bool TakeSearchAnswer(VyrUtil::THttpResult& reply);
    bool StoreList(const TListSpec& spec, const TRowTable& table);
    void SetClient(const QString& baseUrl, VyrUtil::THttpTimeouts timeouts);
    QUrl RequestUrl(const QString& resource, const QList<QPair<QString, QString>>& params) const;
    void Execute(const QString& resource, const QList<QPair<QString, QString>>& params,
                 TAnswer<VyrUtil::THttpResult> done);
    void Execute(const QString& resource, const QList<QPair<QString, QString>>& params,
                 VyrUtil::THttpTimeouts timeouts, TAnswer<VyrUtil::THttpResult> done);
    QList<QPair<QString, QString>> SearchParams(const QString& aName, const QString& aTag,
                                                const QString& aCountry, const QString& aLanguage,
                                                bool aExact, int aOffset, int aLimit) const;
    void RefreshList(const TListSpec& spec, TAnswer<bool> done);
    bool HasInternet() const;
    bool Cancelled() const;
    int DistinctServerCount() const;

    TDirectorySettings FSettings;
    TDMUser* FUser;
    QString FDefaultRadioServer;
    std::optional<QStringList> FRadioServerList;
    std::shared_ptr<const VyrUtil::THttpCancel> FCancel;
    bool FLastSearchFailed = false;

    mutable QMutex FClientLock; // base URL and time-outs: set on the main thread, read by workers
    QString FBaseURL;
    VyrUtil::THttpTimeouts FTimeouts{15000, 15000};

    mutable QMutex FTableLock;
    TRowTable FMemTblStations;
    TRowTable FMemTblResults;
    TRowTable FMemTblView;
    TRowTable FMemTblTags;
    TRowTable FMemTblStats;
};
