#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

namespace ScopeLevels {

// Number of sample values the level meter reads per tick (one block of 16-bit PCM).
inline constexpr int cScopeSamples = 1024;

// Turns one block of interleaved 16-bit samples into the levels of an LED scope with
// `channels` columns of `steps` segments. Each inner column follows the average of two
// neighbouring samples around the zero line (steps / 2), so silence gives steps / 2 in every
// column; the two outer columns repeat their neighbours. Samples missing from a short block
// count as silence.
std::vector<int> ComputeScopeLevels(std::span<const qint16> samples, int channels, int steps);

} // namespace ScopeLevels
