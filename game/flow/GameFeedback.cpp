#include "game/flow/GameFeedback.h"

#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioManager.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/ui/UIController.h"

namespace Rooftop::Flow {

namespace {
// The scene's game manager, found without making one: combat pieces also live in scenes without
// the game's flow (tests, tools), and asking the singleton there would create a bare manager.
GameManager* Manager() {
    static Engine::Ref<GameManager> cached;
    if (!cached) cached = Engine::FindObjectOfType<GameManager>();
    return cached.Get();
}

class ManagerFeedback final : public Combat::Feedback::Sink {
public:
    void PlaySound(const std::string& id) override {
        GameManager* manager = Manager();
        if (manager && manager->AudioManager) manager->AudioManager->Play(id);
    }

    bool HapticsOn() override {
        GameManager* manager = Manager();
        return manager && manager->Vibro();
    }

    void PayReward(int reward, Engine::Vector3 position) override {
        GameManager* manager = Manager();
        if (!manager) return;
        if (manager->LevelManager && manager->LevelManager->BotManager)
            manager->LevelManager->BotManager->AddLevelReward(reward);
        if (reward > 0 && manager->UiController) manager->UiController->ShowMoney(reward, position);
    }
};
}  // namespace

Combat::Feedback::Sink& GameFeedback() {
    static ManagerFeedback feedback;
    return feedback;
}

}  // namespace Rooftop::Flow
