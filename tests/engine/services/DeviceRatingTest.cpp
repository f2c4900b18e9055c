/*
 * Checks how a machine's score is built from its facts, its renderer name and the time a workload
 * took. The static functions are called with fixed inputs, so their results repeat anywhere.
 * RunAndScore is run on objects that read the real machine or take their facts from a callable
 * passed to the constructor; because it really runs here, its positive results are checked by
 * range rather than by exact value.
 */
#include "engine/services/DeviceRating.h"

#include <gtest/gtest.h>

#include <string>

using Engine::DeviceRating;
using Engine::MachineFacts;

namespace {

constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;
const MachineFacts ReferencePhone{8, 4 * GiB};

}  // namespace

TEST(DeviceRating, ThisMachineGetsAScoreAboveZero) {
    DeviceRating rating;
    EXPECT_EQ(rating.AverageScore(), 0.0);  // nothing run yet
    const double score = rating.RunAndScore();
    EXPECT_GT(score, 0.0);
    EXPECT_LE(score, 100.0);
    EXPECT_EQ(rating.AverageScore(), score);
    EXPECT_EQ(rating.RoundScores().size(), static_cast<std::size_t>(DeviceRating::Rounds));
}

TEST(DeviceRating, MissingMachineFactsGiveZero) {
    // One missing fact is enough for zero: no cores with 4 GiB, or 8 cores with no memory, must
    // not earn a partial score.
    for (const MachineFacts& facts : {MachineFacts{0, 4 * GiB}, MachineFacts{8, 0}, MachineFacts{0, 0}}) {
        DeviceRating rating([facts] { return facts; });
        EXPECT_EQ(rating.RunAndScore(), 0.0);
        EXPECT_EQ(rating.AverageScore(), 0.0);
    }
}

TEST(DeviceRating, TheReferencePhoneScoresFifty) {
    EXPECT_DOUBLE_EQ(DeviceRating::Score(ReferencePhone, "Mali-G57", DeviceRating::ReferenceWorkloadSeconds), 50.0);
}

TEST(DeviceRating, ScoresOrderMachinesAndStayWithinTheScale) {
    const double reference = DeviceRating::ReferenceWorkloadSeconds;
    const double base = DeviceRating::Score(ReferencePhone, "", reference);
    EXPECT_GT(DeviceRating::Score(ReferencePhone, "", reference / 2), base);
    EXPECT_LT(DeviceRating::Score(ReferencePhone, "", reference * 2), base);
    EXPECT_GT(DeviceRating::Score({16, 4 * GiB}, "", reference), base);
    EXPECT_LT(DeviceRating::Score({8, 1 * GiB}, "", reference), base);
    EXPECT_LT(DeviceRating::Score(ReferencePhone, "llvmpipe (LLVM 15.0.6, 256 bits)", reference), base);
    EXPECT_EQ(DeviceRating::Score({64, 512 * GiB}, "", 1e-9), 100.0);
    // A workload time of zero must reach the cap of 100, not infinity or NaN.
    EXPECT_EQ(DeviceRating::Score({64, 512 * GiB}, "", 0.0), 100.0);
    // One core, 128 MiB, a software renderer and a million seconds still score at least 1, which
    // keeps a weak machine apart from the zero given for missing facts.
    const double weakest = DeviceRating::Score({1, GiB / 8}, "SwiftShader", 1e6);
    EXPECT_GE(weakest, 1.0);
    EXPECT_LT(weakest, base / 10);
}

TEST(DeviceRating, TheRendererStringIsUsed) {
    DeviceRating hardware([] { return ReferencePhone; });
    DeviceRating software([] { return ReferencePhone; });
    software.SetRendererString("llvmpipe");
    EXPECT_TRUE(DeviceRating::IsSoftwareRenderer(software.RendererString()));
    EXPECT_FALSE(DeviceRating::IsSoftwareRenderer("Adreno (TM) 619"));
    EXPECT_GT(hardware.RunAndScore(), 0.0);
    EXPECT_GT(software.RunAndScore(), 0.0);
}

TEST(DeviceRating, TheWorkloadIsDeterministic) {
    EXPECT_EQ(DeviceRating::RunWorkload(), DeviceRating::RunWorkload());
}

TEST(DeviceRating, ThisMachineReportsCoresAndMemory) {
    const MachineFacts facts = DeviceRating::ReadMachineFacts();
    EXPECT_GT(facts.CpuCores, 0u);
    EXPECT_GT(facts.MemoryBytes, 0u);
}

TEST(DeviceRating, MeminfoTextIsParsedStrictly) {
    struct Case {
        const char* text;
        std::uint64_t bytes;
    };
    // The kB figure is multiplied by 1024, so 2048 kB gives 2097152 bytes. Any other unit, a sign,
    // a missing number or a value too big for 64 bits gives 0.
    const Case cases[] = {
        {"MemTotal:       16318672 kB\nMemFree:  1 kB\n", 16318672ull * 1024},
        {"MemFree:  1 kB\nMemTotal: 2048 kB\n", 2048ull * 1024},
        {"MemFree:  1 kB\n", 0},
        {"MemTotal: -5 kB\n", 0},
        {"MemTotal: lots kB\n", 0},
        {"MemTotal: 12 MB\n", 0},
        {"MemTotal:\n", 0},
        {"MemTotal: 99999999999999999999 kB\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceRating::MemoryFromMeminfo(c.text), c.bytes) << c.text;
    }
}
