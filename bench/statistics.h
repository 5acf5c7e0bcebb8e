#pragma once
// Figures of a run of measured times.

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace bench {

// The value below which `share` (0..1) of the values lie.
inline double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

inline double Sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

}  // namespace bench
