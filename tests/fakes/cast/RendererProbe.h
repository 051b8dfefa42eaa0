#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <optional>

// Reads and drives a UPnP renderer's AVTransport and RenderingControl services over SOAP, for
// assertions on what a renderer really does. Blocking with a deadline: tests only.
class TRendererProbe {
public:
    // Reads the device description at location to find the services' control addresses.
    explicit TRendererProbe(const QUrl& location, int timeoutMs = 5000);
    bool Ready() const { return ready_; }
    QString Error() const { return error_; }

    // GetTransportInfo's CurrentTransportState ("PLAYING", "STOPPED", ...); empty on failure.
    QString TransportState();
    // GetMediaInfo's CurrentURI and CurrentURIMetaData.
    QString CurrentUri();
    QString CurrentUriMetaData();
    // RenderingControl GetVolume (Master channel); nullopt on failure.
    std::optional<int> Volume();
    // Waits until the transport state is `state`.
    bool WaitForState(const QString& state, int timeoutMs = 10000);

    // The commands a control point sends; true on a 200 answer.
    bool SetUri(const QString& uri, const QString& metaData = {});
    bool Play();
    bool Stop();
    bool SetVolume(int percent);

    // The answer's arguments by name (empty on failure; Error() says why).
    QMap<QString, QString> Call(const QString& service, const QString& action,
                                const QList<std::pair<QString, QString>>& arguments);

private:
    QMap<QString, QString> Parse(const QByteArray& body, const QString& action);

    QUrl avTransport_;
    QUrl renderingControl_;
    int timeoutMs_;
    bool ready_ = false;
    QString error_;
};

// Sends an SSDP M-SEARCH for media renderers out of the rig's player link and gathers the
// LOCATION of every answer within waitMs: what a control point would find on this network.
QList<QUrl> SearchRendererLocations(int waitMs = 2500);
