/*
 * Builds the DIDL-Lite XML for one station through GUPnP's writer: an item with title and optional
 * picture, and below it a resource with the stream's address and type. The objects belong to the
 * writer's document, so the text is taken out before the references are released.
 */
#include "core/cast/CastMetadata.h"

#include "core/player/PlayStats.h"
#include "core/util/StationNames.h"

#include <QUrl>
#include <libgupnp-av/gupnp-av.h>

namespace {

// The renderer fetches the picture itself: an address from station data goes out only when it
// names a web server, never a file or anything else the renderer might open.
bool IsWebPicture(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QString CastMetadata(const TStationRec& station, const QString& streamUrl, const QString& mime,
                     const QString& pictureUrl) {
    GUPnPDIDLLiteWriter* writer = gupnp_didl_lite_writer_new(nullptr);
    GUPnPDIDLLiteItem* item = gupnp_didl_lite_writer_add_item(writer);
    auto* object = GUPNP_DIDL_LITE_OBJECT(item);
    // The item stands alone, in no real container, so its id and parent are fixed values.
    gupnp_didl_lite_object_set_id(object, "0");
    gupnp_didl_lite_object_set_parent_id(object, "-1");
    gupnp_didl_lite_object_set_restricted(object, TRUE);
    gupnp_didl_lite_object_set_upnp_class(object, "object.item.audioItem.audioBroadcast");
    // Kept in a named variable, as are the other UTF-8 texts here, because constData() points into
    // the array and must stay valid during the call.
    const QByteArray title = VyrUtil::PlainStationName(station.Name).toUtf8();
    gupnp_didl_lite_object_set_title(object, title.constData());
    const QByteArray picture = IsWebPicture(pictureUrl) ? pictureUrl.toUtf8() : QByteArray();
    if (!picture.isEmpty())
        gupnp_didl_lite_object_set_album_art(object, picture.constData());

    GUPnPDIDLLiteResource* resource = gupnp_didl_lite_object_add_resource(object);
    const QByteArray uri = streamUrl.toUtf8();
    gupnp_didl_lite_resource_set_uri(resource, uri.constData());
    GUPnPProtocolInfo* protocol = gupnp_protocol_info_new();
    gupnp_protocol_info_set_protocol(protocol, "http-get");
    gupnp_protocol_info_set_network(protocol, "*");
    // A blank type becomes the wildcard. With " audio/mpeg " the protocol info starts
    // http-get:*:audio/mpeg, with an empty one http-get:*:*.
    const QByteArray mimeType =
        mime.trimmed().isEmpty() ? QByteArray("*") : mime.trimmed().toUtf8();
    gupnp_protocol_info_set_mime_type(protocol, mimeType.constData());
    gupnp_didl_lite_resource_set_protocol_info(resource, protocol);

    char* text = gupnp_didl_lite_writer_get_string(writer);
    const QString metadata = QString::fromUtf8(text);
    // The writer hands out an allocated copy, which is the caller's to free. The variable object
    // is just a cast of item, so it gets no unref of its own.
    g_free(text);
    g_object_unref(protocol);
    g_object_unref(resource);
    g_object_unref(item);
    g_object_unref(writer);
    return metadata;
}
