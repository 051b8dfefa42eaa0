#pragma once

#include "core/thumbs/PictureCheck.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class TDMUser;

// One entry of a batch: "UUID:address", the UUID in its 36 characters.
struct TThumbnailRequest {
    QString Uuid;
    QUrl Url;
};

// Nullopt for an entry that names no station UUID or no http/https address: nothing of it may
// reach the network or a file name.
std::optional<TThumbnailRequest> ParseThumbnailEntry(const QString& entry);

// Fetches station pictures, five at a time, checks each (PictureCheck), stores it as
// "<UUID>.jpg" in its cache folder and hands it out by ThumbnailReady. Failures are recorded in
// STATIONS_IMAGES and leave the default picture. Lives on the UI thread; the network is
// asynchronous, and decoding, scaling, saving and the database run on pool threads, so a landing
// picture costs the UI thread only the hand-over.
class TThumbnailDownloader : public QObject {
    Q_OBJECT
public:
    static constexpr int cParallel = 5;
    static constexpr int cTimeoutMs = 10000;

    TThumbnailDownloader(QString cacheFolder, std::function<std::shared_ptr<TDMUser>()> db,
                         QObject* parent = nullptr);
    ~TThumbnailDownloader() override;

    // Queues a batch behind what is waiting; entries already waiting or loading are skipped.
    void Download(const QStringList& batch);
    // Drops what is waiting and aborts what is loading.
    void Cancel();
    QString CacheFolder() const { return FCacheFolder; }
    void SetLimits(const TPictureLimits& limits) { FLimits = limits; }

Q_SIGNALS:
    void ThumbnailReady(const QString& uuid, const QImage& picture);
    // Nothing is waiting or loading any more.
    void Idle();

private:
    struct TTransfer {
        TThumbnailRequest Request;
        QUrl Original;
        bool Retrying = false;
        bool TooBig = false;
    };

    void StartNext();
    void Start(TTransfer transfer);
    void Finished(QNetworkReply* reply);
    void Failed(TTransfer transfer, const QString& error);
    void Process(const TTransfer& transfer, const QByteArray& body);
    void Record(const TTransfer& transfer, TSlotResult result);
    void Done();

    QString FCacheFolder;
    std::function<std::shared_ptr<TDMUser>()> FDb;
    TPictureLimits FLimits;
    QNetworkAccessManager* FNet;
    QList<TThumbnailRequest> FWaiting;
    QHash<QNetworkReply*, TTransfer> FLoading;
    int FProcessing = 0;
};
