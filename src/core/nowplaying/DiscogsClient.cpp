#include "core/nowplaying/DiscogsClient.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/BlockingHttp.h"
#include "core/nowplaying/CoverImage.h"

#include <QUrlQuery>
#include <nlohmann/json.hpp>

namespace nowplaying {

namespace {

const LogSender kSender{"TDMRadio"};
using Json = nlohmann::ordered_json;

// A member read by name without regard to case, as text.
QString Member(const Json& row, const char* name) {
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (QString::fromStdString(it.key()).compare(QLatin1String(name), Qt::CaseInsensitive))
            continue;
        if (it->is_string())
            return QString::fromStdString(it->get<std::string>());
        if (it->is_number() || it->is_boolean())
            return QString::fromStdString(it->dump());
        return QString();
    }
    return QString();
}

} // namespace

DiscogsClient::DiscogsClient(DiscogsSettings settings, RateLimiter& limiter)
    : FSettings(std::move(settings)), FLimiter(limiter) {}

bool DiscogsClient::Configured() const {
    return !FSettings.BaseURL.isEmpty() && !FSettings.Key.isEmpty() && !FSettings.Secret.isEmpty();
}

TDiscogsRec ParseDiscogsSearch(const QByteArray& body, const QString& aStr) {
    TDiscogsRec rec;
    const Json doc = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (!doc.is_object() || !doc.contains("results") || !doc["results"].is_array())
        return rec;
    for (const Json& row : doc["results"]) {
        if (!row.is_object() || Member(row, "thumb").isEmpty())
            continue;
        rec.Title = aStr;
        rec.Year = Member(row, "year");
        rec.ID = Member(row, "id");
        rec.ThumbURL = Member(row, "thumb");
        rec.URI = Member(row, "uri");
        break;
    }
    return rec;
}

TDiscogsRec DiscogsClient::Discogs_Query(const QString& aStr) const {
    LogPair(kSender, QStringLiteral("Discogs_Query = "), aStr);
    if (!Configured()) {
        if (!FToldNotConfigured.exchange(true))
            Log(kSender, QStringLiteral("!Discogs_Query: no Discogs base URL, key or secret "
                                        "configured, lookups are off"));
        return TDiscogsRec{};
    }
    QUrl url(FSettings.BaseURL.endsWith('/') ? FSettings.BaseURL : FSettings.BaseURL + '/');
    url = url.resolved(QUrl(QStringLiteral("database/search")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), aStr.toLower());
    query.addQueryItem(QStringLiteral("per_page"), QStringLiteral("5"));
    query.addQueryItem(QStringLiteral("key"), FSettings.Key);
    query.addQueryItem(QStringLiteral("secret"), FSettings.Secret);
    url.setQuery(query);

    if (!FLimiter.Acquire(FSettings.MaxQueueWait)) {
        Log(kSender, QStringLiteral("!Discogs_Query: rate limit queue full, lookup skipped"));
        return TDiscogsRec{};
    }
    HttpCall call;
    call.Url = url;
    call.UserAgent = FSettings.UserAgent.toUtf8();
    call.TimeoutMs = FSettings.TimeoutMs;
    const HttpAnswer answer = BlockingHttp(call);
    LogPair(kSender, QStringLiteral("Discogs_Req.Execute = "), QString::number(answer.Status));
    if (!answer.Ok()) {
        const QString why = answer.Error.isEmpty()
                                ? QStringLiteral("HTTP ") + QString::number(answer.Status)
                                : answer.Error;
        LogPair(kSender, QStringLiteral("!Discogs_Query failed ") + why,
                MaskedUrl(url, {QStringLiteral("key"), QStringLiteral("secret")}));
        return TDiscogsRec{};
    }
    return ParseDiscogsSearch(answer.Body, aStr);
}

QImage DiscogsClient::GetDiscogsCover(const QString& aURL) const {
    if (aURL.isEmpty())
        return QImage();
    LogPair(kSender, QStringLiteral("GetDiscogsCover "), aURL);
    HttpCall call;
    call.Url = QUrl(aURL);
    if (call.Url.scheme() != QLatin1String("https") && call.Url.scheme() != QLatin1String("http")) {
        Log(kSender, QStringLiteral("!GetDiscogsCover: not a web address"));
        return QImage();
    }
    call.UserAgent = FSettings.CoverUserAgent.toUtf8();
    call.TimeoutMs = FSettings.CoverTimeoutMs;
    const HttpAnswer answer = BlockingHttp(call);
    QImage cover;
    if (answer.Ok())
        cover = DecodeCover(answer.Body);
    else
        LogPair(kSender, QStringLiteral("!NetReqDiscogs.NetRequestError"),
                answer.Error.isEmpty() ? QStringLiteral("HTTP ") + QString::number(answer.Status)
                                       : answer.Error);
    Log(kSender, QStringLiteral("GetDiscogsCover done"));
    return cover;
}

} // namespace nowplaying
