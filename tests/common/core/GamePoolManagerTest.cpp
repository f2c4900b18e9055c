/*
 * Checks the static front to the object pools: it finds or makes the pool of a template, hands out
 * instances and takes them back. Spawn picks the pool by the template's address, while Unspawn
 * gets only the instance and has to find the pool that handed it out. The instances hang under one
 * manager object that outlives scene loads. Once that object is destroyed, calls answer null and
 * log a warning instead of making a new manager.
 */
#include "common/core/GamePoolManager.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Quillon::Common {
namespace {

using Engine::GameObject;
using Engine::LogType;
using Engine::Testing::EngineTest;
using Engine::Testing::LogCapture;

class GamePoolManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Two templates give two pools, which lets the tests see whether an object goes back to
        // the right one.
        bot = runtime->scene().CreateTemplate("Bot");
        coin = runtime->scene().CreateTemplate("Coin");
    }
    GameObject* bot = nullptr;
    GameObject* coin = nullptr;
};

TEST_F(GamePoolManagerTest, OnePoolPerTemplateObject) {
    Pool* botPool = GamePoolManager::GetPool(bot);
    ASSERT_NE(botPool, nullptr);
    EXPECT_EQ(GamePoolManager::GetPool(bot), botPool);
    EXPECT_NE(GamePoolManager::GetPool(coin), botPool);
}

TEST_F(GamePoolManagerTest, InstancesHangUnderThePersistentManagerObject) {
    GameObject* a = GamePoolManager::Spawn(bot);
    ASSERT_NE(a, nullptr);
    GameObject* manager = a->transform()->parent()->gameObject();
    EXPECT_EQ(manager->name(), "Quillon::Common::GamePoolManager (Singleton)");
    runtime->scene().UnloadScene();
    EXPECT_TRUE(GamePoolManager::GetPool(bot)->Contains(a)) << "the manager and its instances survive scene loads";
}

TEST_F(GamePoolManagerTest, UnspawnGivesTheObjectBackToThePoolThatHandedItOut) {
    GameObject* b = GamePoolManager::Spawn(bot);
    GameObject* c = GamePoolManager::Spawn(coin);
    GamePoolManager::Unspawn(c);
    // Contains is true only while an instance is handed out, so false here means that the coin was
    // taken back. The next Spawn then returns the same object.
    EXPECT_FALSE(GamePoolManager::GetPool(coin)->Contains(c));
    EXPECT_TRUE(GamePoolManager::GetPool(bot)->Contains(b));
    EXPECT_EQ(GamePoolManager::Spawn(coin), c);
}

TEST_F(GamePoolManagerTest, UnspawnOfAnObjectNoPoolHandedOutIsIgnoredWithoutAMessage) {
    GamePoolManager::Spawn(bot);
    GameObject* stranger = GameObject::Create("Stranger");
    LogCapture log;
    // Neither a foreign object nor null is an error at this level, although a Pool itself logs one
    // for both.
    GamePoolManager::Unspawn(stranger);
    GamePoolManager::Unspawn(nullptr);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(GamePoolManagerTest, OnceTheManagerIsGoneTheCallsAnswerNothing) {
    GameObject* a = GamePoolManager::Spawn(bot);
    Engine::Object::DestroyImmediate(a->transform()->parent()->gameObject());
    LogCapture log;
    EXPECT_EQ(GamePoolManager::GetPool(bot), nullptr);
    EXPECT_EQ(GamePoolManager::Spawn(bot), nullptr);
    GamePoolManager::Unspawn(nullptr);
    // One warning for each of the three calls. Even Unspawn(nullptr) warns here, though it is
    // silent while the manager lives.
    EXPECT_EQ(log.Count(LogType::Warning), 3);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(GamePoolManagerTest, ANullTemplateIsRefusedWithAnError) {
    LogCapture log;
    EXPECT_EQ(GamePoolManager::GetPool(nullptr), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
}  // namespace Quillon::Common
