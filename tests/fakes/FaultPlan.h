#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace fakes {

enum class FaultKind {
    None,
    Delay,   // wait `value` ms, then answer normally
    Status,  // answer with HTTP status `value` and a short HTML page
    Close,   // send the status line and headers, then drop the connection
    Silent,  // accept the request and never answer (until the fault is cleared or the host stops)
    Garbage, // status 200 with a body that is no JSON (an HTML error page)
};

struct Fault {
    FaultKind kind = FaultKind::None;
    int value = 0;
};

// Faults per request path ("/json/stats") or for every path ("*"). Tests change them while the
// servers run; the by-hand program sets them from the command line.
class FaultPlan {
public:
    void Set(const std::string& path, Fault fault);
    void SetGlobal(Fault fault) { Set("*", fault); }
    void Clear(const std::string& path);
    void ClearAll();
    // The fault for a path: an exact path entry wins over the global one.
    std::optional<Fault> For(const std::string& path) const;

    // Parses "PATH=KIND[:VALUE]" or "KIND[:VALUE]" (global), KIND one of delay, status, close,
    // silent, garbage; false with a message on a bad spec.
    static bool Parse(const std::string& spec, std::string& path, Fault& fault, std::string& error);

private:
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

} // namespace fakes
