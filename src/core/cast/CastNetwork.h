#pragma once

#include "core/cast/CastLoop.h"
#include "core/cast/CastRenderer.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

typedef struct _GUPnPContextManager GUPnPContextManager;
typedef struct _GUPnPControlPoint GUPnPControlPoint;
typedef struct _GUPnPDeviceProxy GUPnPDeviceProxy;
typedef struct _GUPnPServiceProxy GUPnPServiceProxy;
typedef struct _GSSDPClient GSSDPClient;
typedef struct _SoupMessageHeaders SoupMessageHeaders;

// The UPnP side of casting, living on its own loop: one control point for media renderers on
// every network the machine joins, and the renderers they found. A renderer seen on several
// networks counts once (by its UDN) and is lost only when the last of them lets it go, by a
// goodbye or by its announcement expiring. A renderer that stopped answering (MarkSilent) is
// lost at once rather than when its announcement expires, and found again by its next
// announcement or search answer. Everything but construction, destruction and Loop() runs on
// the loop's thread.
class TCastNetwork {
public:
    struct TListener {
        std::function<void(const TCastRenderer&)> Appeared;
        std::function<void(const QString& udn)> Lost;
    };
    // The two services a cast needs; refs owned by the caller (g_object_unref), null when the
    // renderer lacks one.
    struct TServices {
        GUPnPServiceProxy* AvTransport = nullptr;
        GUPnPServiceProxy* RenderingControl = nullptr;
    };

    explicit TCastNetwork(TListener listener);
    // Frees the UPnP objects on the loop, then ends the loop.
    ~TCastNetwork();
    TCastNetwork(const TCastNetwork&) = delete;
    TCastNetwork& operator=(const TCastNetwork&) = delete;

    TCastLoop& Loop() { return *FLoop; }

    // On the loop: the renderer's services, or none when it is not (or no longer) known.
    TServices ServicesOf(const QString& udn) const;
    // On the loop: fn runs when the renderer with this UDN is lost; the returned id removes it.
    int WatchLoss(const QString& udn, std::function<void()> fn);
    void Unwatch(int id);
    // On the loop: the renderer no longer answers (a cast's polls went unanswered). It is lost
    // now and stays so until it announces itself again.
    void MarkSilent(const QString& udn);

private:
    void Start();
    void Shutdown();
    void OnContext(void* context);
    void OnContextGone(void* context);
    void OnDevice(GUPnPDeviceProxy* proxy);
    void OnDeviceGone(GUPnPDeviceProxy* proxy);
    void OnMessage(SoupMessageHeaders* headers);

    static void ContextAvailable(GUPnPContextManager*, void* context, void* self);
    static void ContextUnavailable(GUPnPContextManager*, void* context, void* self);
    static void DeviceAvailable(GUPnPControlPoint*, GUPnPDeviceProxy* proxy, void* self);
    static void DeviceUnavailable(GUPnPControlPoint*, GUPnPDeviceProxy* proxy, void* self);
    static void MessageReceived(GSSDPClient*, const char* fromIp, unsigned fromPort, int type,
                                SoupMessageHeaders* headers, void* self);

    struct TLossWatch {
        std::string Udn;
        std::function<void()> Fn;
    };

    TListener FListener;
    GUPnPContextManager* FManager = nullptr;
    std::vector<GUPnPControlPoint*> FControlPoints;
    std::map<std::string, std::vector<GUPnPDeviceProxy*>> FDevices;
    std::set<std::string> FSilent; // known devices that stopped answering, unlisted for now
    std::map<int, TLossWatch> FLossWatches;
    int FNextWatch = 1;
    std::unique_ptr<TCastLoop> FLoop;
};

// The renderer as its description names it (on the loop).
TCastRenderer RendererFrom(GUPnPDeviceProxy* proxy);
