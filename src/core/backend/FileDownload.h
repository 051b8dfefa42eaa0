#pragma once

#include "core/util/HttpClient.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace Backend {

struct TDownloadOptions {
    QString UserAgent;                   // Name "/" Version
    qint64 MaxBytes = qint64(256) << 20; // a larger answer fails and leaves nothing behind
    int ConnectMs = 3000;
    int ReadMs = 5000;            // longest wait for the next bytes
    int TotalMs = 30 * 60 * 1000; // the whole transfer at most
    // Percent done (0..100) as data arrives, when the server announced a length; called on the
    // network thread, so a screen hands it to its own thread.
    std::function<void(int percent)> Progress;
    std::shared_ptr<const VyrUtil::THttpCancel> Cancel;
};

// Downloads url into destFile through the shared client and returns at once; done(ok) runs on
// the receiver's thread (call it there): ok only for a complete, non-empty 200 answer. The data
// goes into a temporary file beside destFile, which replaces destFile only once it is complete;
// on any failure (status, time-out, size cap, write error, cancel) destFile is as it was
// before. A receiver destroyed first ends the download the same way and done never runs.
void VyrHTTP_Download(const QString& url, const QString& destFile, const TDownloadOptions& options,
                      QObject* receiver, std::function<void(bool ok)> done);

} // namespace Backend
