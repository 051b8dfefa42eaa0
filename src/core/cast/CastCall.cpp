/*
 * Sends one UPnP action and reports its end as a TCastCallResult, with a timer racing the answer.
 * CallWithDeadline allocates a TPendingCall that both callbacks share; the timer merely flags and
 * cancels it, while Answered reports the result and frees it. Both run on the same main context,
 * so the record needs no lock.
 */
#include "core/cast/CastCall.h"

#include <libgupnp/gupnp.h>

namespace {

struct TPendingCall {
    GUPnPServiceProxy* Service = nullptr;
    GUPnPServiceProxyAction* Action = nullptr;
    GCancellable* Cancel = nullptr;
    GSource* Deadline = nullptr;
    bool TimedOut = false;
    TCastReadResult Read;
    std::function<void(const TCastCallResult&)> Done;

    // Destroying the source, not just dropping the reference, keeps DeadlinePassed from firing
    // later with a freed record.
    ~TPendingCall() {
        if (Deadline) {
            g_source_destroy(Deadline);
            g_source_unref(Deadline);
        }
        g_object_unref(Cancel);
        g_object_unref(Service);
        gupnp_service_proxy_action_unref(Action);
    }
};

TCastCallResult ResultOf(const GError* error) {
    TCastCallResult result;
    result.Message = QString::fromUtf8(error->message);
    if (error->domain == GUPNP_CONTROL_ERROR) {
        result.Kind = TCastCallResult::TKind::Refused;
        result.Code = error->code;
    } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        result.Kind = TCastCallResult::TKind::Cancelled;
    } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
        result.Kind = TCastCallResult::TKind::TimedOut;
    } else {
        result.Kind = TCastCallResult::TKind::Unreachable;
    }
    return result;
}

// Does not call Done itself: the cancelled exchange still ends in Answered, which reports TimedOut
// because of the flag.
gboolean DeadlinePassed(gpointer data) {
    auto* call = static_cast<TPendingCall*>(data);
    call->TimedOut = true;
    g_cancellable_cancel(call->Cancel);
    return G_SOURCE_REMOVE;
}

void Answered(GObject* source, GAsyncResult* asyncResult, gpointer data) {
    auto* call = static_cast<TPendingCall*>(data);
    GError* error = nullptr;
    gupnp_service_proxy_call_action_finish(GUPNP_SERVICE_PROXY(source), asyncResult, &error);
    // Read's return value is not looked at; the error it fills decides. Without a Read the result
    // is fetched anyway, so that a UPnP fault such as 714 shows up.
    if (!error && call->Read)
        call->Read(call->Action, &error);
    else if (!error)
        gupnp_service_proxy_action_get_result(call->Action, &error, nullptr);
    TCastCallResult result;
    // The flag wins over the error, which would otherwise read as Cancelled.
    if (call->TimedOut) {
        result.Kind = TCastCallResult::TKind::TimedOut;
    } else if (error) {
        result = ResultOf(error);
    }
    if (error)
        g_error_free(error);
    // The record is freed before done runs, so done may start another call without this one still
    // holding its service.
    auto done = std::move(call->Done);
    delete call;
    if (done)
        done(result);
}

} // namespace

void CallWithDeadline(GUPnPServiceProxy* service, GUPnPServiceProxyAction* action, int deadlineMs,
                      TCastReadResult read, std::function<void(const TCastCallResult&)> done) {
    auto* call = new TPendingCall;
    call->Service = GUPNP_SERVICE_PROXY(g_object_ref(service));
    call->Action = action;
    call->Cancel = g_cancellable_new();
    call->Read = std::move(read);
    call->Done = std::move(done);
    call->Deadline = g_timeout_source_new(guint(deadlineMs));
    g_source_set_callback(call->Deadline, DeadlinePassed, call, nullptr);
    // Attaches to the calling thread's default context, so this must be called on the loop's
    // thread for the timer to run there.
    g_source_attach(call->Deadline, g_main_context_get_thread_default());
    gupnp_service_proxy_call_action_async(service, action, call->Cancel, Answered, call);
}
