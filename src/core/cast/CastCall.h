#pragma once

#include <QString>
#include <functional>

typedef struct _GUPnPServiceProxy GUPnPServiceProxy;
typedef struct _GUPnPServiceProxyAction GUPnPServiceProxyAction;
typedef struct _GError GError;

// How a SOAP exchange with a renderer ended.
struct TCastCallResult {
    enum class TKind {
        Done,        // the renderer did it
        Refused,     // it answered with a UPnP error (Code, e.g. 714, and its description)
        Unreachable, // no answer: connection refused, reset, or the network is gone
        TimedOut,    // no answer before the deadline
        Cancelled,   // given up on our side
    };
    TKind Kind = TKind::Done;
    int Code = 0;
    QString Message;

    bool Ok() const { return Kind == TKind::Done; }
};

// The action's own output, read while the answer is at hand (gupnp_service_proxy_action_get_result
// with the action's out arguments); returns false with the error filled for a UPnP fault.
using TCastReadResult = std::function<bool(GUPnPServiceProxyAction* action, GError** error)>;

// Sends the action (taking it) to the service and calls done on the loop's thread exactly once:
// with the answer, a UPnP error, or TimedOut when deadlineMs passed first. The call is
// abandoned, not waited for, when its deadline passes.
void CallWithDeadline(GUPnPServiceProxy* service, GUPnPServiceProxyAction* action, int deadlineMs,
                      TCastReadResult read, std::function<void(const TCastCallResult&)> done);
