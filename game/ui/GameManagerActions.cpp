/*
 * Fills the table that lets screen controls call GameManager by operation name. Each entry wraps a
 * member function and finds the manager only when the control is used, so the table can be built
 * before a GameManager exists.
 */
#include "game/flow/GameManager.h"
#include "game/ui/ScreenActions.h"

namespace Rooftop::Ui {

namespace {

using Flow::GameManager;

// Args is deduced from the member pointer, so an operation taking an int gives a function taking
// an int. With no GameManager instance the call does nothing.
template <class... Args>
std::function<void(Args...)> On(void (GameManager::*operation)(Args...)) {
    return [operation](Args... args) {
        if (GameManager* game = GameManager::Instance()) (game->*operation)(args...);
    };
}

}  // namespace

// The keys are the names the screen files use. PlaySound stays empty here, so the screens are
// silent unless the caller sets it.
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
    return a;
}

}  // namespace Rooftop::Ui
