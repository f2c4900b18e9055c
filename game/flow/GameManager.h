#pragma once
// The spine of the game: owns the run of play from launch to exit. At creation it configures the
// process (frame-rate target, social SDK, haptics, analytics), builds the level objects, loads the
// stored progress and settings, applies the purchased upgrades, selects the level and shows the
// title screen. Afterwards it is the one place where play moves between title, intro flight,
// play, win, loss and pause, where coins are credited and spent, and where progress and settings
// are stored.
//
// The scene assembly sets every reference on an inactive object before activating it, so the
// creation sequence (Awake) finds the other managers in place.
// Each attempt at a level ends in exactly one outcome, win or loss, taken only while playing: a
// second survivor killed by the same blast, or a late death after a win, changes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/base/records/UpgradeConfig.h"

namespace Rooftop::Combat {
class PlayerController;
class PlayerInput;
}  // namespace Rooftop::Combat

namespace Rooftop::Ui {
class UIController;
}

namespace Rooftop::Flow {

class AudioManager;
class BackgroundCityManager;
class LevelManager;
class TimelineManager;

class GameManager : public Quillon::Common::InfoSystems::SystemImplementation::Singleton<GameManager> {
public:
    // Stored keys (integers).
    static inline const std::string LevelSave = "LevelSave";
    static inline const std::string VibroSave = "VibroSave";
    static inline const std::string AudioSave = "AudioSave";
    static inline const std::string CurrencySave = "CurrencySave";
    static inline const std::string DamageUpgradeSave = "DamageUpgradeSave";
    static inline const std::string RadiusUpgradeSave = "RadiusUpgradeSave";
    static inline const std::string SpeedUpgradeSave = "SpeedUpgradeSave";

    static constexpr int TargetFrameRate = 60;
    static constexpr float SoundOnDecibels = 0.0f;
    static constexpr float SoundOffDecibels = -80.0f;
    static constexpr int RateUsEvery = 5;  // levels
    // The ceilings of the wallet and of the stored level index: coins added saturate at MaxCurrency
    // (and spending never takes the balance below 0), and a stored value beyond its bounds is
    // reported with its key and read as the nearest bound.
    static constexpr int MaxCurrency = 1'000'000'000;
    static constexpr int MaxStoredLevel = 1'000'000;

    GameManager() = default;
    ~GameManager() override;

    // Scene references, set before the object is activated.
    Engine::Ref<Combat::PlayerInput> PlayerInput;
    Engine::Ref<Combat::PlayerController> PlayerController;
    Engine::Ref<Flow::LevelManager> LevelManager;
    Engine::Ref<Ui::UIController> UiController;
    Engine::Ref<Flow::AudioManager> AudioManager;
    Engine::Ref<Flow::TimelineManager> TimelineManager;
    Engine::Ref<Flow::BackgroundCityManager> BackgroundCityManager;
    // The three tracks in the order Damage, Radius, Speed (the screens read entries 0 and 2).
    std::vector<std::shared_ptr<UpgradeConfig>> Upgrades;

    // Where play stands; the states of one attempt at a level.
    enum class PlayState { Title, IntroFlight, Playing, Won, Lost };
    PlayState State() const { return _state; }

    bool IsPaused() const { return _isPaused; }
    bool Vibro() const { return _vibro; }
    bool Audio() const { return _audio; }
    int MainCurrency() const { return _mainCurrency; }
    int StartLevelIndex() const { return _startLevel; }
    // False once a write of progress or settings was not saved (the store said so): what the screens
    // and the reports show since then holds for this session only.
    bool ProgressSaved() const { return _progressSaved; }
    int UpgradeLevel(UpgradeType type) const;

    // Flow operations (the screens' controls call them).
    void StartGame();
    void GameOver();
    void LevelComplete();
    void NextLevel();
    void RestartLevel();
    void ReturnToTitleFromGameOver();
    void PauseGame();
    void ResumeGame();
    void OpenSettingsMenu();
    void CloseSettingsMenu();
    void OpenDevMenu();
    void CloseDevMenu();
    // Jumps to the 1-based level number typed into the developer field; anything that is not a
    // whole number in 1 .. levels + 1 does nothing.
    void LoadLevel();
    void DevNextLevel();
    // 1 damage, 2 radius, 3 speed; other values buy nothing (the sound, storing and refresh still run).
    void PurchaseUpgrade(int type);
    void SetVibro(bool val);
    void SetAudio(bool val);
    // Slider 0..1 -> crosshair speed 0.1 .. 50.
    void SetSensitivity(float val);
    void Vibrate();
    void ShowRateUs();

    // Linear remap of `val` from [from1, to1] to [from2, to2], clamped to the target range (the lower
    // bound tested first, also when from2 > to2). A zero-width source range gives from2.
    static float Remap(float val, float from1, float to1, float from2, float to2);
    static Engine::Vector3 Remap(Engine::Vector3 val, Engine::Vector3 from1, Engine::Vector3 to1, Engine::Vector3 from2,
                                 Engine::Vector3 to2);
    // The balance after a change of `change` coins, within 0 .. MaxCurrency (never overflowing).
    static int ChangeWallet(int balance, std::int64_t change);
    // Component-wise quotient; a zero divisor gives 0 for that component.
    static Engine::Vector3 DivideVector3(Engine::Vector3 a, Engine::Vector3 b);
    static Engine::Vector3 Vector3Clamp(Engine::Vector3 val, Engine::Vector3 min, Engine::Vector3 max);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartTimelineComplete();
    void InitSocialSdk();
    void LoadStoredData();
    void ApplyUpgrades();
    void PrepareLevel();  // the shared steps of NextLevel and RestartLevel
    void SetTimeScale(float scale, bool paused);
    void StoreUpgrades();
    // Writes the values in one transaction; a write not saved clears _progressSaved.
    void Store(const std::vector<std::pair<std::string, int>>& values);
    void RefreshUpgradesUI();
    void EndInput();
    void ResumeInputAfterOverlay();
    int CurrentLevel() const;
    // The first track of this type; null when the tracks hold none.
    const UpgradeConfig* Track(UpgradeType type) const;
    int* LevelField(UpgradeType type);
    // The stored level of a track, clamped to 1 .. the track's length.
    int ReadUpgradeLevel(const std::string& key, UpgradeType type) const;
    // The entry in force at level L (entry L-1); null for an empty track.
    const UpgradeParams* Entry(UpgradeType type, int level) const;

    int _damageUpgradeLevel = 1;
    int _radiusUpgradeLevel = 1;
    int _speedUpgradeLevel = 1;
    int _mainCurrency = 0;
    int _startLevel = 0;
    bool _isPaused = false;
    bool _vibro = true;
    bool _audio = true;
    bool _progressSaved = true;
    PlayState _state = PlayState::Title;
};

}  // namespace Rooftop::Flow
