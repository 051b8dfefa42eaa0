/*
 * Keeps a table from request path to fault and turns text such as "/json/stats=delay:300" into an
 * entry for it. Parse only fills its output arguments; the caller stores the result with Set. One
 * mutex guards the table, and For returns a copy, so server threads can look faults up while a
 * test changes them.
 */
#include "FaultPlan.h"

#include <charconv>

namespace fakes {

void FaultPlan::Set(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    // None is not stored but removes the entry, so a path set to "none" falls back to the "*"
    // fault if there is one.
    if (fault.kind == FaultKind::None)
        faults_.erase(path);
    else
        faults_[path] = fault;
}

void FaultPlan::Clear(const std::string& path) {
    std::lock_guard lock(mutex_);
    faults_.erase(path);
}

void FaultPlan::ClearAll() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultPlan::For(const std::string& path) const {
    std::lock_guard lock(mutex_);
    if (auto it = faults_.find(path); it != faults_.end())
        return it->second;
    if (auto it = faults_.find("*"); it != faults_.end())
        return it->second;
    return std::nullopt;
}

bool FaultPlan::Parse(const std::string& spec, std::string& path, Fault& fault,
                      std::string& error) {
    std::string kindText = spec;
    path = "*";
    // The first '=' ends the path; without one the whole text is the kind and the path stays "*".
    if (auto eq = spec.find('='); eq != std::string::npos) {
        path = spec.substr(0, eq);
        kindText = spec.substr(eq + 1);
    }
    std::string valueText;
    if (auto colon = kindText.find(':'); colon != std::string::npos) {
        valueText = kindText.substr(colon + 1);
        kindText = kindText.substr(0, colon);
    }
    static const std::map<std::string, FaultKind> kinds = {
        {"none", FaultKind::None},   {"delay", FaultKind::Delay},   {"status", FaultKind::Status},
        {"close", FaultKind::Close}, {"silent", FaultKind::Silent}, {"garbage", FaultKind::Garbage},
    };
    auto kind = kinds.find(kindText);
    if (kind == kinds.end() || path.empty()) {
        error = "bad fault '" + spec + "': use [PATH=]delay:MS|status:CODE|close|silent|garbage";
        return false;
    }
    fault = {kind->second, 0};
    if (fault.kind == FaultKind::Status)
        fault.value = 500;
    if (!valueText.empty()) {
        auto [end, ec] =
            std::from_chars(valueText.data(), valueText.data() + valueText.size(), fault.value);
        // The number must use up the whole text, so "delay:300ms" is refused, as are negative and
        // overflowing values.
        if (ec != std::errc() || end != valueText.data() + valueText.size() || fault.value < 0) {
            error = "bad fault value in '" + spec + "'";
            return false;
        }
    }
    return true;
}

} // namespace fakes
