#pragma once
// Assembles the game's scene from loaded content, in an explicit creation order, so that every
// manager exists before GameManager's creation sequence runs: the event bus, the pool manager,
// the audio manager, the UI controller, the level, bot, timeline and background managers, the
// player rig, then GameManager (its references set on an inactive object before it wakes).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/flow/levels/LevelDocument.h"

namespace Engine {
class AudioMixer;
class GameObject;
}  // namespace Engine

namespace Rooftop::Ui {
class UIController;
}

namespace Rooftop::Flow {

class AudioManager;
class BackgroundCityManager;
class BotManager;
class EventManager;
class GameManager;
class LevelManager;
class TimelineManager;
struct GameContent;

struct GameSceneOptions {
    // The folder of the screens' files; empty builds no screens (GameManager then runs without them).
    std::string ScreensFolder;
    bool BackgroundCity = true;
    float WinTime = 1.0f;  // seconds between the level's last zombie starting to die and the win signal
    // The player rig's root (the flights move it); null makes an empty rig object.
    std::function<Engine::GameObject*()> BuildPlayer;
    // Barrels and crates of the level files; unset members give placeholder objects.
    LevelPropBuilders Props;
};

struct GameScene {
    EventManager* Events = nullptr;
    AudioManager* Audio = nullptr;
    std::shared_ptr<Engine::AudioMixer> Mixer;
    Ui::UIController* Ui = nullptr;
    LevelManager* Levels = nullptr;
    BotManager* Bots = nullptr;
    TimelineManager* Timeline = nullptr;
    BackgroundCityManager* City = nullptr;
    Engine::GameObject* Player = nullptr;
    GameManager* Game = nullptr;
    bool ok = false;  // false when a part could not be built (logged)
};

GameScene BuildGameScene(const GameContent& content, const GameSceneOptions& options);

// What the game itself runs with: the screens of `contentRoot`, the background city, the player
// rig with the content's gun, and the combat side's barrels and crates.
GameSceneOptions GameSceneOptionsFor(const GameContent& content, const std::string& contentRoot);

}  // namespace Rooftop::Flow
