#pragma once

#include "ui/frames/hint/HintAnimation.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>
#include <memory>

namespace VyrUtil {
class THttpCancel;
}

// A downloaded hint file: the body, or an empty array with the reason in error.
struct THintDownload {
    QByteArray Body;
    QString Error;
};

// The one fetch of the hint's files: a GET with a size cap through the HTTP client, never
// waiting on any thread.
QFuture<THintDownload> FetchHintFile(const QUrl& url, qint64 maxBytes,
                                     const std::shared_ptr<const VyrUtil::THttpCancel>& cancel);

// Where the Christmas offer's files come from, and what the worker found.
struct TXmasSources {
    QString ImgURL;
    QString DownloadURL;
    QString InstalledFolder; // the installed hint files
    QString TempFolder;      // a downloaded station list is kept here for the import
    std::shared_ptr<const VyrUtil::THttpCancel> Cancel;
};

struct TXmasFiles {
    TLottieLoad Animation;
    QString AnimationSource; // "download", "install" or "bundled"
    QString StationListPath; // empty: no usable station list anywhere
};

// The file of the installed hint folder named like the last part of url, or empty when that
// part is no plain file name.
QString InstalledHintFile(const QString& folder, const QString& url);

// Downloads both files at once, then checks them on a worker: the animation (download,
// installed file, then the bundled one) and the station list (download, then installed file),
// each checked before it is used.
QFuture<TXmasFiles> FetchXmasFiles(const TXmasSources& sources);
