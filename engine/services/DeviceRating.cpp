/*
 * Rates a machine from 1 to 100 by timing a fixed workload and combining the speed with core
 * count, memory and renderer. `RunAndScore` fetches the facts once, then times `RunWorkload` for
 * each round, passes the time to `Score` and averages the round scores. `Score` multiplies four
 * clamped ratios to a reference phone, each raised to its weight. A result of 0 lies outside the
 * scale and means that the core count or memory size was missing.
 */
#include "engine/services/DeviceRating.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <sstream>

namespace Engine {

namespace {

// The reference phone on the other axes.
constexpr double ReferenceCores = 8.0;
constexpr double ReferenceMemoryBytes = 4.0 * 1024 * 1024 * 1024;
// The score when every ratio is 1, since 1 to any power leaves it unchanged.
constexpr double ReferenceScore = 50.0;

// Weights of the axes in the geometric mean (they sum to 1): single-core speed first, then the
// renderer, since a software rasteriser caps the graphics quality whatever the CPU does.
constexpr double CpuWeight = 0.5;
constexpr double CoresWeight = 0.15;
constexpr double MemoryWeight = 0.1;
constexpr double RendererWeight = 0.25;
// Raised to its weight of 0.25 this is about 0.56, so a reference phone with a software renderer
// drops from 50 to about 28.
constexpr double SoftwareRendererFactor = 0.1;

// Clamping comes before the power, so one extreme axis has a bounded effect. Half the reference
// memory gives 0.5^0.1, about 0.93.
double Axis(double ratio, double low, double high, double weight) {
    return std::pow(std::clamp(ratio, low, high), weight);
}

// "      16318672 kB" -> 16318672; false for anything else or a value whose bytes overflow.
bool ParseKibibytes(const std::string& field, std::uint64_t& kibibytes) {
    const std::size_t digits = field.find_first_not_of(" \t");
    if (digits == std::string::npos) {
        return false;
    }
    const char* end = field.data() + field.size();
    const auto parsed = std::from_chars(field.data() + digits, end, kibibytes);
    // `from_chars` stops at the first non-digit, so the remainder must be exactly " kB": "2048 kB"
    // passes, "2048 MB" does not. The last test keeps the caller's multiplication by 1024 from
    // wrapping.
    return parsed.ec == std::errc() && std::string(parsed.ptr, end) == " kB" && kibibytes <= UINT64_MAX / 1024;
}

// Advances the caller's state in place. The state must not be zero, because zero maps to itself
// and the sequence would stay there.
std::uint32_t XorShift(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace

// An empty source is replaced, so `_facts` can be called without a check.
DeviceRating::DeviceRating(FactsSource facts) : _facts(facts ? std::move(facts) : FactsSource(&ReadMachineFacts)) {}

double DeviceRating::RunAndScore() {
    const MachineFacts facts = _facts();
    // Cleared before the facts are checked, so a run that cannot rate leaves no results of an
    // earlier one behind.
    _roundScores.clear();
    _averageScore = 0.0;
    if (facts.CpuCores == 0 || facts.MemoryBytes == 0) {
        Debug::LogWarning("DeviceRating: machine facts missing (cores " + std::to_string(facts.CpuCores) +
                          ", memory bytes " + std::to_string(facts.MemoryBytes) + "); cannot rate");
        return 0.0;
    }
    double sum = 0.0;
    for (int round = 0; round < Rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        volatile std::uint64_t checksum = RunWorkload();  // volatile: the work must not be optimised away
        (void)checksum;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // Each round is scored on its own and the scores are averaged, not the times, so the
        // clamps apply per round.
        _roundScores.push_back(Score(facts, _renderer, elapsed.count()));
        sum += _roundScores.back();
    }
    _averageScore = sum / Rounds;
    return _averageScore;
}

double DeviceRating::Score(const MachineFacts& facts, const std::string& renderer, double workloadSeconds) {
    if (facts.CpuCores == 0 || facts.MemoryBytes == 0) {
        return 0.0;
    }
    // A clock too coarse to see the workload reads as the fastest machine the scale knows.
    const double cpu = workloadSeconds > 0.0 ? ReferenceWorkloadSeconds / workloadSeconds : 1e9;
    const double score =
        ReferenceScore * Axis(cpu, 1.0 / 64, 8.0, CpuWeight) *
        Axis(facts.CpuCores / ReferenceCores, 1.0 / 8, 2.0, CoresWeight) *
        Axis(static_cast<double>(facts.MemoryBytes) / ReferenceMemoryBytes, 1.0 / 16, 2.0, MemoryWeight) *
        Axis(IsSoftwareRenderer(renderer) ? SoftwareRendererFactor : 1.0, 0.0, 1.0, RendererWeight);
    // The upper limit is needed: with every axis at its cap the product is about 168.
    return std::clamp(score, 1.0, 100.0);
}

std::uint64_t DeviceRating::RunWorkload() {
    constexpr std::size_t Count = 1 << 14;
    constexpr int Passes = 24;
    std::vector<std::uint32_t> data(Count);
    // A fixed seed gives every run the same data and so the same amount of work, which makes the
    // times comparable.
    std::uint32_t state = 2463534242u;
    for (auto& value : data) {
        value = XorShift(state);
    }
    std::uint64_t checksum = 0;
    for (int pass = 0; pass < Passes; ++pass) {
        // Scattered reads and writes, then a branchy sort of one slice.
        for (std::size_t i = 0; i < Count; ++i) {
            // The mask acts as a modulo only because `Count` is a power of two; another size would
            // leave some elements out of reach.
            std::swap(data[i], data[data[i] & (Count - 1)]);
            data[i] = data[i] * 2654435761u + static_cast<std::uint32_t>(pass);
        }
        // The sorted quarter rotates with the pass: pass 5 sorts elements 4096 to 8191, and 24
        // passes sort each quarter six times.
        const std::size_t slice = (static_cast<std::size_t>(pass) % 4) * (Count / 4);
        std::sort(data.begin() + static_cast<std::ptrdiff_t>(slice),
                  data.begin() + static_cast<std::ptrdiff_t>(slice + Count / 4));
        // Folding an element into the result makes it depend on the work of the pass.
        checksum = checksum * 31 + data[XorShift(state) & (Count - 1)];
    }
    return checksum;
}

std::uint64_t DeviceRating::MemoryFromMeminfo(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // `rfind` with position 0 tests only the start of the line. The 9 below is the length of
        // this prefix, so the two must change together.
        if (line.rfind("MemTotal:", 0) != 0) {
            continue;
        }
        std::uint64_t kibibytes = 0;
        if (!ParseKibibytes(line.substr(9), kibibytes)) {
            Debug::LogWarning("DeviceRating: /proc/meminfo field MemTotal is malformed: \"" + line + "\"");
            return 0;
        }
        return kibibytes * 1024;
    }
    // A text with no such line gives 0 without a warning, unlike a malformed one.
    return 0;
}

bool DeviceRating::IsSoftwareRenderer(const std::string& renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matched anywhere in the lowercased name, so a driver string with a version or vendor around
    // the marker still counts.
    for (const char* marker : {"llvmpipe", "softpipe", "swiftshader", "swrast", "software"}) {
        if (lower.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
