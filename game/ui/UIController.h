#pragma once
// The game's screens, switched on and off by GameManager: title, gameplay (HUD: level label,
// progress bar, coin counters), win, game over, and the settings and developer overlays, plus the
// coin pop-ups and the armoured-zombie hint. Panels are plain objects shown by activating them;
// every `level` argument is a 0-based index and the labels show it plus one. The references are
// set by the screen builder (GameScreens.h); any of them may be empty, and a call that needs an
// empty one does the rest of its work.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/combat/bots/HarmSource.h"

namespace Engine {
class InputField;
class Slider;
class Text;
class Toggle;
}  // namespace Engine

namespace Quillon::Common {
class Pool;
}

namespace Rooftop::Flow {
struct UpgradeConfig;
}

namespace Rooftop::Combat {
class BotController;
}

namespace Rooftop::Ui {

class UIElementTutorial;
class UpgradeButton;
class WinUI;

class UIController : public Engine::Behaviour {
public:
    UIController();
    ~UIController() override;
    // A clone keeps the authored references; it makes its own pop-up pool.
    UIController(const UIController& other);

    // ---- scene references, in authored order ----
    Engine::Ref<Engine::GameObject> BuildingProgressBar;  // authored look only
    Engine::Ref<Engine::GameObject> MoneyTemplate;        // the coin pop-up, carries a MoneyUI
    Engine::Ref<Engine::GameObject> DevButton;            // opens the developer overlay
    Engine::Ref<Engine::GameObject> TitleScreen;
    Engine::Ref<Engine::GameObject> GamePlayScreen;
    Engine::Ref<Engine::GameObject> GameOverScreen;
    Engine::Ref<Engine::GameObject> SettingsScreen;
    Engine::Ref<Engine::GameObject> DevScreen;
    Engine::Ref<Ui::WinUI> WinUI;
    Engine::Ref<UIElementTutorial> ControlsTutorial;
    Engine::Ref<Engine::Transform> ZombiesTutorial;  // the armoured-zombie hint
    Engine::Ref<Engine::Toggle> VibroToggle;
    Engine::Ref<Engine::Toggle> AudioToggle;
    Engine::Ref<Engine::Toggle> VibroToggle_gameplay;
    Engine::Ref<Engine::Toggle> AudioToggle_gameplay;
    Engine::Ref<Engine::Text> GamePlayLevelLabel;
    Engine::Ref<Engine::Text> TitleLevelLabel;
    Engine::Ref<Engine::Text> GameOverLevelLabel;
    Engine::Ref<Engine::Text> GameOverCauseLabel;  // how the survivor died
    Engine::Ref<Engine::Text> WinLevelLabel;
    Engine::Ref<Engine::Slider> LevelProgressBar;            // 0..1: share of the level's zombies down
    std::vector<Engine::Ref<UpgradeButton>> UpgradeButtons;  // [0] damage, [1] speed
    std::vector<Engine::Ref<Engine::Text>> CurrencyLabels;   // every place showing the balance
    Engine::Ref<Engine::Text> WinScreenRewardLabel;
    Engine::Ref<Engine::InputField> LevelInputField;  // developer level number (1-based)
    Engine::Ref<Engine::Text> SensitivityLabel;
    Engine::Ref<Engine::Slider> SensitivitySlider;

    static constexpr int MoneyPopupsMadeInAdvance = 10;

    // ---- screens ----
    void ShowTitleScreen(int level);
    void HideTitleScreen();
    void ShowGameplayScreen(int level);
    void HideGameplayScreen();
    void ShowGameOverScreen(int level);
    void HideGameOverScreen();
    void ShowWinScreen(int level, int reward, int mainCurrency);
    // After ShowWinScreen when the store did not keep the win: its level label says so.
    void ShowProgressNotSaved();
    void HideWinScreen();
    void ShowSettingsMenu();
    void HideSettingsMenu();
    void ShowDevMenu();
    void HideDevMenu();
    // The developer button and overlay exist for the game's makers (`rooftop --dev`): off, the
    // button is hidden and the overlay does not open.
    void SetDeveloperTools(bool on);
    bool DeveloperTools() const { return _developerTools; }
    // The game-over screen's line on who killed the survivor: a zombie, or the player's own fire.
    void ShowLossCause(Combat::HarmSource cause);
    static constexpr const char* CaughtByZombieText = "A zombie caught a survivor";
    static constexpr const char* HitByOwnFireText = "Your fire hit a survivor";

    // ---- HUD and title values ----
    // The stored balance. While a level is played the counters add the coins its kills and crates
    // have paid so far (ShowMoney), so they count up as the pop-ups rise; the game credits the
    // balance itself only on a win, and a new title screen shows the stored balance again.
    void UpdateMainCurrency(int mainCurrency);
    void UpdateRewardCurrency(int rewardCurrency);
    // Button 0 shows upgrades[0] (damage) at damagelvl, button 1 upgrades[2] (speed) at speedlvl;
    // radiuslvl has no button. A missing track leaves its button untouched (logged).
    void UpdateUpgradesUI(const std::vector<std::shared_ptr<Flow::UpgradeConfig>>& upgrades, int damagelvl,
                          int radiuslvl, int speedlvl, int currency);
    // Tells whatever listens to the four settings toggles the stored values, without moving them.
    void UpdateSettings(bool vibro, bool audio);
    // A "+N" pop-up over the world position on the gameplay screen, with the coin sound; the counters add it.
    void ShowMoney(int reward, Engine::Vector3 position);
    // What the pop-ups sound through (set by the screen builder); empty: silent.
    std::function<void(const std::string&)> PlaySound;
    // Kept for callers of the building bars; the bars are authored and not driven.
    void SetBuildingProgressBars(float val);

    // ---- armoured-zombie hint ----
    // While enabled the controller hears "BotStartMoving" and "BotStartDying" and passes the bot's
    // record HP here. The level is the one the gameplay screen was last shown for.
    // Shows the hint when a bot of `hp` starts moving on level index 4, the first time only.
    void OnArmouredCandidateMoving(float hp);
    // Dismisses a showing hint when such a bot starts dying there.
    void OnArmouredCandidateDying(float hp);
    static constexpr int ArmouredHintLevel = 4;  // 0-based level index
    static constexpr float ArmouredHintMinimumHp = 11.0f;
    bool zombiesTutorialDismissed() const { return _zombiesTutorial; }

    // The 0-based level the gameplay screen was last shown for (-1 before).
    int gameplayLevel() const { return _gameplayLevel; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // "BotStartMoving" / "BotStartDying": the bot's record decides whether it is armoured enough.
    void OnBotStartMoving(Combat::BotController* bot);
    void OnBotStartDying(Combat::BotController* bot);
    static void SetLevelLabel(Engine::Text* label, int level);
    static void SetActive(Engine::GameObject* panel, bool active);
    bool ZombiesTutorialShowing() const;
    void MakeMoneyPool();
    void ShowCurrency();
    // While enabled, each settings toggle keeps its twin on the other side showing the same value.
    void LinkToggleTwins(bool link);

    struct TwinLink {
        Engine::Ref<Engine::Toggle> toggle;
        std::uint32_t listener = 0;
    };
    std::vector<TwinLink> _twinLinks;

    bool _zombiesTutorial = false;  // the hint has been shown and dismissed (or shown once)
    bool _zombiesTutorialShown = false;
    int _gameplayLevel = -1;
    bool _developerTools = false;
    int _bankedCurrency = 0;  // the stored balance last shown
    int _levelEarnings = 0;   // paid by the level being played, not yet credited
    std::unique_ptr<Quillon::Common::Pool> _moneyPool;
};

}  // namespace Rooftop::Ui
