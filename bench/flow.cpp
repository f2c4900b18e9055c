// Figures of the game flow, printed headless on one core:
//   0. the whole content's load and check, once (what the game does before its scene exists);
//   1. level load of the largest level of the game's content (the level file parsed, checked,
//      built into its scene object and its navigation mesh baked): median and worst ms;
//   2. the frame cost of the flow managers (game, level, timeline, audio, bot population with
//      100 zombies registered, the spawn points) during play: the median step of that scene
//      minus the median step of an empty scene, ms.
// The bots' own objects are switched off for (2): their behaviour is the combat side's cost.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/bots/BotController.h"
#include "game/flow/GameManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/levels/LevelRules.h"
#include "game/flow/levels/PointManager.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/records/GameContent.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/scene/GameScene.h"

using namespace Rooftop::Flow;

namespace {

constexpr double kFrame = 1.0 / 64.0;
const std::string kContent = std::string(ROOFTOP_SOURCE_DIR) + "/content";

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void LevelLoad() {
    Engine::Runtime runtime;
    RecordRegistry& registry = GameRecords();
    GameContent content;
    const auto loadStart = std::chrono::steady_clock::now();
    const bool valid = LoadGameContent(registry, kContent, content);
    std::printf(
        "whole content load and check (records, %zu sounds rendered, %zu levels, the intro; templates built): %.1f "
        "ms\n",
        content.Sounds.size(), content.Levels ? content.Levels->Levels.size() : 0u,
        Ms(std::chrono::steady_clock::now() - loadStart));
    if (!valid) {
        std::printf("level load: the game's content is invalid\n");
        return;
    }
    // The largest level: the most buildings, then the most points.
    std::shared_ptr<LevelConfig> largest;
    std::size_t largestSize = 0;
    for (const auto& level : content.Levels->Levels) {
        std::size_t size = 0;
        for (const auto& b : level->Document->Buildings) size += 100 + b.Friendly.size() + b.Zombie.size();
        if (size > largestSize) largestSize = size, largest = level;
    }
    const std::string path = kContent + "/levels/" + largest->LevelTemplate + ".json";
    std::vector<double> times;
    for (int i = 0; i < 30; ++i) {
        const auto start = std::chrono::steady_clock::now();
        LevelConfig level = *largest;
        RecordReader reader(registry, path, largest->LevelTemplate);
        std::shared_ptr<LevelDocument> document;
        reader.ReadContentFile(path,
                               [&](const Engine::JsonField& root) { document = LevelDocument::FromJson(root, path); });
        level.Document = document;
        CheckLevel(level, "bench", content.Intro.get(), registry);
        Engine::GameObject* object = BuildLevelObject(*document, "Level", nullptr, nullptr);
        object->GetComponent<LevelController>()->BakeNavMesh();
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
        Engine::Object::DestroyImmediate(object);
    }
    std::printf(
        "level load of the largest level (levels/%s.json, %zu buildings): median %.2f ms, worst %.2f ms (goal < 50 "
        "ms)\n",
        largest->LevelTemplate.c_str(), largest->Document->Buildings.size(), Median(times),
        *std::max_element(times.begin(), times.end()));
}

// The median step, and the median of the physics and navigation parts of it (ms).
double MedianStep(Engine::Runtime& runtime, int frames, double* physics = nullptr, double* navigation = nullptr) {
    std::vector<double> times, physicsTimes, navigationTimes;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrame);
        times.push_back(Ms(std::chrono::steady_clock::now() - start));
        physicsTimes.push_back(runtime.timings().physics);
        navigationTimes.push_back(runtime.timings().navigation);
    }
    if (physics) *physics = Median(physicsTimes);
    if (navigation) *navigation = Median(navigationTimes);
    return Median(times);
}

void FlowFrame() {
    double empty = 0.0;
    {
        Engine::Runtime runtime;
        empty = MedianStep(runtime, 2000);
    }
    auto store = Engine::KeyValueStore::OpenInMemory();
    Engine::PlayerPrefs::SetStore(store.get());
    Engine::Runtime runtime;
    GameContent content;
    if (!LoadGameContent(GameRecords(), kContent, content)) return;
    GameSceneOptions options;
    options.BackgroundCity = false;
    GameScene scene = BuildGameScene(content, options);
    scene.Game->StartGame();
    for (int i = 0; i < 64 * 10 && scene.Game->State() != GameManager::PlayState::Playing; ++i) runtime.Step(kFrame);
    // On to the first stop: the level's own survivors and zombies are out.
    for (int i = 0; i < 64 * 10 && scene.Timeline->IsPlaying(); ++i) runtime.Step(kFrame);
    // 100 zombies on points of their own on the first roof, registered with the bot population.
    LevelController* level = scene.Levels->CurrentLevelController();
    auto zombie = GameRecords().Get<Rooftop::Combat::BotConfig>("Walker");
    Engine::GameObject* group = Engine::GameObject::Create("Bench Points", level->transform());
    for (int i = 0; i < 100; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Point", group->transform());
        go->transform()->SetPosition({-5.0f + static_cast<float>(i % 10), 20.0f, -5.0f + static_cast<float>(i / 10)});
        auto* point = go->AddComponent<PointController>();
        scene.Bots->SpawnBot(zombie, point, false);
    }
    for (Rooftop::Combat::BotController* bot : scene.Bots->ActiveBots()) bot->gameObject()->SetActive(false);
    double physics = 0.0, navigation = 0.0;
    const double flow = MedianStep(runtime, 2000, &physics, &navigation);
    if (scene.Game->State() != GameManager::PlayState::Playing) std::printf("(the level was no longer in play)\n");
    std::printf(
        "flow managers' frame with %zu bots registered: median step %.4f ms (of it physics %.4f, navigation %.4f), "
        "empty scene %.4f ms; flow cost without the engine's physics and navigation %.4f ms (goal < 0.1 ms)\n",
        scene.Bots->ActiveBots().size(), flow, physics, navigation, empty, flow - physics - navigation - empty);
    Engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace

int main() {
    LevelLoad();
    FlowFrame();
    return 0;
}
