/*
 * Searches Discogs for a track title and downloads cover pictures, handing both back as futures.
 * Lookup reserves a slot at the rate limiter, sends the request for that time and lets
 * ReadSearchAnswer turn the reply into a record; a refusal that names a pause holds back later
 * lookups through the same limiter. FetchCover can then load the record's ThumbURL and takes no
 * slot. Failed requests end as an empty record or a null image plus a log line. The limiter is
 * held by reference and must outlive pending answers.
 */
#include "core/nowplaying/DiscogsClient.h"

#include "core/log/VyrDebug.h"
#include "core/nowplaying/CoverImage.h"
#include "core/util/HttpClient.h"

#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace nowplaying {

namespace {

const LogSender kSender{"TDMRadio"};
using Json = nlohmann::ordered_json;

// A member read by name without regard to case, as text.
QString Member(const Json& row, const char* name) {
    for (auto it = row.begin(); it != row.end(); ++it) {
        // compare returns 0 for equal names, so a non-zero result skips the member. The first
        // match decides.
        if (QString::fromStdString(it.key()).compare(QLatin1String(name), Qt::CaseInsensitive))
            continue;
        if (it->is_string())
            return QString::fromStdString(it->get<std::string>());
        // Numbers become their JSON text, so an id of 123 reads as "123". Null, arrays and objects
        // count as empty.
        if (it->is_number() || it->is_boolean())
            return QString::fromStdString(it->dump());
        return QString();
    }
    return QString();
}

VyrUtil::THttpRequest DiscogsCall(const QUrl& url, const QString& userAgent, int timeoutMs) {
    VyrUtil::THttpRequest call;
    call.url = url;
    call.userAgent = userAgent.toUtf8();
    call.timeouts = VyrUtil::TransferTimeouts(timeoutMs);
    call.maxBodyBytes = 4 << 20; // search answers and covers are far smaller
    return call;
}

} // namespace

DiscogsClient::DiscogsClient(DiscogsSettings settings, RateLimiter& limiter)
    : FSettings(std::move(settings)), FLimiter(limiter) {}

bool DiscogsClient::Configured() const {
    return !FSettings.BaseURL.isEmpty() && !FSettings.Key.isEmpty() && !FSettings.Secret.isEmpty();
}

TDiscogsRec ParseDiscogsSearch(const QByteArray& body, const QString& aStr) {
    TDiscogsRec rec;
    // With exceptions switched off, broken JSON gives a discarded value, which fails the object
    // test below and so returns the empty record.
    const Json doc = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (!doc.is_object() || !doc.contains("results") || !doc["results"].is_array())
        return rec;
    for (const Json& row : doc["results"]) {
        if (!row.is_object() || Member(row, "thumb").isEmpty())
            continue;
        // The title is the caller's own search text, not the one in the hit. Hits without a thumb
        // were passed over, so the first one with a picture fills the record.
        rec.Title = aStr;
        rec.Year = Member(row, "year");
        rec.ID = Member(row, "id");
        rec.ThumbURL = Member(row, "thumb");
        rec.URI = Member(row, "uri");
        break;
    }
    return rec;
}

namespace {

// "Too many requests" or "unavailable": every further title would only be refused too, so
// nothing is sent until the pause the service named (seconds or an HTTP date) has passed.
void HoldAfterRefusal(RateLimiter& limiter, const VyrUtil::THttpResult& answer) {
    // An HTTP date can only be compared with wall-clock time, so the pause is worked out in UTC
    // and then added to the limiter's own clock.
    const auto pause = RetryAfterPause(answer.retryAfter, QDateTime::currentDateTimeUtc());
    Log(kSender, QStringLiteral("!Discogs_Query: asked to wait %1 s").arg(pause.count()));
    limiter.HoldUntil(RateLimiter::Clock::now() + pause);
}

TDiscogsRec ReadSearchAnswer(RateLimiter& limiter, const QUrl& url, const QString& aStr,
                             const VyrUtil::THttpResult& answer) {
    LogPair(kSender, QStringLiteral("Discogs_Req.Execute = "), QString::number(answer.statusCode));
    // Without a Retry-After value nothing is held back, and the answer counts as an ordinary
    // failed lookup.
    if (answer.transportOk && (answer.statusCode == 429 || answer.statusCode == 503) &&
        !answer.retryAfter.isEmpty())
        HoldAfterRefusal(limiter, answer);
    if (!answer.Ok()) {
        // The failure text and address are passed as a value, so they cannot select a level. The
        // query carries the key and secret, which must be masked before the address is logged.
        LogValue(kSender, QStringLiteral("!Discogs_Query failed "),
                 VyrUtil::FailureText(answer) + QStringLiteral(" - ") +
                     VyrUtil::MaskedUrl(url, {QStringLiteral("key"), QStringLiteral("secret")}));
        return TDiscogsRec{};
    }
    return ParseDiscogsSearch(answer.body, aStr);
}

// Works from the answer alone, so it can run on a worker without the client.
QImage CoverFromAnswer(const VyrUtil::THttpResult& answer) {
    QImage cover;
    if (answer.Ok())
        cover = DecodeCover(answer.body);
    else
        LogValue(kSender, QStringLiteral("!NetReqDiscogs.NetRequestError - "),
                 VyrUtil::FailureText(answer));
    Log(kSender, QStringLiteral("GetDiscogsCover done"));
    return cover;
}

} // namespace

QFuture<TDiscogsRec> DiscogsClient::Lookup(const QString& aStr) const {
    LogValue(kSender, QStringLiteral("Discogs_Query = "), aStr);
    if (!Configured()) {
        // exchange returns the earlier value, so only the first unconfigured lookup logs this.
        if (!FToldNotConfigured.exchange(true))
            Log(kSender, QStringLiteral("!Discogs_Query: no Discogs base URL, key or secret "
                                        "configured, lookups are off"));
        return QtFuture::makeReadyFuture(TDiscogsRec{});
    }
    // resolved() replaces whatever follows the last slash: a base path "/api" would give
    // "/database/search", while "/api/" gives "/api/database/search".
    QUrl url(FSettings.BaseURL.endsWith('/') ? FSettings.BaseURL : FSettings.BaseURL + '/');
    url = url.resolved(QUrl(QStringLiteral("database/search")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("query"), aStr.toLower());
    query.addQueryItem(QStringLiteral("per_page"), QStringLiteral("5"));
    query.addQueryItem(QStringLiteral("key"), FSettings.Key);
    query.addQueryItem(QStringLiteral("secret"), FSettings.Secret);
    url.setQuery(query);

    // Reserved after the configuration check, so a lookup that cannot be sent uses up no slot. A
    // title that gets no slot is skipped, not retried.
    const auto slot = FLimiter.Reserve(FSettings.MaxQueueWait);
    if (!slot) {
        Log(kSender, QStringLiteral("!Discogs_Query: rate limit queue full, lookup skipped"));
        return QtFuture::makeReadyFuture(TDiscogsRec{});
    }
    VyrUtil::THttpRequest call = DiscogsCall(url, FSettings.UserAgent, FSettings.TimeoutMs);
    // The waiting time travels with the request, so the calling thread does not sleep until its
    // slot.
    call.notBefore = *slot;
    // The continuation holds copies of the address and title and a reference to the limiter, but
    // not this client.
    return VyrUtil::THttpClient::Shared().Fetch(call).then(
        QtFuture::Launch::Async,
        [&limiter = FLimiter, url, aStr](const VyrUtil::THttpResult& answer) {
            return ReadSearchAnswer(limiter, url, aStr, answer);
        });
}

// "120" gives 120 seconds and "7200" is held to 3600. Negative numbers, past dates and unreadable
// text give 0, so the limiter is never asked to wait backwards.
std::chrono::seconds RetryAfterPause(const QByteArray& retryAfter, const QDateTime& nowUtc) {
    constexpr std::chrono::seconds kLongest{3600};
    QString text = QString::fromLatin1(retryAfter.trimmed());
    bool isNumber = false;
    const qint64 seconds = text.toLongLong(&isNumber);
    qint64 pause = 0;
    if (isNumber) {
        pause = seconds;
    } else if (!text.isEmpty()) {
        // HTTP dates end in "GMT", which the date parser reads only as a numeric offset.
        if (text.endsWith(QLatin1String(" GMT")))
            text = text.chopped(4) + QStringLiteral(" +0000");
        const QDateTime at = QDateTime::fromString(text, Qt::RFC2822Date);
        if (at.isValid())
            pause = nowUtc.secsTo(at);
    }
    return std::chrono::seconds(std::clamp<qint64>(pause, 0, kLongest.count()));
}

QFuture<QImage> DiscogsClient::FetchCover(const QString& aURL) const {
    // An empty address, such as the ThumbURL of an empty record, gives a null image without a log
    // line.
    if (aURL.isEmpty())
        return QtFuture::makeReadyFuture(QImage());
    LogValue(kSender, QStringLiteral("GetDiscogsCover "), aURL);
    const QUrl url(aURL);
    // Keeps file and other schemes away from the HTTP client. A relative address has no scheme and
    // is refused as well.
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        Log(kSender, QStringLiteral("!GetDiscogsCover: not a web address"));
        return QtFuture::makeReadyFuture(QImage());
    }
    // Decoding is CPU work: it goes to a worker, never onto the network thread.
    return VyrUtil::THttpClient::Shared()
        .Fetch(DiscogsCall(url, FSettings.CoverUserAgent, FSettings.CoverTimeoutMs))
        .then(QtFuture::Launch::Async, CoverFromAnswer);
}

} // namespace nowplaying
