#include "engine/core/QuantileHistogram.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void QuantileHistogram::Add(double value) {
    ++_count;
    if (!(value > 0.0)) {
        ++_zeros;
        return;
    }
    _max = std::max(_max, value);
    const double position = std::log(value / kLowest) / std::log(kRatio);
    const int bucket = position < 0.0 ? 0 : static_cast<int>(std::min(position, static_cast<double>(kBuckets - 1)));
    ++_buckets[static_cast<std::size_t>(bucket)];
}

void QuantileHistogram::Clear() {
    _buckets.fill(0);
    _zeros = _count = 0;
    _max = 0.0;
}

double QuantileHistogram::Quantile(double q) const {
    if (_count == 0) return 0.0;
    q = std::clamp(q, 0.0, 1.0);
    // The sample at place q x count of the sorted samples (the median: the upper middle one).
    const std::uint64_t rank = std::min(_count - 1, static_cast<std::uint64_t>(q * static_cast<double>(_count)));
    if (rank + 1 == _count) return _max;
    if (rank < _zeros) return 0.0;
    std::uint64_t seen = _zeros;
    for (int b = 0; b < kBuckets; ++b) {
        seen += _buckets[static_cast<std::size_t>(b)];
        if (seen > rank) {
            // The bucket's geometric middle, never above the largest sample.
            return std::min(_max, kLowest * std::pow(kRatio, b + 0.5));
        }
    }
    return _max;
}

}  // namespace Engine
