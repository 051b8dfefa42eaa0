#include "core/player/ScopeLevels.h"

#include <algorithm>
#include <cmath>

namespace ScopeLevels {

namespace {

// The index the scope reads for column i: nearest integer, a tie going to the even one.
int SampleIndexForColumn(int column, double step) {
    const int k = static_cast<int>(std::nearbyint(column * step));
    return (k < 1 || k > 2 * cScopeSamples) ? 2 * cScopeSamples : k;
}

int SampleAt(std::span<const qint16> samples, int index) {
    return index < static_cast<int>(samples.size()) ? samples[static_cast<size_t>(index)] : 0;
}

} // namespace

std::vector<int> ComputeScopeLevels(std::span<const qint16> samples, int channels, int steps) {
    if (channels <= 0 || steps <= 0)
        return {};
    const int zeroLine = steps / 2;
    std::vector<int> levels(static_cast<size_t>(channels), zeroLine);
    if (channels < 3)
        return levels;
    const double step = static_cast<double>(cScopeSamples) / (channels - 1);
    for (int i = 1; i <= channels - 2; ++i) {
        const int k = SampleIndexForColumn(i, step);
        const double mean = (SampleAt(samples, k) + SampleAt(samples, k + 1)) / 2.0;
        const int swing = static_cast<int>(std::trunc(mean * steps / 65535.0));
        levels[static_cast<size_t>(i)] = std::clamp(zeroLine + swing, 0, steps);
    }
    levels.front() = levels[1];
    levels.back() = levels[static_cast<size_t>(channels - 2)];
    return levels;
}

} // namespace ScopeLevels
