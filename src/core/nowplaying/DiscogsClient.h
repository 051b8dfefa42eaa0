#pragma once

#include "core/nowplaying/DiscogsRec.h"
#include "core/nowplaying/RateLimiter.h"
#include "core/util/Http.h"

#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QString>
#include <atomic>
#include <chrono>

namespace nowplaying {

// Where and how to reach the Discogs API. Key and secret come from the configuration
// ([Config] DiscogsKey / DiscogsSecret of app_update.ini); without them nothing is sent.
struct DiscogsSettings {
    QString BaseURL = QStringLiteral("https://api.discogs.com");
    QString Key;
    QString Secret;
    QString UserAgent;      // Name "/" Version
    QString CoverUserAgent; // Name "/" Version " +" Homepage
    int TimeoutMs = 10000;
    int CoverTimeoutMs = 6000;
    std::chrono::milliseconds MaxQueueWait{30000}; // longer waits for a slot fail the lookup
};

// Song lookup and cover download through the HTTP client. Nothing waits: a lookup takes the
// rate limiter's next slot and its request is held on the network thread until then. The
// client keeps no per-request state (its answers never refer to it), so lookups may overlap
// and a client may go while its answers are on their way.
class DiscogsClient {
public:
    explicit DiscogsClient(DiscogsSettings settings, RateLimiter& limiter = RateLimiter::Discogs());

    bool Configured() const;
    // Searches the release database for aStr; the first result with a picture fills the
    // record. Failures (no key, network, time-out, status other than 200) give an empty
    // record apart from nothing.
    QFuture<TDiscogsRec> Lookup(const QString& aStr) const;
    // Downloads a cover picture and decodes it on a worker (scaled to the cover square). Null
    // on failure.
    QFuture<QImage> FetchCover(const QString& aURL) const;

    // The same, waiting for the answer: for workers and tests only.
    TDiscogsRec Discogs_Query(const QString& aStr) const { return Lookup(aStr).result(); }
    QImage GetDiscogsCover(const QString& aURL) const { return FetchCover(aURL).result(); }

private:
    DiscogsSettings FSettings;
    RateLimiter& FLimiter;
    mutable std::atomic_bool FToldNotConfigured{false};
};

// The pause a refusing answer asks for: Retry-After in seconds or as an HTTP date, at most an
// hour; none when the value cannot be read.
std::chrono::seconds RetryAfterPause(const QByteArray& retryAfter, const QDateTime& nowUtc);

// Fills a record from a search answer's body; exposed for tests of odd answers.
TDiscogsRec ParseDiscogsSearch(const QByteArray& body, const QString& aStr);

} // namespace nowplaying
