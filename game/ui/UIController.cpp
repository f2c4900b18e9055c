/*
 * Shows and hides the game's panels and keeps their labels, paired toggles, coin pop-ups and the
 * armoured-zombie hint in step with what the game reports. The coin total on screen is the banked
 * amount plus the level's earnings: ShowMoney adds to the earnings, UpdateMainCurrency replaces
 * the bank and clears them, and ShowTitleScreen drops them. ShowGameplayScreen records the level
 * that the hint's bot-event handlers compare against. OnEnable and OnDisable pair up the
 * subscriptions. Object references may be empty, in which case the step that needs them is
 * skipped.
 */
#include "game/ui/UIController.h"

#include <string>

#include "common/core/Pool.h"
#include "common/log/BrimlowLog.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Text.h"
#include "game/base/EventManager.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/bots/BotController.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/ScreenActions.h"
#include "game/ui/ToggleUI.h"
#include "game/ui/UIElementTutorial.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WinUI.h"

namespace Rooftop::Ui {

UIController::UIController() = default;
UIController::~UIController() = default;

// Copies the references and the sound callback only. The pop-up pool, toggle links, coin counts,
// level and hint flags are left out, so a copy does not share them and makes its own pool and
// links. The copied references still name the original's objects until RemapReferences runs, so a
// new reference field belongs in both places.
UIController::UIController(const UIController& other)
    : Engine::Behaviour(other),
      BuildingProgressBar(other.BuildingProgressBar),
      MoneyTemplate(other.MoneyTemplate),
      DevButton(other.DevButton),
      TitleScreen(other.TitleScreen),
      GamePlayScreen(other.GamePlayScreen),
      GameOverScreen(other.GameOverScreen),
      SettingsScreen(other.SettingsScreen),
      DevScreen(other.DevScreen),
      WinUI(other.WinUI),
      ControlsTutorial(other.ControlsTutorial),
      ZombiesTutorial(other.ZombiesTutorial),
      VibroToggle(other.VibroToggle),
      AudioToggle(other.AudioToggle),
      VibroToggle_gameplay(other.VibroToggle_gameplay),
      AudioToggle_gameplay(other.AudioToggle_gameplay),
      GamePlayLevelLabel(other.GamePlayLevelLabel),
      TitleLevelLabel(other.TitleLevelLabel),
      GameOverLevelLabel(other.GameOverLevelLabel),
      GameOverCauseLabel(other.GameOverCauseLabel),
      WinLevelLabel(other.WinLevelLabel),
      LevelProgressBar(other.LevelProgressBar),
      UpgradeButtons(other.UpgradeButtons),
      CurrencyLabels(other.CurrencyLabels),
      WinScreenRewardLabel(other.WinScreenRewardLabel),
      LevelInputField(other.LevelInputField),
      SensitivityLabel(other.SensitivityLabel),
      SensitivitySlider(other.SensitivitySlider),
      PlaySound(other.PlaySound) {}

void UIController::Awake() {
    MakeMoneyPool();
}

void UIController::MakeMoneyPool() {
    Engine::GameObject* money = MoneyTemplate.Get();
    // Does nothing once the pool exists, so it can be called repeatedly. ShowMoney calls it again
    // after Awake, which covers a template that was set later.
    if (_moneyPool || !money) return;
    Engine::Transform* parent = GamePlayScreen ? GamePlayScreen->transform() : transform();
    _moneyPool = std::make_unique<Quillon::Common::Pool>(money, parent);
    _moneyPool->Allocate(MoneyPopupsMadeInAdvance);
}

void UIController::OnEnable() {
    LinkToggleTwins(true);
    Flow::EventManager::StartListening(Combat::BotController::Bot_Start_Moving_Event, this,
                                       &UIController::OnBotStartMoving);
    Flow::EventManager::StartListening(Combat::BotController::Bot_Start_Dying_Event, this,
                                       &UIController::OnBotStartDying);
}

// Undoes OnEnable with the same events, object and handlers. The handlers are bound to this
// controller, so one left behind would still be called while it is disabled.
void UIController::OnDisable() {
    LinkToggleTwins(false);
    Flow::EventManager::StopListening(Combat::BotController::Bot_Start_Moving_Event, this,
                                      &UIController::OnBotStartMoving);
    Flow::EventManager::StopListening(Combat::BotController::Bot_Start_Dying_Event, this,
                                      &UIController::OnBotStartDying);
}

namespace {
// A missing bot or config counts as 0 HP, so the hint handlers always get a number to compare.
float RecordHp(const Combat::BotController* bot) {
    return bot && bot->BotConfig ? static_cast<float>(bot->BotConfig->HP) : 0.0f;
}
}  // namespace

void UIController::OnBotStartMoving(Combat::BotController* bot) {
    OnArmouredCandidateMoving(RecordHp(bot));
}
void UIController::OnBotStartDying(Combat::BotController* bot) {
    OnArmouredCandidateDying(RecordHp(bot));
}

// Makes the settings toggle and its gameplay twin follow each other, in both directions. Earlier
// listeners are removed first, so linking twice does not double them. A pair with an empty side at
// this moment is skipped and stays unlinked until the next call with true.
void UIController::LinkToggleTwins(bool link) {
    for (const TwinLink& l : _twinLinks) {
        if (Engine::Toggle* t = l.toggle.Get()) t->onValueChanged.RemoveListener(l.listener);
    }
    _twinLinks.clear();
    if (!link) return;
    const std::pair<Engine::Ref<Engine::Toggle>, Engine::Ref<Engine::Toggle>> twins[] = {
        {VibroToggle, VibroToggle_gameplay},
        {VibroToggle_gameplay, VibroToggle},
        {AudioToggle, AudioToggle_gameplay},
        {AudioToggle_gameplay, AudioToggle}};
    for (const auto& [from, to] : twins) {
        if (!from || !to) continue;
        // The capture takes its own copy of the reference, because the twins array ends with this
        // call while the listener lives on.
        const auto id = from->onValueChanged.AddListener([to = to](bool v) {
            Engine::Toggle* twin = to.Get();
            if (!twin) return;
            // Set silently, or the twin's own listener would answer back to the first toggle.
            // Since the twin's listeners do not run, its icon has to be switched by hand on the
            // next line.
            twin->SetIsOnWithoutNotify(v);
            if (auto* look = twin->GetComponent<ToggleUI>()) look->SwitchUI(v);
        });
        // Both the toggle and the listener id are needed to remove the listener later.
        _twinLinks.push_back({from, id});
    }
}

// ---- screens ------------------------------------------------------------------------------

void UIController::SetLevelLabel(Engine::Text* label, int level) {
    // Levels count from 0 in code and from 1 on screen: level 0 reads "LEVEL 1".
    if (label) label->SetText("LEVEL " + std::to_string(level + 1));
}

void UIController::SetActive(Engine::GameObject* panel, bool active) {
    if (panel) panel->SetActive(active);
}

void UIController::ShowTitleScreen(int level) {
    // Cleared before ShowCurrency so that the labels fall back to the bank: with 100 banked and 30
    // earned they go from 130 to 100.
    _levelEarnings = 0;  // a lost attempt's coins were never credited
    ShowCurrency();
    SetLevelLabel(TitleLevelLabel.Get(), level);
    SetActive(TitleScreen.Get(), true);
}
void UIController::HideTitleScreen() {
    SetActive(TitleScreen.Get(), false);
}

void UIController::ShowGameplayScreen(int level) {
    // Stored for the armoured-zombie handlers, which ignore bots on any level but
    // ArmouredHintLevel.
    _gameplayLevel = level;
    // The hint belongs to its level: a jump elsewhere (the developer overlay) must not carry it along.
    if (level != ArmouredHintLevel && ZombiesTutorial) ZombiesTutorial->gameObject()->SetActive(false);
    SetLevelLabel(GamePlayLevelLabel.Get(), level);
    SetActive(DevButton.Get(), _developerTools);
    SetActive(GamePlayScreen.Get(), true);
}
void UIController::HideGameplayScreen() {
    SetActive(GamePlayScreen.Get(), false);
}

void UIController::ShowGameOverScreen(int level) {
    SetLevelLabel(GameOverLevelLabel.Get(), level);
    SetActive(GameOverScreen.Get(), true);
}
void UIController::HideGameOverScreen() {
    SetActive(GameOverScreen.Get(), false);
}

// mainCurrency is shown as given and the reward is not added to it. With 100 banked and 30 earned,
// a call with reward 30 and mainCurrency 130 keeps the labels at 130.
void UIController::ShowWinScreen(int level, int reward, int mainCurrency) {
    SetLevelLabel(WinLevelLabel.Get(), level);
    if (Ui::WinUI* win = WinUI.Get()) win->Show(level + 1);
    UpdateRewardCurrency(reward);
    UpdateMainCurrency(mainCurrency);
}
void UIController::ShowProgressNotSaved() {
    // Adds to the text already there, giving for example "LEVEL 3 - NOT SAVED". It has to follow
    // ShowWinScreen, which rewrites the label, and a second call would add the suffix twice.
    if (Engine::Text* label = WinLevelLabel.Get()) label->SetText(label->text() + " - NOT SAVED");
}
void UIController::HideWinScreen() {
    if (Ui::WinUI* win = WinUI.Get()) win->Hide();
}

void UIController::ShowSettingsMenu() {
    SetActive(SettingsScreen.Get(), true);
}
void UIController::HideSettingsMenu() {
    SetActive(SettingsScreen.Get(), false);
}
void UIController::ShowDevMenu() {
    if (_developerTools) SetActive(DevScreen.Get(), true);
}
void UIController::HideDevMenu() {
    SetActive(DevScreen.Get(), false);
}

void UIController::SetDeveloperTools(bool on) {
    _developerTools = on;
    SetActive(DevButton.Get(), on);
    // ShowDevMenu refuses to open the menu while the tools are off, so one that is already open is
    // closed here.
    if (!on) HideDevMenu();
}

void UIController::ShowLossCause(Combat::HarmSource cause) {
    // Any cause other than PlayerFire gets the zombie text.
    if (Engine::Text* label = GameOverCauseLabel.Get())
        label->SetText(cause == Combat::HarmSource::PlayerFire ? HitByOwnFireText : CaughtByZombieText);
}

// ---- values -------------------------------------------------------------------------------

void UIController::UpdateMainCurrency(int mainCurrency) {
    _bankedCurrency = mainCurrency;
    _levelEarnings = 0;
    ShowCurrency();
}

void UIController::ShowCurrency() {
    const std::string text = std::to_string(_bankedCurrency + _levelEarnings);
    for (const auto& label : CurrencyLabels) {
        if (Engine::Text* t = label.Get()) t->SetText(text);
    }
}

void UIController::UpdateRewardCurrency(int rewardCurrency) {
    if (Engine::Text* t = WinScreenRewardLabel.Get()) t->SetText(std::to_string(rewardCurrency));
}

void UIController::UpdateUpgradesUI(const std::vector<std::shared_ptr<Flow::UpgradeConfig>>& upgrades, int damagelvl,
                                    int /*radiuslvl: no button*/, int speedlvl, int currency) {
    // The buttons are bound to the tracks by position: the radius track (entry 1) has none.
    struct Binding {
        std::size_t button, track;
        const char* title;
        int level;
    };
    // Button and track numbers differ: SPEED is button 1 but track 2, so upgrades needs three
    // entries to fill both. With only two, the SPEED button is left as it was and an error is
    // logged. A missing button is passed over silently.
    const Binding bindings[] = {{0, 0, "DAMAGE", damagelvl}, {1, 2, "SPEED", speedlvl}};
    for (const Binding& b : bindings) {
        UpgradeButton* button = b.button < UpgradeButtons.size() ? UpgradeButtons[b.button].Get() : nullptr;
        const Flow::UpgradeConfig* track = b.track < upgrades.size() ? upgrades[b.track].get() : nullptr;
        if (!button) continue;
        if (!track) {
            Brimlow::Utils::BrimlowLog::LogError(std::string("UIController: no upgrade track for the ") + b.title +
                                                 " button");
            continue;
        }
        button->ShowTrack(b.title, *track, b.level, currency);
    }
}

void UIController::UpdateSettings(bool vibro, bool audio) {
    // The toggles stay as they are; their listeners (icons, stored flags) hear the values.
    if (Engine::Toggle* t = VibroToggle.Get()) t->onValueChanged.Invoke(vibro);
    if (Engine::Toggle* t = AudioToggle.Get()) t->onValueChanged.Invoke(audio);
    if (Engine::Toggle* t = VibroToggle_gameplay.Get()) t->onValueChanged.Invoke(vibro);
    if (Engine::Toggle* t = AudioToggle_gameplay.Get()) t->onValueChanged.Invoke(audio);
}

void UIController::ShowMoney(int reward, Engine::Vector3 position) {
    // Counted before the pop-up is attempted, so the total is right even when there is no template
    // or Spawn gives nothing.
    _levelEarnings += reward;
    ShowCurrency();
    MakeMoneyPool();
    if (!_moneyPool) {
        Brimlow::Utils::BrimlowLog::LogWarning("UIController: no coin pop-up template; reward shown nowhere");
        return;
    }
    Engine::GameObject* popup = _moneyPool->Spawn();
    if (!popup) return;
    // The pool's parent was fixed when it was made, and is this object's own transform if no
    // gameplay screen was set by then, so the parent is set again for each pop-up.
    if (Engine::GameObject* screen = GamePlayScreen.Get()) popup->transform()->SetParent(screen->transform(), false);
    if (MoneyUI* money = popup->GetComponent<MoneyUI>()) money->ShowMoney(reward, position, _moneyPool.get());
    if (PlaySound) PlaySound(CoinSound);
}

void UIController::SetBuildingProgressBars(float) {}

// ---- armoured-zombie hint -----------------------------------------------------------------

bool UIController::ZombiesTutorialShowing() const {
    Engine::Transform* hint = ZombiesTutorial.Get();
    // False also when the hint itself is active but a parent of it is not.
    return hint && hint->gameObject()->activeInHierarchy();
}

void UIController::OnArmouredCandidateMoving(float hp) {
    if (_gameplayLevel != ArmouredHintLevel || hp < ArmouredHintMinimumHp) return;
    // _zombiesTutorialShown is set when the hint appears and _zombiesTutorial when it has been
    // answered by a kill. Either one stops it from appearing again, even if ShowGameplayScreen hid
    // it on a jump to another level.
    if (_zombiesTutorial || _zombiesTutorialShown) return;
    Engine::Transform* hint = ZombiesTutorial.Get();
    if (!hint) return;
    _zombiesTutorialShown = true;
    hint->gameObject()->SetActive(true);
}

void UIController::OnArmouredCandidateDying(float hp) {
    // Only level and HP are compared, so the death of any bot at or above the minimum ends the
    // hint, not just the one whose movement brought it up.
    if (_gameplayLevel != ArmouredHintLevel || hp < ArmouredHintMinimumHp) return;
    if (_zombiesTutorial || !ZombiesTutorialShowing()) return;
    ZombiesTutorial->gameObject()->SetActive(false);
    _zombiesTutorial = true;
}

// Points the copied references at the clone's own objects. A field left out would keep driving the
// original's screens. PlaySound is absent because it is a callback, not an object reference.
void UIController::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(BuildingProgressBar);
    map.Remap(MoneyTemplate);
    map.Remap(DevButton);
    map.Remap(GameOverCauseLabel);
    map.Remap(TitleScreen);
    map.Remap(GamePlayScreen);
    map.Remap(GameOverScreen);
    map.Remap(SettingsScreen);
    map.Remap(DevScreen);
    map.Remap(WinUI);
    map.Remap(ControlsTutorial);
    map.Remap(ZombiesTutorial);
    map.Remap(VibroToggle);
    map.Remap(AudioToggle);
    map.Remap(VibroToggle_gameplay);
    map.Remap(AudioToggle_gameplay);
    map.Remap(GamePlayLevelLabel);
    map.Remap(TitleLevelLabel);
    map.Remap(GameOverLevelLabel);
    map.Remap(WinLevelLabel);
    map.Remap(LevelProgressBar);
    map.Remap(UpgradeButtons);
    map.Remap(CurrencyLabels);
    map.Remap(WinScreenRewardLabel);
    map.Remap(LevelInputField);
    map.Remap(SensitivityLabel);
    map.Remap(SensitivitySlider);
}

}  // namespace Rooftop::Ui
