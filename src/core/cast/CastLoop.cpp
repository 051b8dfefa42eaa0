/*
 * Runs a GLib main loop on its own thread and feeds it functions as sources. Invoke wraps a
 * function in a heap record that GLib frees together with its source. The thread holds its own
 * reference to State, and the destructor queues the quit behind the waiting work, then joins.
 */
#include "core/cast/CastLoop.h"

#include <glib.h>
#include <mutex>
#include <thread>

struct TCastLoop::State {
    GMainContext* Context = nullptr;
    GMainLoop* Loop = nullptr;
    std::thread Thread;
    std::mutex Lock;
    bool Quitting = false;
};

namespace {

struct TInvocation {
    std::function<void()> Fn;
};

gboolean RunInvocation(gpointer data) {
    auto* invocation = static_cast<TInvocation*>(data);
    if (invocation->Fn)
        invocation->Fn();
    return G_SOURCE_REMOVE;
}

// Called when the source is destroyed, whether or not it ran, so what Fn captured is released
// either way.
void FreeInvocation(gpointer data) {
    delete static_cast<TInvocation*>(data);
}

} // namespace

TCastLoop::TCastLoop() : FState(std::make_shared<State>()) {
    FState->Context = g_main_context_new();
    FState->Loop = g_main_loop_new(FState->Context, FALSE);
    FState->Thread = std::thread([state = FState] {
        // Thread-default, so every GUPnP and libsoup source made on this thread attaches here
        // and never to the default context that Qt's own event loop may be running.
        g_main_context_push_thread_default(state->Context);
        g_main_loop_run(state->Loop);
        // Work posted while quitting still runs (it frees what it owns), then the loop ends.
        while (g_main_context_pending(state->Context))
            g_main_context_iteration(state->Context, FALSE);
        g_main_context_pop_thread_default(state->Context);
    });
}

// Must not run on the loop's own thread, which cannot join itself.
TCastLoop::~TCastLoop() {
    {
        std::lock_guard lock(FState->Lock);
        FState->Quitting = true;
    }
    GMainLoop* loop = FState->Loop;
    auto* quit = new TInvocation{[loop] { g_main_loop_quit(loop); }};
    // The low priority lets work already queued by Invoke at default priority run before the quit.
    // Since it is queued, the quit is not lost even if the loop has not started yet.
    g_main_context_invoke_full(FState->Context, G_PRIORITY_LOW, RunInvocation, quit,
                               FreeInvocation);
    if (FState->Thread.joinable())
        FState->Thread.join();
    g_main_loop_unref(FState->Loop);
    g_main_context_unref(FState->Context);
}

void TCastLoop::Invoke(std::function<void()> fn) {
    {
        std::lock_guard lock(FState->Lock);
        // While quitting, work from other threads is dropped, but work running on the loop may
        // still post follow-up work, which the thread drains before it ends.
        if (FState->Quitting && !OnLoop())
            return;
    }
    auto* invocation = new TInvocation{std::move(fn)};
    GSource* source = g_idle_source_new();
    // Idle sources start at a lower priority; the default one puts this work ahead of the quit.
    // Sources of equal priority run in the order they were attached.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, RunInvocation, invocation, FreeInvocation);
    g_source_attach(source, FState->Context);
    g_source_unref(source);
}

bool TCastLoop::OnLoop() const {
    return FState->Thread.get_id() == std::this_thread::get_id();
}
