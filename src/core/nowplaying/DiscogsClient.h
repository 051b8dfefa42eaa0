#pragma once

#include "core/nowplaying/DiscogsRec.h"
#include "core/nowplaying/RateLimiter.h"
#include "core/util/BlockingHttp.h"

#include <QDateTime>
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

// Song lookup and cover download. Both calls block and are meant for worker threads; the
// client keeps no per-request state, so lookups on several workers may overlap (the
// shared rate limiter spaces them out).
class DiscogsClient {
public:
    explicit DiscogsClient(DiscogsSettings settings, RateLimiter& limiter = RateLimiter::Discogs());

    bool Configured() const;
    // Searches the release database for aStr; the first result with a picture fills the
    // record. Failures (no key, network, time-out, status other than 200) give an empty
    // record apart from nothing.
    TDiscogsRec Discogs_Query(const QString& aStr) const;
    // Downloads and decodes a cover picture (scaled to the cover square). Null on failure.
    QImage GetDiscogsCover(const QString& aURL) const;

private:
    void HoldAfterRefusal(const VyrUtil::THttpResult& answer) const;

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
