// Combat inside the assembled game: each shipped level played headless by touch (a scripted
// finger keeps the crosshair on the nearest zombie that is not dying, the gun fires, reloads and
// fires again, and the bullets and the barrels they set off kill every zombie, and the level is
// won), and a crate's coins going to the level's counter once.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/storage/PlayerPrefs.h"
#include <limits>

#include "game/combat/bots/BotController.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/explosives/PropBuilders.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/combat/player/AimPilot.h"
#include "game/combat/player/PlayerInput.h"
#include "game/flow/GameManager.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/records/RecordRegistry.h"
#include "game/combat/CombatFixture.h"
#include "support/ContentPath.h"

namespace Rooftop::Combat::Testing {
namespace {

const std::string kGameContent = Engine::Testing::ContentPath();

// The flow's scene fixture (pinned seed, in-memory store), on the game's own content.
class PlayByTouchTest : public Flow::Testing::FlowSceneTest {
protected:
    void Launch() {
        Flow::RecordRegistry& registry = runtime->Service<Flow::RecordRegistry>();
        ASSERT_TRUE(Flow::LoadGameContent(registry, kGameContent, content)) << registry.Errors().front();
        Flow::GameSceneOptions options = Flow::GameSceneOptionsFor(content, kGameContent);
        options.ScreensFolder.clear();  // the screens play no part in the fight
        options.BackgroundCity = false;
        scene = Flow::BuildGameScene(content, options);
        ASSERT_TRUE(scene.ok);
    }
    // The nearest zombie that is not dying yet, aimed at its chest.
    std::optional<Engine::Vector3> NearestZombie() const {
        std::optional<Engine::Vector3> best;
        float bestDistance = std::numeric_limits<float>::max();
        Engine::Vector3 eye = scene.Player->transform()->position();
        for (BotController* bot : scene.Bots->ActiveBots()) {
            if (!bot || bot->IsDying() || bot->Type() != BotType::Zombie || !bot->gameObject()->activeInHierarchy()) continue;
            Engine::Vector3 at = bot->transform()->position() + Engine::Vector3(0.0f, 1.0f, 0.0f);
            float d = glm::distance(at, eye);
            if (d < bestDistance) {
                bestDistance = d;
                best = at;
            }
        }
        return best;
    }
};

class PlayEachLevelByTouch : public PlayByTouchTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayEachLevelByTouch, IsWonByTheGunAloneFromAScriptedFinger) {
    Engine::PlayerPrefs::SetInt(Flow::GameManager::LevelSave, GetParam());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_LT(static_cast<std::size_t>(GetParam()), content.Levels->Levels.size());
    auto* input = scene.Player->GetComponentInChildren<PlayerInput>(true);
    ASSERT_NE(input, nullptr);
    AimPilot pilot(*input, [this] { return NearestZombie(); });
    Engine::Input::System().AddSource(&pilot);
    BulletHitLog hits;
    scene.Game->StartGame();
    RunUntil(
        [this] {
            return scene.Game->State() == Flow::GameManager::PlayState::Won ||
                   scene.Game->State() == Flow::GameManager::PlayState::Lost;
        },
        64 * 240);
    Engine::Input::System().RemoveSource(&pilot);
    EXPECT_EQ(scene.Game->State(), Flow::GameManager::PlayState::Won) << hits.hits.size() << " bullets ended";
    int struck = 0;
    for (const auto& hit : hits.hits) struck += hit.collided;
    EXPECT_GT(struck, 0) << "the zombies fell to bullets (and the barrels they set off)";
    EXPECT_GT(scene.Game->MainCurrency(), 0);
}

// The shipped levels: the first has no barrels, the second a barrel that goes off among zombies.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlayEachLevelByTouch, ::testing::Values(0, 1));

TEST_F(PlayByTouchTest, ACrateBrokenByABlastPaysItsRewardOnceIntoTheLevelsCounter) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Flow::LevelProp prop;
    prop.Record = "Crate";
    Engine::GameObject* go = BuildCrate(prop, nullptr);
    ASSERT_NE(go, nullptr);
    auto* crate = go->GetComponent<CrateController>();
    int before = scene.Bots->GetLevelReward();
    ExplosionParams blast{nullptr, go->transform()->position(), 3.0f, 1000, 0.0f};
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    ASSERT_TRUE(crate->IsExploded());
    int paid = scene.Bots->GetLevelReward() - before;
    EXPECT_GE(paid, static_cast<int>(std::ceil(crate->Config->Reward.x)));
    EXPECT_LE(paid, static_cast<int>(std::ceil(crate->Config->Reward.y)));
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    EXPECT_EQ(scene.Bots->GetLevelReward() - before, paid) << "a second blast pays nothing more";
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
