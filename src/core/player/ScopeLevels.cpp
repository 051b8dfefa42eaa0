/*
 * Spreads a block of samples over meter columns, computing the inner ones and copying the two
 * edges from their neighbours.
 */
#include "core/player/ScopeLevels.h"

#include <cmath>

namespace ScopeLevels {

int SilenceLevel(int steps) {
    return steps / 2;
}

std::vector<int> Compute(const int16_t* values, int count, int columns, int steps) {
    std::vector<int> levels(static_cast<std::size_t>(columns > 0 ? columns : 0), 0);
    if (columns < 3 || count < 2 || values == nullptr)
        return levels;
    const int zero = steps / 2;
    const double step = static_cast<double>(kValues) / (columns - 1);
    for (int i = 1; i <= columns - 2; ++i) {
        // Nearest integer, ties to even, as the meter has always rounded.
        auto k = static_cast<int>(std::nearbyint(i * step));
        // Keeps the pair k and k + 1 inside the block.
        if (k < 1 || k + 1 >= count)
            k = count - 2;
        // With 20 steps, a mean of 32767 gives 10 + 9 = 19, and -32768 gives 10 - 10 = 0.
        const double mean = (static_cast<double>(values[k]) + values[k + 1]) / 2.0;
        levels[static_cast<std::size_t>(i)] =
            zero + static_cast<int>(std::trunc(mean * steps / 65535.0));
    }
    levels.front() = levels[1];
    levels.back() = levels[static_cast<std::size_t>(columns - 2)];
    return levels;
}

} // namespace ScopeLevels
