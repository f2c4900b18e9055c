// The authored screens in the assembled game: their controls drive the real GameManager.

#include "ScreensFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/combat/effects/DamageFX.h"
#include "game/flow/FlowTestSupport.h"
#include "game/flow/GameManager.h"
#include "game/flow/audio/AudioManager.h"
#include "game/ui/ScreenActions.h"
#include "game/ui/UIController.h"
#include "support/ContentPath.h"
#include "support/LockedStoreFile.h"
#include "support/TempFolder.h"

namespace Rooftop::Ui::Testing {
namespace {

using Engine::GameObject;

// Drives the assembled game through its authored screens: SetUp builds the scene without a city
// and keeps its UIController, Press fires a button by element name, and the tests then read both
// what the screens show and the GameManager state behind them. Some tests skip the buttons and
// call the controller directly, to pin down what a single call displays. The controller pointer
// comes from the built scene, so the tests assert it before they use it.
class ScreensInGameTest : public Flow::Testing::FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        Flow::GameSceneOptions options = NoCity();
        // Has to be set before Build is called, since the options are what tell it where the
        // screens are.
        options.ScreensFolder = ContentScreens();
        Build(options);
        ui = scene.Ui;
    }
    // The lookup takes the first match under `screen`, depth first and inactive elements included,
    // so a name used twice presses the earlier one. A failed ASSERT returns from this helper only:
    // it is recorded as a failure, but the calling test carries on.
    void Press(GameObject* screen, const char* name) {
        GameObject* element = FindElement(screen, name);
        ASSERT_NE(element, nullptr) << name;
        auto* button = element->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Press();
    }
    UIController* ui = nullptr;
};

TEST_F(ScreensInGameTest, FirstLaunchShowsTheTitleOfLevelOne) {
    ASSERT_TRUE(scene.ok);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->TitleScreen->activeSelf());
    EXPECT_EQ(ui->TitleLevelLabel->text(), "LEVEL 1");
    EXPECT_FALSE(ui->GamePlayScreen->activeSelf());
}

// Walks title, gameplay, settings and back. Each step checks the screens and the manager's pause
// state together, so a button that only swapped screens without pausing or resuming would fail.
TEST_F(ScreensInGameTest, PlayStartsTheGameAndTheSettingsButtonPausesIt) {
    ASSERT_NE(ui, nullptr);
    Press(ui->TitleScreen.Get(), "Play");
    EXPECT_FALSE(ui->TitleScreen->activeSelf());
    EXPECT_TRUE(ui->GamePlayScreen->activeSelf());
    EXPECT_EQ(ui->GamePlayLevelLabel->text(), "LEVEL 1");
    Press(ui->GamePlayScreen.Get(), "Open settings");
    EXPECT_TRUE(ui->SettingsScreen->activeSelf());
    EXPECT_TRUE(scene.Game->IsPaused());
    // A scale of zero is what freezes play: anything that counts scaled time stands still until
    // Resume.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0f);
    Press(ui->SettingsScreen.Get(), "Resume");
    EXPECT_FALSE(ui->SettingsScreen->activeSelf());
    EXPECT_TRUE(ui->GamePlayScreen->activeSelf());
    EXPECT_FALSE(scene.Game->IsPaused());
}

TEST_F(ScreensInGameTest, SoundToggleStoresTheSetting) {
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(scene.Game->Audio());
    ui->AudioToggle->SetIsOn(false);  // what a tap on the title's sound toggle does
    EXPECT_FALSE(scene.Game->Audio());
    // The default of 1 differs from the expected 0, so a setting that was never written fails here
    // instead of passing by accident.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Flow::GameManager::AudioSave, 1), 0);
    EXPECT_FALSE(ui->AudioToggle_gameplay->isOn()) << "the settings overlay shows the same";
}

TEST_F(ScreensInGameTest, TheDeveloperButtonAndOverlayNeedTheDeveloperTools) {
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->DevButton.Get(), nullptr);
    Press(ui->TitleScreen.Get(), "Play");
    EXPECT_FALSE(ui->DevButton->activeSelf()) << "off by default";
    // Called on the manager directly, because the button is hidden at this point. The refusal must
    // also skip the pause, or the game would stand frozen with no overlay to resume it from.
    scene.Game->OpenDevMenu();
    EXPECT_FALSE(ui->DevScreen->activeSelf());
    EXPECT_FALSE(scene.Game->IsPaused()) << "nothing opened, nothing paused";
    EXPECT_TRUE(ui->GamePlayScreen->activeSelf());

    // The gameplay screen is already open here, so the switch has to update the button at once and
    // not only when the screen is next shown.
    ui->SetDeveloperTools(true);  // rooftop --dev
    EXPECT_TRUE(ui->DevButton->activeSelf());
    Press(ui->GamePlayScreen.Get(), "Developer");
    EXPECT_TRUE(ui->DevScreen->activeSelf());
    EXPECT_TRUE(scene.Game->IsPaused());
}

// The counters add each reward as its pop-up rises; the stored balance is credited by the game on a
// win only, and the next title screen shows the stored balance again.
TEST_F(ScreensInGameTest, TheCoinCountersCountUpAsRewardsArePaid) {
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(ui->CurrencyLabels.empty());
    // Gives the labels a balance of 10 without touching the manager, whose own balance stays 0.
    // That keeps the shown and the stored amounts apart: 10 + 2 shows 12, then + 3 shows 15.
    ui->UpdateMainCurrency(10);
    Press(ui->TitleScreen.Get(), "Play");
    const Engine::Vector3 roof{0, 20, 0};
    ui->ShowMoney(2, roof);
    for (const auto& label : ui->CurrencyLabels) EXPECT_EQ(label->text(), "12");
    ui->ShowMoney(3, roof);
    for (const auto& label : ui->CurrencyLabels) EXPECT_EQ(label->text(), "15");
    EXPECT_EQ(scene.Game->MainCurrency(), 0) << "nothing is credited while playing";
    // Reading back the default of -1 proves that the key was never written; a stored zero would
    // read as 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Flow::GameManager::CurrencySave, -1), -1);

    // The labels fall back to the last amount given to UpdateMainCurrency, 10, and drop the 2 + 3
    // shown during the attempt.
    ui->ShowTitleScreen(0);  // after a loss: the attempt's coins were not credited
    for (const auto& label : ui->CurrencyLabels) EXPECT_EQ(label->text(), "10");
    ui->ShowMoney(4, roof);
    // The pop-up has already raised the labels from 10 to 14. The new balance replaces that figure
    // and is not added to it, so the same coins are not counted twice.
    ui->UpdateMainCurrency(14);  // a win credits the level's coins once
    for (const auto& label : ui->CurrencyLabels) EXPECT_EQ(label->text(), "14");
}

// HarmSource::None expects the zombie text as its fallback. Own fire comes first, so the zombie
// case also shows that an earlier text is replaced.
TEST_F(ScreensInGameTest, TheGameOverScreenSaysWhoKilledTheSurvivor) {
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->GameOverCauseLabel.Get(), nullptr) << "bound in gameover.json";
    const struct {
        Combat::HarmSource cause;
        const char* text;
    } cases[] = {{Combat::HarmSource::PlayerFire, UIController::HitByOwnFireText},
                 {Combat::HarmSource::Zombie, UIController::CaughtByZombieText},
                 {Combat::HarmSource::None, UIController::CaughtByZombieText}};
    for (const auto& c : cases) {
        ui->ShowLossCause(c.cause);
        EXPECT_EQ(ui->GameOverCauseLabel->text(), c.text);
    }
}

TEST_F(ScreensInGameTest, TheSurvivorHurtFlashCoversTheViewWhilePlaying) {
    ASSERT_NE(ui, nullptr);
    // The search has to include inactive objects, because the gameplay screen is still hidden
    // before Play is pressed.
    auto* flash = ui->GamePlayScreen->GetComponentInChildren<Combat::DamageFX>(true);
    ASSERT_NE(flash, nullptr) << "placed on the gameplay screen";
    auto* rect = dynamic_cast<Engine::RectTransform*>(flash->transform());
    ASSERT_NE(rect, nullptr);
    // Anchors on the parent's opposite corners make the flash stretch with the screen, whatever
    // its size.
    EXPECT_EQ(rect->anchorMin(), Engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Engine::Vector2(1, 1));
    auto* image = flash->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color().a, 0.0f) << "clear until a survivor is hurt";
    Press(ui->TitleScreen.Get(), "Play");
    EXPECT_TRUE(flash->isActiveAndEnabled()) << "it hears the survivors' damage while playing";
    flash->Blink();
    // The tint is read after a frame has run, not straight after the call to Blink.
    Frames(1);
    EXPECT_GT(image->color().a, 0.0f);
}

// Pictures never take a touch: a finger that goes down on the tutorial's moving hand still aims.
TEST_F(ScreensInGameTest, DecorativeImagesTakeNoTouches) {
    ASSERT_NE(ui, nullptr);
    for (const char* name : {"Finger", "Fingertip", "Top bar", "Survivor hurt"}) {
        GameObject* element = FindElement(ui->GamePlayScreen.Get(), name);
        ASSERT_NE(element, nullptr) << name;
        auto* image = element->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr) << name;
        EXPECT_FALSE(image->raycastTarget()) << name;
    }
}

TEST_F(ScreensInGameTest, AWinTheStoreDidNotKeepSaysNotSavedOnTheWinScreen) {
    ASSERT_NE(ui, nullptr);
    // Declared before the store and the lock because locals are destroyed in reverse order: the
    // lock is released first, then the store closes, and the folder goes last.
    Engine::Testing::TempFolder folder;
    auto file = Engine::KeyValueStore::Open(folder.File(Engine::KeyValueStore::kFileName)).Store;
    ASSERT_TRUE(file);
    Engine::PlayerPrefs::SetStore(file.get());
    // Taken only once the store has opened, so that the failure falls on the later save and not on
    // opening the file.
    Engine::Testing::LockedStoreFile lock(file->Path());
    ASSERT_TRUE(lock.held());
    Press(ui->TitleScreen.Get(), "Play");
    // Wait until the manager reports Playing, so that the win ends a level that is really under
    // way.
    ASSERT_TRUE(RunUntil([&] { return scene.Game->State() == Flow::GameManager::PlayState::Playing; }, 200));
    // Capturing starts after Play, so only a message logged from the win onwards can satisfy the
    // check below.
    Engine::Testing::LogCapture log;
    scene.Game->LevelComplete();
    EXPECT_FALSE(scene.Game->ProgressSaved());
    EXPECT_EQ(ui->WinLevelLabel->text(), "LEVEL 1 - NOT SAVED");
    EXPECT_TRUE(log.Contains("will not be saved"));
    // PlayerPrefs was handed a raw pointer to the local store, so the fixture's own store must go
    // back in before `file` is destroyed at the end of the test.
    Engine::PlayerPrefs::SetStore(store.get());
}

// With the shipped sounds: a press clicks, a coin pop-up chimes, and with sound off neither plays.
class ScreenSoundsTest : public Flow::Testing::FlowSceneTest {
protected:
    void SetUp() override {
        FlowSceneTest::SetUp();
        ASSERT_TRUE(Load(Engine::Testing::ContentPath()));
        Flow::GameSceneOptions options = NoCity();
        options.ScreensFolder = ContentScreens();
        Build(options);
        // A fatal failure in SetUp makes googletest skip the test body, so the test can use both
        // pointers without checking them again.
        ASSERT_TRUE(scene.Ui && scene.Audio);
    }
    // Returns false both for a silent sound and for an id without a source. The test therefore
    // first expects true for the same ids, which rules out a false caused by a missing sound.
    bool Sounding(const std::string& id) {
        Engine::AudioSource* source = scene.Audio->SourceOf(id);
        return source && source->isPlaying();
    }
    void Press(GameObject* screen, const char* name) {
        GameObject* element = FindElement(screen, name);
        ASSERT_NE(element, nullptr) << name;
        element->GetComponent<Engine::Button>()->Press();
    }
};

TEST_F(ScreenSoundsTest, APressClicksAndACoinPopUpChimesUnlessSoundIsOff) {
    Press(scene.Ui->TitleScreen.Get(), "Play");
    EXPECT_TRUE(Sounding(ButtonClickSound));
    EXPECT_TRUE(scene.Ui->GamePlayScreen->activeSelf()) << "the press still did its work";
    EXPECT_FALSE(Sounding(CoinSound));
    scene.Ui->ShowMoney(3, {0, 0, 0});
    EXPECT_TRUE(Sounding(CoinSound));

    // Either sound may still be running from the first half. Stopping them means that a later true
    // could only come from a new start.
    scene.Audio->Stop(ButtonClickSound);
    scene.Audio->Stop(CoinSound);
    scene.Game->SetAudio(false);
    // A different button from the first half, since Play has closed the title screen by now.
    Press(scene.Ui->GamePlayScreen.Get(), "Open settings");
    scene.Ui->ShowMoney(3, {0, 0, 0});
    EXPECT_FALSE(Sounding(ButtonClickSound));
    EXPECT_FALSE(Sounding(CoinSound));
}

}  // namespace
}  // namespace Rooftop::Ui::Testing
