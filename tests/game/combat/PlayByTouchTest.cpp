// Combat inside the assembled game: each shipped level played headless by touch (a scripted
// finger keeps the crosshair on the nearest zombie that is not dying, the gun fires, reloads and
// fires again, and the bullets and the barrels they set off kill every zombie, and the level is
// won), a crate's coins going to the level's counter once, and every one of the game's sounds
// starting in a player's session.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "game/base/records/RecordRegistry.h"
#include "game/combat/AimFinger.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/PlayTargets.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/explosives/CrateController.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/gun/GunController.h"
#include "game/combat/gun/GunManager.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioManager.h"
#include "game/flow/levels/LevelConfig.h"
#include "game/flow/levels/LevelDocument.h"
#include "game/flow/population/BotManager.h"
#include "game/scene/PropBuilders.h"
#include "game/ui/UIController.h"
#include "game/ui/UpgradeButton.h"
#include "support/ContentPath.h"

namespace Rooftop::Combat::Testing {
namespace {

const std::string kGameContent = Engine::Testing::ContentPath();

// The flow's scene fixture (pinned seed, in-memory store), on the game's own content.
class PlayByTouchTest : public Flow::Testing::FlowSceneTest {
protected:
    // The screens play no part in the fight unless asked for.
    void Launch(bool withScreens = false) {
        Flow::RecordRegistry& registry = runtime->Service<Flow::RecordRegistry>();
        ASSERT_TRUE(Flow::LoadGameContent(registry, kGameContent, content)) << registry.Errors().front();
        Flow::GameSceneOptions options = Flow::GameSceneOptionsFor(content, kGameContent);
        if (!withScreens) options.ScreensFolder.clear();
        options.BackgroundCity = false;
        scene = Flow::BuildGameScene(content, options);
        ASSERT_TRUE(scene.ok);
    }
};

class PlayEachLevelByTouch : public PlayByTouchTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayEachLevelByTouch, IsWonByTheGunAloneFromAScriptedFinger) {
    Engine::PlayerPrefs::SetInt(Flow::GameManager::LevelSave, GetParam());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_LT(static_cast<std::size_t>(GetParam()), content.Levels->Levels.size());
    auto* input = scene.Player->GetComponentInChildren<PlayerInput>(true);
    ASSERT_NE(input, nullptr);
    AimFinger pilot(*input, [this] { return NearestZombie(scene); });
    Engine::Input::System().AddSource(&pilot);
    BulletHitLog hits;
    scene.Game->StartGame();
    RunUntil(
        [this] {
            return scene.Game->State() == Flow::GameManager::PlayState::Won ||
                   scene.Game->State() == Flow::GameManager::PlayState::Lost;
        },
        64 * 240);
    Engine::Input::System().RemoveSource(&pilot);
    EXPECT_EQ(scene.Game->State(), Flow::GameManager::PlayState::Won) << hits.hits.size() << " bullets ended";
    int struck = 0;
    for (const auto& hit : hits.hits) struck += hit.collided;
    EXPECT_GT(struck, 0) << "the zombies fell to bullets (and the barrels they set off)";
    EXPECT_GT(scene.Game->MainCurrency(), 0);
}

// The shipped levels: the first has no barrels, the second a barrel that goes off among zombies.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, PlayEachLevelByTouch, ::testing::Values(0, 1));

// Input belongs to play alone: an overlay closed during the intro flight leaves the gun unarmed,
// and a lost attempt lets go of a held trigger as a won one does.
TEST_F(PlayByTouchTest, OverlaysDuringTheIntroLeaveInputOffAndALossLetsGoOfTheTrigger) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto* input = scene.Player->GetComponentInChildren<PlayerInput>(true);
    ASSERT_NE(input, nullptr);
    scene.Game->StartGame();
    ASSERT_EQ(scene.Game->State(), Flow::GameManager::PlayState::IntroFlight);
    scene.Game->OpenSettingsMenu();
    scene.Game->CloseSettingsMenu();
    EXPECT_FALSE(input->IsControllable) << "settings closed during the intro";
    scene.Game->OpenDevMenu();
    scene.Game->CloseDevMenu();
    EXPECT_FALSE(input->IsControllable) << "developer overlay closed during the intro";

    ASSERT_TRUE(RunUntil([&] { return scene.Game->State() == Flow::GameManager::PlayState::Playing; }, 64 * 20));
    EXPECT_TRUE(input->IsControllable);
    scene.Game->OpenSettingsMenu();
    scene.Game->CloseSettingsMenu();
    EXPECT_TRUE(input->IsControllable) << "back to play after the overlay";

    GunManager* guns = scene.Game->PlayerController.Get()->GetGunManager();
    ASSERT_NE(guns->CurrentGun(), nullptr);
    guns->CurrentGun()->StartFire();
    scene.Game->GameOver();
    EXPECT_FALSE(guns->CurrentGun() && guns->CurrentGun()->IsFiring());
}

TEST_F(PlayByTouchTest, ACrateBrokenByABlastPaysItsRewardOnceIntoTheLevelsCounter) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Flow::LevelProp prop;
    prop.Record = "Crate";
    Engine::GameObject* go = BuildCrate(prop, nullptr);
    ASSERT_NE(go, nullptr);
    auto* crate = go->GetComponent<CrateController>();
    int before = scene.Bots->GetLevelReward();
    ExplosionParams blast{nullptr, go->transform()->position(), 3.0f, 1000, 0.0f};
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    ASSERT_TRUE(crate->IsExploded());
    int paid = scene.Bots->GetLevelReward() - before;
    EXPECT_GE(paid, static_cast<int>(std::ceil(crate->Config->Reward.x)));
    EXPECT_LE(paid, static_cast<int>(std::ceil(crate->Config->Reward.y)));
    Flow::EventManager::TriggerEvent<ExplosionParams>(ExplosiveController::Explosion_Event, blast);
    EXPECT_EQ(scene.Bots->GetLevelReward() - before, paid) << "a second blast pays nothing more";
}

// The sounds heard so far, by ID: every source of the audio manager that plays, looked at once a
// frame after the frame's sound has been mixed (as a device pulls it, so finished sources end).
class SoundLog {
public:
    explicit SoundLog(Engine::AudioSystem& audio) : _audio(audio), _mix(2 * kMixFrames) {}
    void AfterFrame(const Flow::AudioManager& manager) {
        _audio.Mix(_mix.data(), kMixFrames);
        for (Engine::Transform* child : manager.AudioSources()->children()) {
            auto* source = child->gameObject()->GetComponent<Engine::AudioSource>();
            const std::string& name = child->gameObject()->name();
            if (source && source->isPlaying() && name.size() > 2) started.insert(name.substr(0, name.size() - 2));
        }
    }
    std::set<std::string> started;

private:
    static constexpr int kMixFrames = Engine::AudioSystem::kSampleRate / 64;  // one frame's worth
    Engine::AudioSystem& _audio;
    std::vector<float> _mix;
};

TEST_F(PlayByTouchTest, EverySoundOfTheGameStartsInAPlayersSession) {
    constexpr float kSafeFromBlasts = 8.0f;  // world units: past a barrel's reach and the chain's next barrel
    Engine::PlayerPrefs::SetInt(Flow::GameManager::CurrencySave, 1000);
    ASSERT_NO_FATAL_FAILURE(Launch(true));
    ASSERT_NE(scene.Ui, nullptr);
    SoundLog sounds(runtime->Service<Engine::AudioSystem>());
    using State = Flow::GameManager::PlayState;
    auto playLevel = [&] {
        scene.Game->StartGame();
        for (int frame = 0; frame < 64 * 240; ++frame) {
            Frames(1);
            sounds.AfterFrame(*scene.Audio);
            if (scene.Game->State() == State::Won || scene.Game->State() == State::Lost) break;
        }
        return scene.Game->State();
    };
    Frames(8);  // a moment on the title
    sounds.AfterFrame(*scene.Audio);
    // A well-off player buys both tracks to the top.
    ASSERT_EQ(scene.Ui->UpgradeButtons.size(), 2u);
    for (int step = 0; step < 4; ++step) {
        scene.Ui->UpgradeButtons[0]->Button->Press();
        scene.Ui->UpgradeButtons[1]->Button->Press();
    }
    // The finger shoots the zombies, and between waves what stands in view (barrels far from the survivors).
    auto* input = scene.Player->GetComponentInChildren<PlayerInput>(true);
    AimFinger pilot(*input, [this] {
        std::optional<Engine::Vector3> zombie = NearestZombie(scene);
        return zombie ? zombie : StandingPropInView(scene, kSafeFromBlasts);
    });
    Engine::Input::System().AddSource(&pilot);
    ASSERT_EQ(playLevel(), State::Won);
    // Then, through the developer overlay, level 7, whose crate stands clear of the survivors for
    // the finger to break between waves, and level 6 (helmets, fire zombies, barrels).
    auto playThroughDeveloperOverlay = [&](const char* level) {
        scene.Ui->LevelInputField->SetText(level);
        scene.Game->LoadLevel();
        return playLevel();
    };
    bool lost = playThroughDeveloperOverlay("7") == State::Lost;
    lost = (playThroughDeveloperOverlay("6") == State::Lost) || lost;
    Engine::Input::System().RemoveSource(&pilot);
    if (!lost) {  // then the next level, left to the zombies
        scene.Game->NextLevel();
        lost = playLevel() == State::Lost;
    }
    EXPECT_TRUE(lost);

    for (const char* id : {"MainTheme", "Helicopter_Rotors", "Level_Complete", "Level_Failed", "Upgrade_Purchase",
                           "Gun_Fire", "Gun_Reloading", "Dynamite_Explosion", "Barrel_Explosion", "Crate_Destroy",
                           "Zombie_Death", "Armor_Break", "Firework_FX"}) {
        EXPECT_TRUE(sounds.started.count(id)) << id << " never started";
    }
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
