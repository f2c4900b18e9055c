// The game's progress in a store file: a purchase and a win are each stored whole or not at all,
// checked by stopping a child process before every write step of them; the wallet's ceiling; and
// progress that was not stored is not claimed.

#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "FlowTestSupport.h"
#include "engine/storage/StoreCrashPoint.h"
#include "engine/ui/text/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/ui/UIController.h"
#include "support/TempFolder.h"

namespace Rooftop::Flow::Testing {
namespace {

using Engine::PlayerPrefs;

constexpr int kStoppedStatus = 86;

struct Progress {
    int coins, level, damage;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "coins " << p.coins << ", level " << p.level << ", damage " << p.damage;
}

enum class Operation { Purchase, Win };

struct KillPoint {
    Operation operation;
    int step;    // the child stops just before this write step of the operation
    bool after;  // the store then holds the whole after (else the whole before)
};

class ProgressTransactionTest : public FlowSceneTest, public ::testing::WithParamInterface<KillPoint> {
protected:
    static constexpr Progress kBefore{100, 2, 1};
    // The purchase buys damage step 2 for 30 coins; the win pays 25 and moves to the next level.
    static Progress After(Operation operation) {
        return operation == Operation::Purchase ? Progress{70, 2, 2} : Progress{125, 3, 1};
    }

    Progress Read(const std::string& path) {
        auto file = Engine::KeyValueStore::Open(path).Store;
        if (!file) return {-1, -1, -1};
        return {file->GetInt(GameManager::CurrencySave, -1), file->GetInt(GameManager::LevelSave, -1),
                file->GetInt(GameManager::DamageUpgradeSave, -1)};
    }

    // The child: the game on the store file, played to the moment of the operation, which then
    // runs with the crash point armed. No test macros: its exit status is its only report.
    [[noreturn]] void RunChild(const std::string& path, const KillPoint& point) {
        Engine::Debug::SetEchoToStderr(false);
        auto file = Engine::KeyValueStore::Open(path).Store;
        if (!file) _exit(3);
        PlayerPrefs::SetStore(file.get());
        Build();
        GameManager& game = *scene.Game;
        game.StartGame();
        if (!RunUntil([&] { return game.State() == GameManager::PlayState::Playing; }, 200)) _exit(4);
        Engine::StoreCrashPoint::ExitBeforeWriteStep(point.step, kStoppedStatus);
        if (point.operation == Operation::Purchase) {
            game.PurchaseUpgrade(1);
        } else {
            scene.Levels->BotManager.Get()->AddLevelReward(25);
            game.LevelComplete();
        }
        Engine::StoreCrashPoint::ExitBeforeWriteStep(0, 0);
        PlayerPrefs::SetStore(nullptr);
        _exit(0);
    }
};

TEST_P(ProgressTransactionTest, AChildStoppedAtAnyWriteLeavesTheWholeBeforeOrTheWholeAfter) {
    const KillPoint& point = GetParam();
    Engine::Testing::TempFolder folder;
    const std::string path = folder.File(Engine::KeyValueStore::kFileName);
    {
        auto file = Engine::KeyValueStore::Open(path).Store;
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->SetInts({{GameManager::CurrencySave, kBefore.coins},
                                   {GameManager::LevelSave, kBefore.level},
                                   {GameManager::DamageUpgradeSave, kBefore.damage}}));
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunChild(path, point);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), point.after ? 0 : kStoppedStatus)
        << "the operation takes exactly the write steps of the table";
    EXPECT_EQ(Read(path), point.after ? After(point.operation) : kBefore);
}

// A purchase: BEGIN, the four keys, COMMIT. A win: BEGIN, coins and level, COMMIT.
INSTANTIATE_TEST_SUITE_P(
    KillPoints, ProgressTransactionTest,
    ::testing::Values(KillPoint{Operation::Purchase, 1, false}, KillPoint{Operation::Purchase, 2, false},
                      KillPoint{Operation::Purchase, 3, false}, KillPoint{Operation::Purchase, 4, false},
                      KillPoint{Operation::Purchase, 5, false}, KillPoint{Operation::Purchase, 6, false},
                      KillPoint{Operation::Purchase, 7, true}, KillPoint{Operation::Win, 1, false},
                      KillPoint{Operation::Win, 2, false}, KillPoint{Operation::Win, 3, false},
                      KillPoint{Operation::Win, 4, false}, KillPoint{Operation::Win, 5, true}),
    [](const auto& info) {
        return std::string(info.param.operation == Operation::Purchase ? "Purchase" : "Win") + "Step" +
               std::to_string(info.param.step);
    });

class WalletTest : public FlowSceneTest {};

TEST_F(WalletTest, CoinsSaturateAtTheCeilingAndNeverGoBelowZero) {
    struct Case {
        int balance;
        std::int64_t change;
        int expected;
    };
    const int top = GameManager::MaxCurrency;
    for (const Case& c : {Case{10, 5, 15}, Case{top - 1, 5, top}, Case{top, INT_MAX, top}, Case{10, -30, 0},
                          Case{0, std::int64_t{INT_MIN} * 2, 0}}) {
        EXPECT_EQ(GameManager::ChangeWallet(c.balance, c.change), c.expected) << c.balance << " + " << c.change;
    }
}

TEST_F(WalletTest, ARewardOnAWalletNearTheTopOfAnIntStopsAtTheCeiling) {
    PlayerPrefs::SetInt(GameManager::CurrencySave, INT_MAX - 1);  // beyond the ceiling: reported, repaired
    Engine::Testing::LogCapture log;
    Build();
    EXPECT_EQ(scene.Game->MainCurrency(), GameManager::MaxCurrency);
    EXPECT_TRUE(log.Contains("'CurrencySave'"));
    scene.Game->StartGame();
    ASSERT_TRUE(RunUntil([&] { return scene.Game->State() == GameManager::PlayState::Playing; }, 200));
    scene.Levels->BotManager.Get()->AddLevelReward(INT_MAX);
    scene.Levels->BotManager.Get()->AddLevelReward(INT_MAX);  // the level's counter saturates too
    scene.Game->LevelComplete();
    EXPECT_EQ(scene.Game->MainCurrency(), GameManager::MaxCurrency);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager::CurrencySave), GameManager::MaxCurrency);
}

}  // namespace
}  // namespace Rooftop::Flow::Testing
