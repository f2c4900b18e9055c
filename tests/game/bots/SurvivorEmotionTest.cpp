// A survivor's icons: the fear icon when placed with an emote, a "Sad" icon when a bullet hurts it,
// a "Happy" one when its building is cleared, each hidden again EmotionTime later.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/bots/BotFixture.h"
#include "game/combat/bots/RagdollController.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

bool Shown(const Engine::Ref<Engine::Transform>& icon) {
    return icon->gameObject()->activeInHierarchy();
}

// The names of the icons showing.
std::vector<std::string> Showing(const BotController& bot) {
    std::vector<std::string> names;
    for (const auto& icon : bot.Emotions) {
        if (Shown(icon)) names.push_back(icon->name());
    }
    return names;
}

class SurvivorEmotionTest : public BotTest {};

TEST_F(SurvivorEmotionTest, FearShowsOnAnEmotingPlacementAndHidesAfterEmotionTime) {
    BotController* survivor = MakeBot(Survivor(10), {0, 0, 0});
    survivor->StartFear(true);
    EXPECT_EQ(Showing(*survivor), std::vector<std::string>{"Fear"});
    const int steps = static_cast<int>(survivor->EmotionTime / kStep) + 2;
    Frames(steps);
    EXPECT_TRUE(Showing(*survivor).empty());
}

TEST_F(SurvivorEmotionTest, AHurtSurvivorLooksSadAndACheeringOneHappy) {
    BotController* survivor = MakeBot(Survivor(10), {0, 0, 0});
    survivor->StartFear(true);
    const Engine::Bounds body = survivor->Ragdoll()->MainCollider->bounds();
    BulletBurst({body.center.x, body.center.y, body.max().z + 0.1f}, 2);
    std::vector<std::string> sad = Showing(*survivor);
    ASSERT_EQ(sad.size(), 1u) << "one icon, the fear icon hidden";
    EXPECT_NE(sad[0].find("Sad"), std::string::npos);
    survivor->StartWin();
    std::vector<std::string> happy = Showing(*survivor);
    ASSERT_EQ(happy.size(), 1u);
    EXPECT_NE(happy[0].find("Happy"), std::string::npos);
    EXPECT_TRUE(survivor->IsWinEmote);
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
