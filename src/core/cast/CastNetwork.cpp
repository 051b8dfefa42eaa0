/*
 * Finds UPnP renderers on each network and tracks them by UDN, on the casting loop's thread. A
 * context that appears gets a control point, whose signals lead to OnDevice and OnDeviceGone;
 * these keep one proxy per sighting in FDevices and tell the listener about the first and the
 * last. FSilent holds renderers that were reported lost though their proxies remain, until
 * OnMessage hears them again. A UDN in FSilent also has an entry in FDevices. That state has no
 * lock, so the methods that touch it must run on the loop.
 */
#include "core/cast/CastNetwork.h"

#include "core/log/VyrDebug.h"

#include <algorithm>
#include <libgupnp/gupnp.h>

namespace {

constexpr const char* kMediaRenderer = "urn:schemas-upnp-org:device:MediaRenderer:1";
constexpr const char* kAvTransport = "urn:schemas-upnp-org:service:AVTransport:1";
constexpr const char* kRenderingControl = "urn:schemas-upnp-org:service:RenderingControl:1";
// Description fetches and SOAP exchanges give up after this many seconds of silence; each
// call also carries its own, shorter deadline (CastCall).
constexpr guint kHttpTimeoutSecs = 6;

// Takes over text and frees it; null gives an empty string.
QString TakeString(char* text) {
    QString result = QString::fromUtf8(text ? text : "");
    g_free(text);
    return result;
}

bool HasAvTransport(GUPnPDeviceProxy* proxy) {
    GUPnPServiceInfo* service =
        gupnp_device_info_get_service(GUPNP_DEVICE_INFO(proxy), kAvTransport);
    if (!service)
        return false;
    // The lookup returns a new reference, needed here just to learn that the service exists.
    g_object_unref(service);
    return true;
}

std::string UdnOf(GUPnPDeviceProxy* proxy) {
    const char* udn = gupnp_device_info_get_udn(GUPNP_DEVICE_INFO(proxy));
    return udn ? std::string(udn) : std::string();
}

} // namespace

// The UDN and the location are borrowed from the proxy, while the other texts are allocated for
// the caller and so go through TakeString.
TCastRenderer RendererFrom(GUPnPDeviceProxy* proxy) {
    GUPnPDeviceInfo* info = GUPNP_DEVICE_INFO(proxy);
    TCastRenderer renderer;
    renderer.Udn = QString::fromUtf8(gupnp_device_info_get_udn(info));
    renderer.FriendlyName = TakeString(gupnp_device_info_get_friendly_name(info));
    renderer.Location = QString::fromUtf8(gupnp_device_info_get_location(info));
    // No MIME type and -1 for depth, width and height mean no preference; TRUE asks for the bigger
    // icon.
    renderer.IconUrl = TakeString(gupnp_device_info_get_icon_url(
        info, nullptr, -1, -1, -1, TRUE, nullptr, nullptr, nullptr, nullptr));
    renderer.Manufacturer = TakeString(gupnp_device_info_get_manufacturer(info));
    renderer.ModelName = TakeString(gupnp_device_info_get_model_name(info));
    return renderer;
}

TCastNetwork::TCastNetwork(TListener listener)
    : FListener(std::move(listener)), FLoop(std::make_unique<TCastLoop>()) {
    FLoop->Invoke([this] { Start(); });
}

// Shutdown has to be queued before the reset, because the loop drops outside work once its
// destructor has begun. The reset joins the thread, so Shutdown has finished with this object's
// members by then.
TCastNetwork::~TCastNetwork() {
    FLoop->Invoke([this] { Shutdown(); });
    FLoop.reset();
}

// Runs on the loop's thread, where the loop's context is the thread default, so the manager's
// sources attach there. Port 0 lets the system pick a free one.
void TCastNetwork::Start() {
    FManager = gupnp_context_manager_create_full(GSSDP_UDA_VERSION_1_0, G_SOCKET_FAMILY_IPV4, 0);
    g_signal_connect(FManager, "context-available", G_CALLBACK(ContextAvailable), this);
    g_signal_connect(FManager, "context-unavailable", G_CALLBACK(ContextUnavailable), this);
}

// The watches go first, so none fires during the teardown. Handlers are disconnected before each
// unref because GUPnP may hold references of its own, and a later signal would reach a destroyed
// object.
void TCastNetwork::Shutdown() {
    FLossWatches.clear();
    FSilent.clear();
    for (auto& [udn, proxies] : FDevices)
        for (GUPnPDeviceProxy* proxy : proxies)
            g_object_unref(proxy);
    FDevices.clear();
    for (GUPnPControlPoint* point : FControlPoints) {
        g_signal_handlers_disconnect_by_data(point, this);
        g_signal_handlers_disconnect_by_data(gupnp_control_point_get_context(point), this);
        g_object_unref(point);
    }
    FControlPoints.clear();
    if (FManager) {
        g_signal_handlers_disconnect_by_data(FManager, this);
        g_object_unref(FManager);
        FManager = nullptr;
    }
}

// GObject signals need plain functions, so this and the four handlers below get the object back
// from the user data and pass the call on.
void TCastNetwork::ContextAvailable(GUPnPContextManager*, void* context, void* self) {
    static_cast<TCastNetwork*>(self)->OnContext(context);
}

void TCastNetwork::ContextUnavailable(GUPnPContextManager*, void* context, void* self) {
    static_cast<TCastNetwork*>(self)->OnContextGone(context);
}

void TCastNetwork::DeviceAvailable(GUPnPControlPoint*, GUPnPDeviceProxy* proxy, void* self) {
    static_cast<TCastNetwork*>(self)->OnDevice(proxy);
}

void TCastNetwork::DeviceUnavailable(GUPnPControlPoint*, GUPnPDeviceProxy* proxy, void* self) {
    static_cast<TCastNetwork*>(self)->OnDeviceGone(proxy);
}

void TCastNetwork::MessageReceived(GSSDPClient*, const char*, unsigned, int,
                                   SoupMessageHeaders* headers, void* self) {
    static_cast<TCastNetwork*>(self)->OnMessage(headers);
}

// Loopback hears the announcements of renderers on this machine's other networks too, and keeps
// them listed after their network went: a renderer counts only over a network that reaches it.
void TCastNetwork::OnContext(void* rawContext) {
    auto* context = GUPNP_CONTEXT(rawContext);
    GInetAddress* address = gssdp_client_get_address(GSSDP_CLIENT(context));
    const bool loopback = address && g_inet_address_get_is_loopback(address);
    if (address)
        g_object_unref(address);
    if (loopback)
        return;
    soup_session_set_timeout(gupnp_context_get_session(context), kHttpTimeoutSecs);
    GUPnPControlPoint* point = gupnp_control_point_new(context, kMediaRenderer);
    g_signal_connect(point, "device-proxy-available", G_CALLBACK(DeviceAvailable), this);
    g_signal_connect(point, "device-proxy-unavailable", G_CALLBACK(DeviceUnavailable), this);
    // Activated after the handlers are connected, so that no renderer found by the search is
    // missed.
    gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(point), TRUE);
    // The manager keeps its own reference while the context lasts; the one stored in
    // FControlPoints is released in OnContextGone or Shutdown.
    gupnp_context_manager_manage_control_point(FManager, point);
    FControlPoints.push_back(point);
    // The control point keeps a renderer it knows without a word on each announcement; a silent
    // renderer comes back by hearing them here.
    g_signal_connect(context, "message-received", G_CALLBACK(MessageReceived), this);
    LogValue(LogSender{"TCastNetwork"}, "#Looking for renderers on",
             QString::fromUtf8(gssdp_client_get_interface(GSSDP_CLIENT(context))));
}

// A network that went (a cable pulled, a Wi-Fi left) takes the renderers seen only over it.
void TCastNetwork::OnContextGone(void* rawContext) {
    auto* context = GUPNP_CONTEXT(rawContext);
    LogValue(LogSender{"TCastNetwork"}, "#Network gone",
             QString::fromUtf8(gssdp_client_get_interface(GSSDP_CLIENT(context))));
    // Collected first, because OnDeviceGone erases from the very lists this loop walks.
    std::vector<GUPnPDeviceProxy*> gone;
    for (const auto& [udn, proxies] : FDevices)
        for (GUPnPDeviceProxy* proxy : proxies)
            if (gupnp_device_info_get_context(GUPNP_DEVICE_INFO(proxy)) == context)
                gone.push_back(proxy);
    // Goes the same way as a goodbye: a renderer also seen over another network keeps that proxy
    // and is not reported lost.
    for (GUPnPDeviceProxy* proxy : gone)
        OnDeviceGone(proxy);
    std::erase_if(FControlPoints, [this, context](GUPnPControlPoint* point) {
        if (gupnp_control_point_get_context(point) != context)
            return false;
        g_signal_handlers_disconnect_by_data(point, this);
        g_signal_handlers_disconnect_by_data(context, this);
        g_object_unref(point);
        return true;
    });
}

// A renderer reached over both cable and Wi-Fi gives two proxies under one UDN, but Appeared is
// called for the first alone. The tests come before the lookup in FDevices, since operator[] would
// leave an empty entry for a rejected device.
void TCastNetwork::OnDevice(GUPnPDeviceProxy* proxy) {
    const std::string udn = UdnOf(proxy);
    if (udn.empty() || !HasAvTransport(proxy))
        return;
    auto& proxies = FDevices[udn];
    // A silent renderer seen anew (its description moved with a restart) is back.
    const bool first = proxies.empty() || FSilent.erase(udn) > 0;
    // This reference keeps the proxy alive until OnDeviceGone or Shutdown drops it.
    proxies.push_back(GUPNP_DEVICE_PROXY(g_object_ref(proxy)));
    if (first && FListener.Appeared)
        FListener.Appeared(RendererFrom(proxy));
}

// Matches by pointer, as proxies of the same renderer share a UDN. A proxy that OnDevice turned
// down is not found and is ignored. With two proxies listed, the first to go changes just the
// list; the second brings the loss.
void TCastNetwork::OnDeviceGone(GUPnPDeviceProxy* proxy) {
    const std::string udn = UdnOf(proxy);
    auto found = FDevices.find(udn);
    if (found == FDevices.end())
        return;
    auto& proxies = found->second;
    auto it = std::find(proxies.begin(), proxies.end(), proxy);
    if (it == proxies.end())
        return;
    g_object_unref(*it);
    proxies.erase(it);
    if (!proxies.empty())
        return;
    // Erased before anyone is told, so a watcher that calls ServicesOf gets no services for this
    // renderer.
    FDevices.erase(found);
    FSilent.erase(udn);
    const QString qudn = QString::fromStdString(udn);
    // The functions are copied out because a watcher may call WatchLoss or Unwatch, which would
    // change FLossWatches during the loop. They run before the listener hears of the loss.
    std::vector<std::function<void()>> watchers;
    for (auto& [id, watch] : FLossWatches)
        if (watch.Udn == udn)
            watchers.push_back(watch.Fn);
    for (auto& fn : watchers)
        fn();
    if (FListener.Lost)
        FListener.Lost(qudn);
}

// Reports a renderer as lost but keeps its proxies, so OnMessage can bring it back without a new
// discovery. An unknown UDN, or one already silent, does nothing; loss watches are not called
// here.
void TCastNetwork::MarkSilent(const QString& udn) {
    const std::string key = udn.toStdString();
    if (!FDevices.contains(key) || !FSilent.insert(key).second)
        return;
    LogValue(LogSender{"TCastNetwork"}, "#Renderer silent", udn);
    if (FListener.Lost)
        FListener.Lost(udn);
}

// An announcement ("NTS: ssdp:alive") or a search answer (no NTS) from a silent renderer: its USN
// starts with its UDN ("uuid:...::urn:..."). A goodbye is left to the control point.
void TCastNetwork::OnMessage(SoupMessageHeaders* headers) {
    if (FSilent.empty() || !headers)
        return;
    const char* usn = soup_message_headers_get_one(headers, "USN");
    const char* nts = soup_message_headers_get_one(headers, "NTS");
    if (!usn || (nts && g_ascii_strcasecmp(nts, "ssdp:byebye") == 0))
        return;
    const std::string_view said(usn);
    for (auto it = FSilent.begin(); it != FSilent.end(); ++it) {
        const std::string udn = *it; // outlives its erasure
        // The rest after the UDN must be empty or start with "::", so the silent uuid:ab is not
        // revived by a message from uuid:abc::urn.
        const bool same = said.starts_with(udn) &&
                          (said.size() == udn.size() || said.substr(udn.size()).starts_with("::"));
        if (!same)
            continue;
        FSilent.erase(it);
        const auto found = FDevices.find(udn);
        if (found != FDevices.end() && !found->second.empty() && FListener.Appeared) {
            LogValue(LogSender{"TCastNetwork"}, "#Renderer back", QString::fromStdString(udn));
            FListener.Appeared(RendererFrom(found->second.front()));
        }
        return;
    }
}

// An unknown or silent renderer gets an empty result. Otherwise the services come from the oldest
// proxy still listed, as new references that the receiver has to release. OnDevice has made sure
// of AVTransport, but RenderingControl may be missing.
TCastNetwork::TServices TCastNetwork::ServicesOf(const QString& udn) const {
    TServices services;
    const std::string key = udn.toStdString();
    auto found = FDevices.find(key);
    if (found == FDevices.end() || found->second.empty() || FSilent.contains(key))
        return services;
    GUPnPDeviceInfo* info = GUPNP_DEVICE_INFO(found->second.front());
    services.AvTransport = GUPNP_SERVICE_PROXY(gupnp_device_info_get_service(info, kAvTransport));
    if (GUPnPServiceInfo* rc = gupnp_device_info_get_service(info, kRenderingControl))
        services.RenderingControl = GUPNP_SERVICE_PROXY(rc);
    return services;
}

// The UDN need not be known yet. Ids count upwards and are not reused after Unwatch, so an old id
// cannot remove a newer watch. A watch stays registered after it has fired.
int TCastNetwork::WatchLoss(const QString& udn, std::function<void()> fn) {
    const int id = FNextWatch++;
    FLossWatches[id] = TLossWatch{udn.toStdString(), std::move(fn)};
    return id;
}

// An id that is no longer registered has no effect.
void TCastNetwork::Unwatch(int id) {
    FLossWatches.erase(id);
}
