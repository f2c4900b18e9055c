/*
 * Loads the game's content into a record registry, gathers its faults as lines of text, and builds
 * a scene only when there are none. The check, the start and the reload go through the same load
 * step, so they judge records and screens alike; the check then adds the files that the load
 * itself does not read. Check and start fill the shared registry, while a reload fills one of its
 * own and moves it in after the old scene has been unloaded.
 */
#include "app/GameMode.h"

#include "app/ContentCheck.h"

#include <cstdio>

#include "common/core/GamePoolManager.h"
#include "common/core/Singleton.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/base/records/RecordRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameManagerActions.h"
#include "game/flow/records/GameContent.h"
#include "game/scene/GameScene.h"
#include "game/ui/GameScreens.h"

namespace Rooftop::App {
namespace {

// Loads into `registry`; the faults of the records, levels and flights, then the screens'.
std::vector<std::string> Load(Flow::RecordRegistry& registry, const std::string& contentRoot,
                              Flow::GameContent& content) {
    Flow::RegisterGameRecords(registry);
    Flow::LoadGameContent(registry, contentRoot, content);
    std::vector<std::string> faults = registry.Errors();
    for (std::string& line : Ui::CheckGameScreens(contentRoot + "/screens", Ui::GameManagerActions())) {
        faults.push_back(std::move(line));
    }
    return faults;
}

}  // namespace

std::vector<std::string> CheckGameContent(const std::string& contentRoot) {
    Flow::GameContent content;
    Flow::RecordRegistry& registry = Flow::GameRecords();
    std::vector<std::string> faults = Load(registry, contentRoot, content);
    // Runs after Load because the level records in the registry say which level files are claimed.
    for (std::string& line : CheckContentFiles(contentRoot, registry)) faults.push_back(std::move(line));
    return faults;
}

bool StartGame(const std::string& contentRoot, int startLevel, bool openAudioDevice, Flow::GameScene* built) {
    Flow::GameContent content;
    const std::vector<std::string> faults = Load(Flow::GameRecords(), contentRoot, content);
    if (!faults.empty()) {
        std::fprintf(stderr, "rooftop: the content under %s is invalid; the game does not start:\n",
                     contentRoot.c_str());
        for (const std::string& line : faults) std::fprintf(stderr, "%s\n", line.c_str());
        return false;
    }
    // Without a speaker the mix still runs by the frames' time, so finished sounds free their sources.
    Engine::AudioSystem& audio = Engine::Service<Engine::AudioSystem>();
    // OpenDevice is called only when a device is wanted; if it fails, or none is wanted, the null
    // output takes over.
    if (!openAudioDevice || !audio.OpenDevice()) audio.OpenNullOutput();
    // The store counts levels from 0: startLevel 3 is written as 2, and 0 leaves the stored
    // progress alone.
    if (startLevel > 0) Engine::PlayerPrefs::SetInt(Flow::GameManager::LevelSave, startLevel - 1);
    const Flow::GameScene scene = Flow::BuildGameScene(content, Flow::GameSceneOptionsFor(content, contentRoot));
    if (!scene.ok) std::fprintf(stderr, "rooftop: a part of the scene could not be built (see the log)\n");
    if (built) *built = scene;
    // The scene counts as started once it has its Game, even if another part failed and scene.ok
    // is false.
    return scene.Game != nullptr;
}

bool ReloadGame(const std::string& contentRoot, Flow::GameScene& scene) {
    Flow::RecordRegistry fresh;
    Flow::GameContent content;
    const std::vector<std::string> faults = Load(fresh, contentRoot, content);
    if (!faults.empty()) {
        Engine::Debug::LogError("Content reload: " + std::to_string(faults.size()) + " fault(s) under " + contentRoot +
                                " (above); the running content stays");
        return false;
    }
    // The pools outlive scene loads, but what they keep is the old game's.
    if (auto* pools = Engine::FindObjectOfType<Quillon::Common::GamePoolManager>()) {
        Engine::Object::DestroyImmediate(pools->gameObject());
    }
    Engine::Scene::Current().UnloadScene();
    Quillon::Common::InfoSystems::SystemImplementation::SceneRebuilt();  // the managers answer again
    // The swap waits until faults are ruled out and the old scene is unloaded, so the unload still
    // finds the records its objects were built on. After the move, fresh must not be read.
    Flow::GameRecords().ReplaceWith(std::move(fresh));
    scene = Flow::BuildGameScene(content, Flow::GameSceneOptionsFor(content, contentRoot));
    if (!scene.ok)
        Engine::Debug::LogError("Content reload: a part of the scene could not be built (see above)");
    else
        Engine::Debug::Log("Content reload: the game runs on the content under " + contentRoot);
    return scene.Game != nullptr;
}

}  // namespace Rooftop::App
