#pragma once
// Scene tests of the game flow: a fresh runtime per test with a pinned seed and an in-memory
// store, the small content of tests/fixtures/flow loaded through the game's registry (bot
// records read by a stand-in that needs no rig templates), and the scene assembled as the app
// does it, without screens.

#include <memory>
#include <string>

#include "engine/content/JsonField.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/bots/BotConfig.h"
#include "game/flow/records/GameContent.h"
#include "game/scene/GameScene.h"
#include "support/EngineTest.h"

namespace Rooftop::Flow::Testing {

// The bot records the flow needs: a type and a one-coin reward.
inline std::shared_ptr<void> StandInBot(const Engine::JsonField& fields, RecordReader&) {
    auto bot = std::make_shared<Combat::BotConfig>();
    bot->Type = fields.String("Type", "Zombie") == "Friendly" ? Combat::BotType::Friendly : Combat::BotType::Zombie;
    bot->HP = 10;
    bot->Speed = 3.0f;
    bot->Reward = {1.0f, 1.0f};
    return bot;
}

inline std::string FlowFixture() {
    return Engine::Testing::FixturePath("flow");
}

class FlowSceneTest : public Engine::Testing::EngineTest {
protected:
    Engine::RuntimeSettings settings() const override {
        Engine::RuntimeSettings s;
        s.seed = 7;
        return s;
    }
    void SetUp() override {
        EngineTest::SetUp();
        Engine::PlayerPrefs::SetStore(store.get());
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::PlayerPrefs::SetStore(nullptr);
    }
    // Loads `root` (the flow fixture unless given); true when it passed the content check.
    bool Load(const std::string& root = FlowFixture()) {
        RecordRegistry& registry = runtime->Service<RecordRegistry>();
        registry.RegisterBuilder(Combat::BotConfig::RecordType, &StandInBot);
        return LoadGameContent(registry, root, content);
    }
    const std::vector<std::string>& Errors() { return runtime->Service<RecordRegistry>().Errors(); }
    GameScene& Build(GameSceneOptions options = NoCity()) {
        if (!content.Levels) Load();
        scene = BuildGameScene(content, options);
        return scene;
    }
    static GameSceneOptions NoCity() {
        GameSceneOptions options;
        options.BackgroundCity = false;
        return options;
    }
    // Frames of 1/64 s until `done` or `limit` frames; true when done.
    template <class F>
    bool RunUntil(F done, int limit = 64 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    std::unique_ptr<Engine::KeyValueStore> store = Engine::KeyValueStore::OpenInMemory();
    GameContent content;
    GameScene scene;
};

}  // namespace Rooftop::Flow::Testing
