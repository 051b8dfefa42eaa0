#pragma once

#include <QByteArray>
#include <algorithm>
#include <vector>

// The middle of the measured values (the mean of the two middle ones for an even count); 0 for
// none. Medians, not means: one slow round on a shared machine must not move the figure.
inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Benches that paint run offscreen unless a platform was asked for.
inline void DefaultToOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
