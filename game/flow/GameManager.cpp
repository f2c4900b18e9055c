/*
 * Drives play from launch to each outcome and back to the title. Awake prepares the process, loads
 * the stored values and then feeds them to the audio, the screens, the player and the level
 * choice. StartGame begins the intro flight, the timeline's completion event turns it into play,
 * and GameOver or LevelComplete ends the attempt; PrepareLevel then sets up the next one from
 * _startLevel. The state in _state decides whether an outcome counts and whether closing an
 * overlay gives control back. Values to be kept go through Store, which remembers a failed write.
 * The scene references are tested before use, so a scene lacking some managers skips their steps.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/log/BrimlowLog.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/PlatformServices.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/Text.h"
#include "game/base/EventManager.h"
#include "game/base/Remap.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/flow/GameFeedback.h"
#include "game/flow/audio/AudioManager.h"
#include "game/flow/levels/LevelController.h"
#include "game/flow/levels/LevelManager.h"
#include "game/flow/population/BotManager.h"
#include "game/flow/timeline/TimelineManager.h"
#include "game/ui/UIController.h"
#include "game/ui/UIElementTutorial.h"

namespace Rooftop::Flow {
namespace {

using Brimlow::Utils::BrimlowLog;

// Haptics settings: milliseconds and amplitudes per strength.
struct HapticSetting {
    Engine::HapticImpact impact;
    int durationMs;
    int amplitude;
};
// Awake hands each row to the haptics service, so a change here takes effect at the next start.
constexpr HapticSetting kHaptics[] = {
    {Engine::HapticImpact::Light, 10, 20},
    {Engine::HapticImpact::Medium, 20, 60},
    {Engine::HapticImpact::Heavy, 40, 120},
};

// The ends of the range SetSensitivity maps the slider onto. The lower end is above zero, so a
// slider at 0 still lets the crosshair move.
constexpr float kMinCrosshairSpeed = 0.1f;
constexpr float kMaxCrosshairSpeed = 50.0f;

// Takes the 0-based index and gives the 1-based name used for progression events: index 0 becomes
// "Level 1".
std::string LevelText(int index) {
    return "Level " + std::to_string(index + 1);
}

Engine::PlatformServices& Services() {
    return Engine::Service<Engine::PlatformServices>();
}

// Reads the whole text as a base-10 whole number; false for anything else or on overflow.
bool ParseWholeNumber(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    // Text of spaces alone ends up empty after the trimming and is refused here.
    if (first == last) return false;
    // from_chars does not accept a leading plus sign, so it is stepped over first.
    if (*first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // Both tests are needed: "12a" parses as 12 without an error but stops before the end, while a
    // number too large for an int reaches the end with an error.
    return error == std::errc() && end == last;
}

}  // namespace

GameManager::~GameManager() = default;

// ---- creation ----------------------------------------------------------------------------------

void GameManager::Awake() {
    // The sink is a function-local static that looks up the manager itself, so the pointer handed
    // over here does not depend on the lifetime of this object.
    Combat::Feedback::SetSink(&GameFeedback());
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    InitSocialSdk();
    for (const HapticSetting& setting : kHaptics) {
        Services().haptics.SetDurationMs(setting.impact, setting.durationMs);
        Services().haptics.SetAmplitude(setting.impact, setting.amplitude);
    }
    // With no data folder known the events stay in memory, as the progress does: never a file in
    // whatever folder the process happened to start in.
    if (const std::string& folder = Engine::Application::persistentDataPath(); !folder.empty()) {
        Services().analytics.Initialize(folder);
    }
    if (Flow::LevelManager* levels = LevelManager.Get()) levels->SpawnLevelObjects();
    // Must come before the steps below: the audio, the screens, the upgrades and the level choice
    // all use the fields filled here.
    LoadStoredData();
    // Sets the mixer to the loaded setting before the theme starts, so a muted game does not open
    // with audible music. It also writes the same value back to the store.
    SetAudio(_audio);
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Play("MainTheme");
    if (Ui::UIController* ui = UiController.Get()) {
        RefreshUpgradesUI();
        ui->UpdateMainCurrency(_mainCurrency);
        ui->UpdateSettings(_vibro, _audio);
    }
    ApplyUpgrades();
    Flow::LevelManager* levels = LevelManager.Get();
    // Winning the last level stores an index one past the end. With 10 levels that is 10, which
    // starts over at 0 here; the stored value stays 10 until the level is next written.
    if (levels && _startLevel >= levels->LevelCount()) _startLevel = 0;
    if (levels) levels->SetCurrentLevel(_startLevel, false);
    if (Flow::TimelineManager* timeline = TimelineManager.Get()) timeline->SetStartLevel();
    // Control stays off through the title and the intro flight; OnStartTimelineComplete turns it
    // on.
    if (Combat::PlayerInput* input = PlayerInput.Get()) input->IsControllable = false;
    if (Ui::UIController* ui = UiController.Get()) ui->ShowTitleScreen(_startLevel);
    _state = PlayState::Title;
}

// An SDK that is already initialized is only activated. Otherwise activation waits for the
// completion callback, as initialization may finish later.
void GameManager::InitSocialSdk() {
    Engine::SocialSdk& social = Services().social;
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // Neither callback captures this object; the first fetches the SDK again when it runs. The
    // second stops time while the game is hidden and sets the engine's scale directly, leaving
    // _isPaused as it was.
    social.Initialize(
        [] {
            Engine::SocialSdk& sdk = Services().social;
            if (sdk.IsInitialized())
                sdk.ActivateApp();
            else
                Engine::Debug::Log("Failed to Initialize the Facebook SDK");
        },
        [](bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}

void GameManager::LoadStoredData() {
    // A stored level, coin total or upgrade level out of its bounds (never written so: a damaged
    // or hand-edited store) is reported with its key and read as the nearest sound value.
    _startLevel = Engine::PlayerPrefs::GetIntIn(LevelSave, 0, 0, MaxStoredLevel);
    // A missing key counts as on. Only the value 1 means on, so any other stored number reads as
    // off.
    _vibro = Engine::PlayerPrefs::GetInt(VibroSave, 1) == 1;
    _audio = Engine::PlayerPrefs::GetInt(AudioSave, 1) == 1;
    // The bounds come from the tracks, so Upgrades must be filled before the object wakes.
    _damageUpgradeLevel = ReadUpgradeLevel(DamageUpgradeSave, UpgradeType::Damage);
    _radiusUpgradeLevel = ReadUpgradeLevel(RadiusUpgradeSave, UpgradeType::Radius);
    _speedUpgradeLevel = ReadUpgradeLevel(SpeedUpgradeSave, UpgradeType::Speed);
    _mainCurrency = Engine::PlayerPrefs::GetIntIn(CurrencySave, 0, 0, MaxCurrency);
}

int GameManager::ReadUpgradeLevel(const std::string& key, UpgradeType type) const {
    const UpgradeConfig* track = Track(type);
    // Without a track there is nothing to bound the level by, so the stored value is not read and
    // the fields' own starting level, 1, is used.
    if (!track || track->Upgrades.empty()) return 1;
    // A level outside the track would read outside it.
    const int steps = static_cast<int>(track->Upgrades.size());
    // The default for a missing key is the level named by the first entry, itself held to the
    // track: in a track of 5 entries, a first level of 0 becomes 1 and one of 9 becomes 5.
    return Engine::PlayerPrefs::GetIntIn(key, std::clamp(track->Upgrades.front().Level, 1, steps), 1, steps);
}

// Passes on only the entry in force on each track, not the steps below it. A track with no entry
// at its level is left out.
void GameManager::ApplyUpgrades() {
    Combat::PlayerController* player = PlayerController.Get();
    if (!player) return;
    if (const UpgradeParams* damage = Entry(UpgradeType::Damage, _damageUpgradeLevel)) player->UpgradeDamage(*damage);
    if (const UpgradeParams* radius = Entry(UpgradeType::Radius, _radiusUpgradeLevel)) player->UpgradeRadius(*radius);
    if (const UpgradeParams* speed = Entry(UpgradeType::Speed, _speedUpgradeLevel)) player->UpgradeSpeed(*speed);
}

// Event, object and method must match those in OnDisable, or the listener would outlive the
// enabled state.
void GameManager::OnEnable() {
    EventManager::StartListening(Flow::TimelineManager::Start_Timeline_Complete_Event, this,
                                 &GameManager::OnStartTimelineComplete);
}

void GameManager::OnDisable() {
    EventManager::StopListening(Flow::TimelineManager::Start_Timeline_Complete_Event, this,
                                &GameManager::OnStartTimelineComplete);
}

// ---- upgrade tracks ---------------------------------------------------------------------------

const UpgradeConfig* GameManager::Track(UpgradeType type) const {
    for (const auto& track : Upgrades) {
        // Upgrades may hold null pointers, so each one is tested before its type is read.
        if (track && track->Type == type) return track.get();
    }
    return nullptr;
}

// Gives the field itself rather than its value, so that PurchaseUpgrade can raise the level of
// whichever track was chosen.
int* GameManager::LevelField(UpgradeType type) {
    switch (type) {
        case UpgradeType::Damage:
            return &_damageUpgradeLevel;
        case UpgradeType::Radius:
            return &_radiusUpgradeLevel;
        case UpgradeType::Speed:
            return &_speedUpgradeLevel;
    }
    return nullptr;
}

int GameManager::UpgradeLevel(UpgradeType type) const {
    switch (type) {
        case UpgradeType::Damage:
            return _damageUpgradeLevel;
        case UpgradeType::Radius:
            return _radiusUpgradeLevel;
        case UpgradeType::Speed:
            return _speedUpgradeLevel;
    }
    // Levels start at 1, so 0 marks a type that has no track field.
    return 0;
}

const UpgradeParams* GameManager::Entry(UpgradeType type, int level) const {
    const UpgradeConfig* track = Track(type);
    // Levels are 1-based and the vector is 0-based. In a track of 3 entries, level 3 gives index
    // 2, while levels 0 and 4 give null instead of reading outside the vector.
    if (!track || level < 1 || level > static_cast<int>(track->Upgrades.size())) return nullptr;
    return &track->Upgrades[static_cast<std::size_t>(level - 1)];
}

// Sends the levels and the balance together, so it has to run after the fields have changed.
void GameManager::RefreshUpgradesUI() {
    if (Ui::UIController* ui = UiController.Get()) {
        ui->UpdateUpgradesUI(Upgrades, _damageUpgradeLevel, _radiusUpgradeLevel, _speedUpgradeLevel, _mainCurrency);
    }
}

void GameManager::Store(const std::vector<std::pair<std::string, int>>& values) {
    // A later write that succeeds does not raise the flag again, so LevelComplete goes on showing
    // the notice for the rest of the session.
    if (!Engine::PlayerPrefs::SetInts(values)) _progressSaved = false;
}

void GameManager::StoreUpgrades() {
    // One transaction: a purchase is never half stored (coins spent, step not bought).
    Store({{CurrencySave, _mainCurrency},
           {DamageUpgradeSave, _damageUpgradeLevel},
           {RadiusUpgradeSave, _radiusUpgradeLevel},
           {SpeedUpgradeSave, _speedUpgradeLevel}});
}

void GameManager::PurchaseUpgrade(int type) {
    if (type >= 1 && type <= 3) {
        // The cast relies on Damage, Radius and Speed having the values 0, 1 and 2 in that order.
        // The range check above also keeps LevelField from returning null here.
        const UpgradeType kind = static_cast<UpgradeType>(type - 1);
        const UpgradeConfig* track = Track(kind);
        int* level = LevelField(kind);
        // A track is fully bought when the level equals its length: at level 3 of 3 entries
        // nothing is bought and nothing is charged.
        if (track && *level < static_cast<int>(track->Upgrades.size())) {
            // The current level, used as an index before it is raised, points at the next step: at
            // level 2, entry 2 is the one for level 3.
            const UpgradeParams& bought = track->Upgrades[static_cast<std::size_t>(*level)];
            *level += 1;
            if (Combat::PlayerController* player = PlayerController.Get()) {
                if (kind == UpgradeType::Damage)
                    player->UpgradeDamage(bought);
                else if (kind == UpgradeType::Radius)
                    player->UpgradeRadius(bought);
                else
                    player->UpgradeSpeed(bought);
            }
            // The cost is widened to 64 bits before it is negated, and ChangeWallet applies the
            // bounds. With 500 coins and a cost of 120, 380 remain.
            _mainCurrency = ChangeWallet(_mainCurrency, -static_cast<std::int64_t>(bought.Cost));
        }
    }
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Play("Upgrade_Purchase");
    // Storing and refreshing follow the changes to level and balance, so the store and the screens
    // get the new values.
    StoreUpgrades();
    RefreshUpgradesUI();
    if (Ui::UIController* ui = UiController.Get()) ui->UpdateMainCurrency(_mainCurrency);
}

// ---- the run of a level -----------------------------------------------------------------------

int GameManager::CurrentLevel() const {
    const Flow::LevelManager* levels = LevelManager.Get();
    // Without a level manager the index is 0, the same as for the first level.
    return levels ? levels->CurrentLevel() : 0;
}

// Keeps the engine's time scale and the flag behind IsPaused in step.
void GameManager::SetTimeScale(float scale, bool paused) {
    Engine::Time::SetTimeScale(scale);
    _isPaused = paused;
}

// Starts the intro flight only. Control, the gun and the level's start wait for the timeline event
// handled by OnStartTimelineComplete.
void GameManager::StartGame() {
    SetTimeScale(1.0f, false);
    if (Flow::LevelManager* levels = LevelManager.Get()) levels->LoadLevel(levels->CurrentLevel());
    if (Flow::TimelineManager* timeline = TimelineManager.Get()) timeline->PlayStartLevel();
    if (Ui::UIController* ui = UiController.Get()) {
        ui->HideTitleScreen();
        ui->ShowGameplayScreen(CurrentLevel());
    }
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Play("Helicopter_Rotors");
    // In this state GameOver and LevelComplete do nothing, and closing an overlay leaves the input
    // off.
    _state = PlayState::IntroFlight;
}

void GameManager::OnStartTimelineComplete() {
    Combat::PlayerInput* input = PlayerInput.Get();
    Combat::PlayerController* player = PlayerController.Get();
    if (input) input->ResetInput();
    if (player) player->ResetPlayer();
    // The guns are reached through the player, so without a player no gun is spawned.
    if (Combat::GunManager* guns = player ? player->GetGunManager() : nullptr) {
        guns->SpawnNewGun();
        if (Combat::GunController* gun = guns->CurrentGun()) {
            gun->ShowGun();
            gun->StartAnim();
        }
    }
    if (input) {
        // Control is given only after the input and the player are reset and the gun is shown, so
        // a press during the flight does not carry into play.
        input->IsControllable = true;
        input->ShowCrosshair();
    }
    // Set before the level starts, because an outcome raised while StartLevel runs would be
    // dropped in any other state.
    _state = PlayState::Playing;
    if (Flow::LevelManager* levels = LevelManager.Get()) levels->StartLevel(levels->CurrentLevel());
    // Index 0 is the first level; the tutorial shows each time it is played.
    if (CurrentLevel() == 0) {
        Ui::UIController* ui = UiController.Get();
        if (Ui::UIElementTutorial* tutorial = ui ? ui->ControlsTutorial.Get() : nullptr) tutorial->Show();
    }
}

// Shared by both outcomes. Within this class the input comes back only through
// OnStartTimelineComplete, as ResumeInputAfterOverlay acts only while playing.
void GameManager::EndInput() {
    if (Combat::PlayerInput* input = PlayerInput.Get()) {
        input->IsControllable = false;
        input->HideCrosshair();
        input->ResetInput();
    }
    // A held trigger stops with the attempt, whichever way it ended: no clip emptied over the
    // outcome screen.
    Combat::PlayerController* player = PlayerController.Get();
    Combat::GunManager* guns = player ? player->GetGunManager() : nullptr;
    if (Combat::GunController* gun = guns ? guns->CurrentGun() : nullptr) gun->StopFire(false);
}

void GameManager::ResumeInputAfterOverlay() {
    // Only play takes the finger: an overlay opened during the intro flight must not arm the gun.
    if (_state != PlayState::Playing) return;
    if (Combat::PlayerInput* input = PlayerInput.Get()) input->IsControllable = true;
}

void GameManager::GameOver() {
    if (_state != PlayState::Playing) return;  // one outcome per attempt
    // Set before the calls below, so that a second outcome raised by one of them is stopped by the
    // test above.
    _state = PlayState::Lost;
    EndInput();
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Play("Level_Failed");
    // The stack trace records which caller ended the attempt.
    BrimlowLog::Log("Game over: " + Engine::Debug::StackTraceText());
    if (Flow::TimelineManager* timeline = TimelineManager.Get()) timeline->GameOver();
    Services().analytics.TrackProgression(Engine::ProgressionStatus::Fail, LevelText(CurrentLevel()));
    if (Ui::UIController* ui = UiController.Get()) {
        ui->ShowGameOverScreen(CurrentLevel());
        Flow::LevelManager* levels = LevelManager.Get();
        const Flow::BotManager* bots = levels ? levels->BotManager.Get() : nullptr;
        // With no bot manager to ask, the screen is told that no cause is known.
        ui->ShowLossCause(bots ? bots->LossCause() : Combat::HarmSource::None);
        ui->HideGameplayScreen();
    }
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Stop("Helicopter_Rotors");
}

void GameManager::LevelComplete() {
    if (_state != PlayState::Playing) return;  // one outcome per attempt
    _state = PlayState::Won;
    EndInput();
    BrimlowLog::Log("Level complete: " + Engine::Debug::StackTraceText());
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Play("Level_Complete");
    // Taken once, so the progression event, the win screen, the stored index and the rating check
    // all speak of the level just won.
    const int level = CurrentLevel();
    Services().analytics.TrackProgression(Engine::ProgressionStatus::Complete, LevelText(level));
    int reward = 0;
    Flow::LevelManager* levels = LevelManager.Get();
    // PayReward in the feedback sink hands rewards to the bot manager during the level. They enter
    // the wallet only here, so a lost attempt adds nothing to it.
    if (Flow::BotManager* bots = levels ? levels->BotManager.Get() : nullptr) reward = bots->GetLevelReward();
    _mainCurrency = ChangeWallet(_mainCurrency, reward);
    // The reward and the next level in one transaction: a crash between them would pay the level
    // twice. Stored before the win screen shows, so that it can say when it was not.
    _startLevel = level + 1;
    Store({{CurrencySave, _mainCurrency}, {LevelSave, _startLevel}});
    if (Ui::UIController* ui = UiController.Get()) {
        ui->ShowWinScreen(level, reward, _mainCurrency);
        if (!_progressSaved) ui->ShowProgressNotSaved();
        ui->HideGameplayScreen();
    }
    // The index is 0-based, hence the added 1: indexes 4, 9 and 14 pass the test, which are levels
    // 5, 10 and 15.
    if ((level + 1) % RateUsEvery == 0) ShowRateUs();
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Stop("Helicopter_Rotors");
}

// Leads both onward and back to the same level, depending on _startLevel: LevelComplete has raised
// it by one, while GameOver leaves it alone, so a restart after a loss prepares the level just
// lost.
void GameManager::PrepareLevel() {
    Flow::LevelManager* levels = LevelManager.Get();
    if (levels) levels->SetCurrentLevel(_startLevel, true);
    if (Flow::TimelineManager* timeline = TimelineManager.Get()) timeline->SetStartLevel();
    Ui::UIController* ui = UiController.Get();
    if (ui) ui->HideWinScreen();
    // A win may have added coins, so the upgrade display is brought up to date before the title
    // screen shows.
    RefreshUpgradesUI();
    if (ui) ui->ShowTitleScreen(CurrentLevel());
    // The controller is looked up after SetCurrentLevel, so the reset reaches the level just
    // selected and not the one left behind.
    if (LevelController* level = levels ? levels->CurrentLevelController() : nullptr) level->ResetLevel();
    if (Flow::BotManager* bots = levels ? levels->BotManager.Get() : nullptr) bots->ResetBots();
    if (Combat::PlayerController* player = PlayerController.Get()) player->ResetPlayer();
    if (Combat::PlayerInput* input = PlayerInput.Get()) input->ResetInput();
    // Clears any pause still in force, so the prepared level does not begin with time stopped.
    SetTimeScale(1.0f, false);
    _state = PlayState::Title;
}

// Ends at the title screen; play goes on when StartGame is called.
void GameManager::NextLevel() {
    PrepareLevel();
}

void GameManager::RestartLevel() {
    if (Ui::UIController* ui = UiController.Get()) ui->HideGameOverScreen();
    PrepareLevel();
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->Play("Helicopter_Rotors");
}

// Changes only the screens and the state; the resets in PrepareLevel do not run on this path.
void GameManager::ReturnToTitleFromGameOver() {
    if (Ui::UIController* ui = UiController.Get()) {
        ui->HideGameOverScreen();
        ui->ShowTitleScreen(CurrentLevel());
    }
    _state = PlayState::Title;
}

// ---- pause and overlays -----------------------------------------------------------------------

void GameManager::PauseGame() {
    // Pausing leaves _state alone, so play goes on from the same state once time runs again.
    SetTimeScale(0.0f, true);
}
void GameManager::ResumeGame() {
    SetTimeScale(1.0f, false);
}

void GameManager::OpenSettingsMenu() {
    if (Ui::UIController* ui = UiController.Get()) {
        ui->ShowSettingsMenu();
        ui->HideGameplayScreen();
    }
    SetTimeScale(0.0f, true);
}

void GameManager::CloseSettingsMenu() {
    if (Ui::UIController* ui = UiController.Get()) {
        ui->HideSettingsMenu();
        ui->ShowGameplayScreen(CurrentLevel());
    }
    ResumeInputAfterOverlay();
    SetTimeScale(1.0f, false);
}

void GameManager::OpenDevMenu() {
    Ui::UIController* ui = UiController.Get();
    // Returning before time is stopped keeps a refused request from freezing the game.
    if (ui && !ui->DeveloperTools()) return;  // the overlay is for the game's makers (`rooftop --dev`)
    if (ui) {
        ui->ShowDevMenu();
        ui->HideGameplayScreen();
    }
    SetTimeScale(0.0f, true);
}

void GameManager::CloseDevMenu() {
    if (Ui::UIController* ui = UiController.Get()) {
        ui->HideDevMenu();
        ui->ShowGameplayScreen(CurrentLevel());
    }
    ResumeInputAfterOverlay();
    SetTimeScale(1.0f, false);
}

void GameManager::LoadLevel() {
    Ui::UIController* ui = UiController.Get();
    Engine::InputField* field = ui ? ui->LevelInputField.Get() : nullptr;
    if (!field || field->text().empty()) return;
    int number = 0;
    if (!ParseWholeNumber(field->text(), number)) return;
    // The count is 0 without a level manager, which leaves 1 as the only number accepted.
    const int levels = LevelManager ? LevelManager.Get()->LevelCount() : 0;
    const int n = number - 1;
    // With 10 levels the numbers 1 to 11 pass. Index 10 is one past the end, the same value
    // LevelComplete stores after the last level.
    if (n < 0 || n > levels) return;
    // No null test is needed: the field was found through ui, so ui is set by this point.
    ui->HideDevMenu();
    // Must be set before NextLevel, since PrepareLevel selects the level from this field.
    _startLevel = n;
    Store({{LevelSave, n}});
    NextLevel();
}

void GameManager::DevNextLevel() {
    if (Ui::UIController* ui = UiController.Get()) ui->HideDevMenu();
    // Counts from the level being played and not from _startLevel, which a win has already raised;
    // adding to that would skip a level.
    _startLevel = CurrentLevel() + 1;
    Store({{LevelSave, _startLevel}});
    NextLevel();
}

// ---- settings ---------------------------------------------------------------------------------

void GameManager::SetVibro(bool val) {
    _vibro = val;
    Store({{VibroSave, val ? 1 : 0}});
}

void GameManager::SetAudio(bool val) {
    _audio = val;
    Store({{AudioSave, val ? 1 : 0}});
    // Muting lowers the mixer volume instead of stopping sounds, so calls to Play and Stop go on
    // as usual in both settings.
    if (Flow::AudioManager* audio = AudioManager.Get()) audio->SetMixerVolume(val ? SoundOnDecibels : SoundOffDecibels);
}

void GameManager::SetSensitivity(float val) {
    // A slider at 0.5 gives 0.1 + 0.5 * 49.9 = 25.05; values outside 0..1 are held to the ends.
    const float speed = Remap(val, 0.0f, 1.0f, kMinCrosshairSpeed, kMaxCrosshairSpeed);
    Ui::UIController* ui = UiController.Get();
    if (Engine::Text* label = ui ? ui->SensitivityLabel.Get() : nullptr) {
        // The speed is at most 50, so the text is no longer than "50.00" and fits easily.
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(speed));
        label->SetText(text);
    }
    if (Combat::PlayerInput* input = PlayerInput.Get()) input->CrosshairSpeed = speed;
}

void GameManager::Vibrate() {
    if (_vibro) Services().haptics.Light();
}

void GameManager::ShowRateUs() {
    BrimlowLog::Log("Show Rate Us");
}

// ---- math helpers -----------------------------------------------------------------------------

float GameManager::Remap(float val, float from1, float to1, float from2, float to2) {
    return RemapClamped(val, from1, to1, from2, to2);
}

int GameManager::ChangeWallet(int balance, std::int64_t change) {
    // The sum is formed in 64 bits, where a balance near the ceiling plus a reward cannot overflow
    // as it could in an int. 999,999,990 plus 25 gives 1,000,000,000, and 30 minus 50 gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{balance} + change, 0, MaxCurrency));
}

Engine::Vector3 GameManager::DivideVector3(Engine::Vector3 a, Engine::Vector3 b) {
    // The vector Remap relies on the 0 given for a zero divisor: an axis whose source range has no
    // width lands on the start of its target range.
    auto divide = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

// Bounds each component on its own and expects min to be no greater than max on each axis.
Engine::Vector3 GameManager::Vector3Clamp(Engine::Vector3 val, Engine::Vector3 min, Engine::Vector3 max) {
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {clamp(val.x, min.x, max.x), clamp(val.y, min.y, max.y), clamp(val.z, min.z, max.z)};
}

Engine::Vector3 GameManager::Remap(Engine::Vector3 val, Engine::Vector3 from1, Engine::Vector3 to1,
                                   Engine::Vector3 from2, Engine::Vector3 to2) {
    // On one axis, 5 from 0..10 to 100..200 gives 5 / 10 * 100 + 100 = 150. An input of 15 gives
    // 250, which the clamp below brings back to 200.
    const Engine::Vector3 result = DivideVector3(val - from1, to1 - from1) * (to2 - from2) + from2;
    return Vector3Clamp(result, from2, to2);
}

}  // namespace Rooftop::Flow
