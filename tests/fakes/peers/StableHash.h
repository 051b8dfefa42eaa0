#pragma once

#include <cstdint>
#include <string>

namespace fakes {

// FNV-1a: a stable number per text, so a name or a query always gets the same made-up data.
inline uint32_t StableHash(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

} // namespace fakes
