#pragma once
// Quantiles of a long run of non-negative samples (frame times, allocations per frame) in fixed
// memory: counts in logarithmic buckets one percent wide from 1e-4 to 1e7, zero counted
// exactly, and the largest sample kept as it was. A session of any length keeps the same few
// kilobytes; a quantile is within half a percent of the sample it stands for.
//   QuantileHistogram frames;
//   frames.Add(milliseconds);
//   double median = frames.Quantile(0.5);

#include <array>
#include <cstdint>

namespace Engine {

class QuantileHistogram {
public:
    // Negative and not-a-number samples count as zero; samples beyond the range in the end buckets.
    void Add(double value);
    void Clear();

    std::uint64_t count() const { return _count; }
    double max() const { return _max; }
    // The sample at place q x count (q in 0..1) of those added, sorted: 0 when none were; q = 1
    // gives the largest exactly.
    double Quantile(double q) const;

private:
    static constexpr double kLowest = 1e-4;
    static constexpr double kRatio = 1.01;  // bucket width factor; the middle is within 0.5 %
    static constexpr int kBuckets = 2546;   // log(1e7 / 1e-4) / log(1.01), rounded up

    std::array<std::uint32_t, kBuckets> _buckets{};
    std::uint64_t _zeros = 0, _count = 0;
    double _max = 0.0;
};

}  // namespace Engine
