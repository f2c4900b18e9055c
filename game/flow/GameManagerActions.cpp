/*
 * Fills a ScreenActions table that maps operation names to callables, grouped by argument: none,
 * int, bool or float. Each entry wraps a GameManager member function and looks the manager up when
 * it is called, so the table can be built before a manager exists. The names are plain strings
 * that the compiler can't check, so a rename here must be matched wherever the name is used.
 */
#include "game/flow/GameManagerActions.h"

#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioManager.h"

namespace Rooftop::Ui {

namespace {

using Flow::GameManager;

// The scene's GameManager, found at each press: a control must never make one of its own (its
// creation sequence would run without the scene's managers).
template <class... Args>
std::function<void(Args...)> On(void (GameManager::*operation)(Args...)) {
    // Captures only the member pointer, never a manager, so a stored callable can't be left
    // holding a destroyed one.
    return [operation](Args... args) {
        if (GameManager* game = Engine::Scene::Current().FindObjectOfType<GameManager>()) (game->*operation)(args...);
    };
}

}  // namespace

ScreenActions GameManagerActions() {
    ScreenActions a;
    a.Calls = {
        {"StartGame", On(&GameManager::StartGame)},
        {"NextLevel", On(&GameManager::NextLevel)},
        {"RestartLevel", On(&GameManager::RestartLevel)},
        {"ReturnToTitleFromGameOver", On(&GameManager::ReturnToTitleFromGameOver)},
        {"PauseGame", On(&GameManager::PauseGame)},
        {"ResumeGame", On(&GameManager::ResumeGame)},
        {"OpenSettingsMenu", On(&GameManager::OpenSettingsMenu)},
        {"CloseSettingsMenu", On(&GameManager::CloseSettingsMenu)},
        {"OpenDevMenu", On(&GameManager::OpenDevMenu)},
        {"CloseDevMenu", On(&GameManager::CloseDevMenu)},
        {"LoadLevel", On(&GameManager::LoadLevel)},
        {"DevNextLevel", On(&GameManager::DevNextLevel)},
        {"Vibrate", On(&GameManager::Vibrate)},
    };
    a.IntCalls = {{"PurchaseUpgrade", On(&GameManager::PurchaseUpgrade)}};
    a.BoolCalls = {{"SetVibro", On(&GameManager::SetVibro)}, {"SetAudio", On(&GameManager::SetAudio)}};
    a.FloatCalls = {{"SetSensitivity", On(&GameManager::SetSensitivity)}};
    a.PlaySound = [](const std::string& id) {
        GameManager* game = Engine::Scene::Current().FindObjectOfType<GameManager>();
        // The manager may be present without an AudioManager set, so both are tested before the
        // sound is played.
        if (game && game->AudioManager) game->AudioManager->Play(id);
    };
    return a;
}

}  // namespace Rooftop::Ui
