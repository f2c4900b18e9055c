#include "game/scene/GameScene.h"

#include "common/core/GamePoolManager.h"
#include "common/log/BrimlowLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/base/EventManager.h"
#include "game/combat/bots/BotTemplatePaths.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/combat/player/PlayerRig.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameManagerActions.h"
#include "game/flow/audio/AudioManager.h"
#include "game/flow/city/BackgroundCityBuilder.h"
#include "game/flow/city/BackgroundCityManager.h"
#include "game/flow/city/CityDressing.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/records/GameContent.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/scene/PropBuilders.h"
#include "game/ui/GameScreens.h"
#include "game/ui/UIController.h"

namespace Rooftop::Flow {
namespace {

const Engine::Vector3 kCityStart{0.0f, 0.0f, 160.0f};  // world units ahead of the flights

// A warm afternoon sun from behind the helicopter's left shoulder, so the roofs the flights face
// are lit and the figures on them throw their shading towards the camera's right.
const Engine::Color kSunColour{1.0f, 0.95f, 0.86f, 1.0f};
constexpr float kSunIntensity = 1.05f;
const Engine::Vector3 kSunAngles{52.0f, 35.0f, 0.0f};  // degrees: pitch down, yaw
// The haze is the horizon's colour, so the background city (150 to 400 units out) softens into
// the sky with distance while the roofs in play (under 80 units from the camera) stay clear.
constexpr float kFogStart = 80.0f, kFogEnd = 600.0f;  // world units from the camera

void BuildSunAndHaze() {
    Engine::GameObject* go = Engine::GameObject::Create("Sun");
    go->transform()->SetRotation(Engine::Math::Euler(kSunAngles));
    auto* sun = go->AddComponent<Engine::Light>();
    sun->color = kSunColour;
    sun->intensity = kSunIntensity;
    Engine::RenderSettings::SetSun(sun);
    Engine::RenderSettings::SetFog(true);
    Engine::RenderSettings::SetFogMode(Engine::FogMode::Linear);
    Engine::RenderSettings::SetFogColor(Engine::RenderSettings::state().horizonColor);
    Engine::RenderSettings::SetFogStartDistance(kFogStart);
    Engine::RenderSettings::SetFogEndDistance(kFogEnd);
}

template <class T>
T* MakeManager(const char* name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

GameScene BuildGameScene(const GameContent& content, const GameSceneOptions& options) {
    GameScene scene;
    scene.ok = true;
    BuildSunAndHaze();
    BuildCityGround();
    // The roofs are the target surface: each level's catch plane goes just above its first roof
    // (the fallback rule would put it at the sum of the roofs' half-heights, above every roof of
    // a level of several buildings, where it would catch the aim before the roofs).
    Engine::LayerMask::SetLayerName(LevelController::RoofLayer, LevelController::TargetSurfaceLayerName);
    Engine::LayerMask::SetLayerName(LevelController::CatchPlaneLayer, "Catch Plane");
    scene.Events = MakeManager<EventManager>("Event Manager");
    Quillon::Common::GamePoolManager::Instance();

    scene.Mixer = Engine::AudioMixer::Create("Main");
    scene.Mixer->ExposeVolume(AudioManager::VolumeParameter, *scene.Mixer->master());
    {
        Engine::GameObject* go = Engine::GameObject::Create("Audio Manager");
        go->SetActive(false);
        scene.Audio = go->AddComponent<AudioManager>();
        scene.Audio->MainMixerGroup = scene.Mixer->master();
        scene.Audio->AudioConfigs = content.Sounds;
        go->SetActive(true);
    }

    if (!options.ScreensFolder.empty()) {
        Ui::GameScreensResult screens = Ui::BuildGameScreens(options.ScreensFolder, Ui::GameManagerActions());
        scene.Ui = screens.controller;
        if (!scene.Ui) scene.ok = false;
    }

    scene.Levels = MakeManager<LevelManager>("Level Manager");
    scene.Levels->SceneLevels = content.Levels;
    scene.Levels->PropBuilders = std::make_shared<LevelPropBuilders>(options.Props);

    {
        Engine::GameObject* go = Engine::GameObject::Create("Bot Manager");
        go->SetActive(false);
        scene.Bots = go->AddComponent<BotManager>();
        scene.Bots->ZombieTemplate = Engine::Resources::Load(Combat::BotTemplatePaths::Zombie);
        scene.Bots->FriendlyTemplate = Engine::Resources::Load(Combat::BotTemplatePaths::Survivor);
        scene.Bots->WinTime = options.WinTime;
        scene.Bots->UiController = scene.Ui;
        scene.Levels->BotManager = scene.Bots;
        go->SetActive(true);
    }

    {
        Engine::GameObject* go = Engine::GameObject::Create("Timeline");
        go->SetActive(false);
        auto* director = go->AddComponent<Engine::PlayableDirector>();
        director->playOnAwake = false;
        scene.Timeline = go->AddComponent<TimelineManager>();
        scene.Timeline->MainDirector = director;
        scene.Timeline->StartLevel = content.Intro;
        scene.Timeline->Levels = content.Levels;
        scene.Bots->Timeline = scene.Timeline;
        go->SetActive(true);
    }

    if (options.BackgroundCity) scene.City = BuildBackgroundCity(nullptr, kCityStart);

    scene.Player = options.BuildPlayer ? options.BuildPlayer() : Engine::GameObject::Create("Player");
    if (!scene.Player) {
        Brimlow::Utils::BrimlowLog::LogError("The player rig could not be built");
        scene.Player = Engine::GameObject::Create("Player");
        scene.ok = false;
    }
    scene.Timeline->PlayerRig = scene.Player->transform();

    Engine::GameObject* go = Engine::GameObject::Create("Game Manager");
    go->SetActive(false);
    scene.Game = go->AddComponent<GameManager>();
    scene.Game->PlayerInput = scene.Player->GetComponentInChildren<Combat::PlayerInput>(true);
    scene.Game->PlayerController = scene.Player->GetComponentInChildren<Combat::PlayerController>(true);
    scene.Game->LevelManager = scene.Levels;
    scene.Game->UiController = scene.Ui;
    scene.Game->AudioManager = scene.Audio;
    scene.Game->TimelineManager = scene.Timeline;
    scene.Game->BackgroundCityManager = scene.City;
    scene.Game->Upgrades = content.Upgrades;
    go->SetActive(true);
    return scene;
}

GameSceneOptions GameSceneOptionsFor(const GameContent& content, const std::string& contentRoot) {
    GameSceneOptions options;
    options.ScreensFolder = contentRoot + "/screens";
    std::shared_ptr<Combat::GunConfig> gun = content.Gun;
    options.BuildPlayer = [gun]() -> Engine::GameObject* { return gun ? Combat::BuildPlayerRig(gun) : nullptr; };
    options.Props = Combat::CombatPropBuilders();
    return options;
}

}  // namespace Rooftop::Flow
