#pragma once

#include <cstdint>

// Where the listener is in a station's kept stream, in milliseconds.
struct TimeshiftPosition {
    bool paused = false;
    bool delayed = false;   // heard from the kept packets, not as they arrive
    int64_t behindMs = 0;   // how far behind live the listener hears
    int64_t bufferMs = 0;   // how far back the kept stream reaches
    int64_t positionMs = 0; // what is heard, counted from the start of the kept stream
};
