#pragma once

#include <functional>
#include <memory>

// The GLib main loop the UPnP stack runs on, on a thread of its own: discovery and every SOAP
// call are asynchronous on that loop, so neither the UI thread nor Qt's event loop ever waits
// for a renderer. Work reaches the loop through Invoke; GUPnP objects are made, used and freed
// only inside such work.
class TCastLoop {
public:
    TCastLoop();
    // Quits the loop and joins its thread. Nothing on the loop blocks (every call is
    // asynchronous), so the join returns as soon as the work in hand has run.
    ~TCastLoop();
    TCastLoop(const TCastLoop&) = delete;
    TCastLoop& operator=(const TCastLoop&) = delete;

    // Runs fn on the loop's thread, in order; after destruction has begun fn is dropped.
    void Invoke(std::function<void()> fn);
    // Whether the caller runs on the loop's thread.
    bool OnLoop() const;

private:
    struct State;
    std::shared_ptr<State> FState;
};
