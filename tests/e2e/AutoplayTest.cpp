// The game end to end, as `rooftop` runs headless with a fixed seed: the autopilot wins the first
// three levels; progress, coins and upgrades are stored and read back on a relaunch; a recorded
// run replays to the same coins and frame count; the same seed and frame times end in the same
// scene state.

#include <gtest/gtest.h>

#include "RooftopRun.h"

namespace Rooftop::EndToEnd {
namespace {

// The runs below use seed 2: the autopilot (its reaction delays and aim errors drawn from it) wins
// levels 1 to 3 on it.

// A level line without its frame timings, which differ from run to run.
std::string Outcome(const std::string& levelLine) {
    return levelLine.substr(0, levelLine.find(", frame median"));
}

TEST(Autoplay, WinsTheFirstThreeLevels) {
    const std::string folder = FreshFolder("wins");
    const RunResult run = RunRooftop(folder, "--headless --autoplay --levels 3 --data-dir data --seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::vector<std::string> levels = run.Lines("level ");
    ASSERT_EQ(levels.size(), 3u) << run.out;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[i].rfind("level " + std::to_string(i + 1) + ": won in ", 0), 0u) << levels[i];
        EXPECT_NE(levels[i].find(", shots "), std::string::npos) << levels[i];
    }
    EXPECT_EQ(run.After("autoplay: "), "3 level(s) played, 3 won, 0 lost");
}

TEST(Autoplay, ProgressCoinsAndUpgradesAreStoredAndReadBackOnRelaunch) {
    const std::string folder = FreshFolder("relaunch");
    const RunResult played = RunRooftop(folder, "--headless --autoplay --levels 2 --data-dir data --seed 2");
    ASSERT_EQ(played.exitCode, 0) << played.out;
    const std::string progress = played.After("progress: ");
    ASSERT_EQ(progress.rfind("next level 3, wallet ", 0), 0u) << played.out;
    ASSERT_NE(progress.find("upgrades damage 2"), std::string::npos)
        << "a step was bought with the coins: " << progress;

    // The relaunch plays nothing: what it shows is what it read from the data folder.
    const RunResult relaunched = RunRooftop(folder, "--headless --autoplay --frames 2 --data-dir data");
    ASSERT_EQ(relaunched.exitCode, 0) << relaunched.out;
    EXPECT_EQ(relaunched.After("progress: "), progress);

    const RunResult elsewhere = RunRooftop(folder, "--headless --autoplay --frames 2 --data-dir other");
    EXPECT_EQ(elsewhere.After("progress: "), "next level 1, wallet 0 coins, upgrades damage 1, speed 1, radius 1")
        << "another data folder starts a new game";
}

TEST(Autoplay, ARecordedRunReplaysToTheSameCoinsAndFrameCount) {
    const std::string folder = FreshFolder("replay");
    const RunResult recorded =
        RunRooftop(folder, "--headless --autoplay --levels 2 --data-dir a --record run.journal --seed 2");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    // The journal brings its seed and level count; the replay starts from an empty data folder too.
    const RunResult replayed = RunRooftop(folder, "--headless --replay run.journal --data-dir b");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.out;
    for (const char* line : {"coins: ", "frame count: ", "state hash: ", "progress: "}) {
        EXPECT_FALSE(recorded.After(line).empty()) << line;
        EXPECT_EQ(replayed.After(line), recorded.After(line)) << line;
    }
    const std::vector<std::string> a = recorded.Lines("level "), b = replayed.Lines("level ");
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(Outcome(b[i]), Outcome(a[i]));
}

TEST(Autoplay, AJournalThatIsNotOneIsAUsageError) {
    const std::string folder = FreshFolder("bad-journal");
    const RunResult run = RunRooftop(folder, "--headless --replay /no/such/journal --data-dir data");
    EXPECT_EQ(run.exitCode, 2);
}

// Every body's pose, every bot's state, the coins and the frame count, hashed at the end.
TEST(Determinism, TheSameSeedAndFrameTimesEndInTheSameSceneState) {
    const std::string folder = FreshFolder("determinism");
    const std::string level = "--headless --autoplay --level 2 --levels 1 ";
    const RunResult first = RunRooftop(folder, level + "--seed 7 --data-dir one");
    const RunResult second = RunRooftop(folder, level + "--seed 7 --data-dir two");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_FALSE(first.After("state hash: ").empty()) << first.out;
    EXPECT_EQ(second.After("state hash: "), first.After("state hash: "));
    EXPECT_EQ(second.After("frame count: "), first.After("frame count: "));
    const RunResult other = RunRooftop(folder, level + "--seed 8 --data-dir three");
    EXPECT_NE(other.After("state hash: "), first.After("state hash: ")) << "another seed plays another game";
}

}  // namespace
}  // namespace Rooftop::EndToEnd
