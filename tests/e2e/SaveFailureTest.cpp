// Runs whose saving fails say so: a journal the disk cannot take, a store another process keeps
// locked. And several copies started at once on one new data folder all start.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "RooftopRun.h"
#include "support/LockedStoreFile.h"

namespace Rooftop::EndToEnd {
namespace {

TEST(SaveFailure, AJournalTheDiskCannotTakeIsAnErrorNamingItsPath) {
    const std::string folder = FreshFolder("journal-full");
    const RunResult run =
        RunRooftop(folder, "--headless --autoplay --levels 1 --data-dir data --seed 2 --record /dev/full");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Here the header line already fails; a disk that fills later is said when the journal closes.
    EXPECT_NE(run.err.find("rooftop: the journal /dev/full c"), std::string::npos) << run.err;
}

TEST(SaveFailure, ALockedStoreIsWaitedForOnceAndTheRunSaysItsProgressWasNotSaved) {
    const std::string folder = FreshFolder("locked-store");
    ASSERT_EQ(RunRooftop(folder, "--headless --frames 2 --data-dir data").exitCode, 0);
    Engine::Testing::LockedStoreFile lock(folder + "/data/prefs.db");
    ASSERT_TRUE(lock.held());
    const RunResult run = RunRooftop(folder, "--headless --autoplay --levels 1 --data-dir data --seed 2");
    EXPECT_EQ(run.exitCode, 1) << "a headless run whose saving failed fails";
    EXPECT_EQ(run.After("autoplay: "), "1 level(s) played, 1 won, 0 lost") << run.out;
    EXPECT_EQ(run.After("progress: "), "") << "no progress is claimed as saved";
    EXPECT_NE(run.out.find("progress NOT SAVED (this session only): next level 2"), std::string::npos) << run.out;
    std::size_t warnings = 0;
    for (std::size_t at = run.err.find("will not be saved"); at != std::string::npos;
         at = run.err.find("will not be saved", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << run.err;
    EXPECT_NE(run.err.find("rooftop: progress and settings were not saved to"), std::string::npos) << run.err;
}

TEST(SaveFailure, CopiesStartedAtOnceOnOneNewDataFolderAllStart) {
    constexpr int kRounds = 3, kCopies = 4;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = FreshFolder("copies-" + std::to_string(round));
        std::vector<RunResult> runs(kCopies);
        std::vector<std::thread> copies;
        for (int i = 0; i < kCopies; ++i)
            copies.emplace_back([&, i] { runs[i] = RunRooftop(folder, "--headless --frames 30 --data-dir shared"); });
        for (std::thread& copy : copies) copy.join();
        for (int i = 0; i < kCopies; ++i)
            EXPECT_EQ(runs[i].exitCode, 0) << "round " << round << ", copy " << i << ":\n" << runs[i].err;
    }
}

}  // namespace
}  // namespace Rooftop::EndToEnd
