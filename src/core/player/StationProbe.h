#pragma once

#include "core/player/OpenBudget.h"

#include <QString>
#include <atomic>

// A short look at a station: does it answer with audio the player can decode? It goes the
// player's own way (address check, redirects, pls/m3u/asx/xspf and HLS, the stream header) and
// stops at the first decoded audio, so a station counts as answering exactly when the player
// could start it. Blocking: for worker threads.
struct TProbeOptions {
    QString userAgent;
    int timeoutMs = 8000;                         // the whole look, whatever the server does
    int64_t maxBytes = 1024 * 1024;               // read before the first audio, lists included
    const std::atomic<bool>* cancelled = nullptr; // ends the look at once when it turns true
};

struct TProbeResult {
    bool answered = false;
    QString reason; // why not, for the log; empty when it answered
};

TProbeResult ProbeStation(const QString& url, const TProbeOptions& options);
