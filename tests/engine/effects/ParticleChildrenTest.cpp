// Playing and stopping "with children": the active systems of the object and of its active
// descendants are reached in hierarchy order; inactive ones are left alone.
#include "engine/effects/ParticleSystem.h"

#include "support/EngineTest.h"

namespace Engine {
namespace {

class ParticleChildrenTest : public Testing::EngineTest {
protected:
    static ParticleSystem* System(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);  // configured before it could play on awake
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleChildrenTest, PlayWithChildrenReachesActiveDescendantsOnly) {
    ParticleSystem* root = System("Root", nullptr);
    ParticleSystem* child = System("Child", root->transform());
    ParticleSystem* grandchild = System("Grandchild", child->transform());
    ParticleSystem* hidden = System("Hidden", root->transform());
    hidden->gameObject()->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    root->Play(true);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
}

TEST_F(ParticleChildrenTest, PlayWithoutChildrenLeavesThemStopped) {
    ParticleSystem* root = System("Root", nullptr);
    ParticleSystem* child = System("Child", root->transform());
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

}  // namespace
}  // namespace Engine
