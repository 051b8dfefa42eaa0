#pragma once

#include <cstdint>
#include <vector>

// Level meter data taken straight from the waveform: each column shows the mean of two
// neighbouring sample values spread over the column's segments, so silence sits in the middle.
namespace ScopeLevels {
constexpr int kValues = 1024; // sample values per read (16-bit, channels interleaved)
constexpr int kColumns = 24;
constexpr int kSteps = 20;

// One level (0..steps-1) per column for `values` (normally kValues of them).
std::vector<int> Compute(const int16_t* values, int count, int columns = kColumns,
                         int steps = kSteps);
// The level every column shows for silence.
int SilenceLevel(int steps = kSteps);
} // namespace ScopeLevels
