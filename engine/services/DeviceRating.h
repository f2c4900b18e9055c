#pragma once
// Rates how capable this machine is, for choosing a graphics quality at first launch.
// Scale 0..100: a mid-range phone (8 cores, 4 GiB, hardware GPU, ReferenceWorkloadSeconds for
// the workload) scores about 50; 0 means "cannot rate" (machine facts missing or never run).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct MachineFacts {
    unsigned CpuCores = 0;          // logical cores; 0 when unknown
    std::uint64_t MemoryBytes = 0;  // physical memory in bytes; 0 when unknown
};

class DeviceRating {
public:
    // Workload seconds of the reference phone: the figure that scores 50 on the CPU axis
    // (an AMD EPYC server core takes about 5.5 ms; a phone's big core is taken as 2.7 times slower).
    static constexpr double ReferenceWorkloadSeconds = 0.015;
    static constexpr int Rounds = 3;

    using FactsSource = std::function<MachineFacts()>;

    // facts: where cores and memory come from; empty means ReadMachineFacts.
    explicit DeviceRating(FactsSource facts = {});

    // The GL renderer string, once the renderer knows it; software renderers score lower.
    void SetRendererString(std::string renderer) { _renderer = std::move(renderer); }
    const std::string& RendererString() const { return _renderer; }

    // Runs the workload Rounds times, scores each round with the machine facts and returns the
    // average (also kept for AverageScore). 0 (logged) when the facts are missing.
    double RunAndScore();
    // The average of the last RunAndScore; 0 before any.
    double AverageScore() const { return _averageScore; }
    const std::vector<double>& RoundScores() const { return _roundScores; }

    // Pure scoring: 0 when cores or memory are unknown, else 1..100.
    static double Score(const MachineFacts& facts, const std::string& renderer, double workloadSeconds);
    // The fixed CPU workload (integer hashing, shuffling, sorting); its checksum never changes.
    static std::uint64_t RunWorkload();
    static MachineFacts ReadMachineFacts();
    // Total memory from the text of /proc/meminfo ("MemTotal: N kB"); 0 if the line is missing or malformed.
    static std::uint64_t MemoryFromMeminfo(const std::string& text);
    static bool IsSoftwareRenderer(const std::string& renderer);

private:
    FactsSource _facts;
    std::string _renderer;
    std::vector<double> _roundScores;
    double _averageScore = 0.0;
};

}  // namespace Engine
