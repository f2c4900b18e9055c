// The controller's screens and values, the upgrade buttons, the win reveal, coin pop-ups, the
// controls tutorial and the armoured-zombie hint, on the authored screens.

#include <cmath>

#include "ScreensFixture.h"
#include "common/core/Pool.h"
#include "game/base/records/UpgradeConfig.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/player/PlayerInput.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/UIElementTutorial.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/WinUI.h"

namespace Rooftop::Ui::Testing {
namespace {

using Engine::Color;
using Engine::GameObject;

// Drives the controller with the calls and events the game would send and reads back what the
// player would see: label texts, colours, scales, positions and which objects are active. Time
// moves only through `Frames`, and the tests count 64 frames to a second when they turn durations
// into steps. The two helpers here serve the upgrade tests, one making a cost track and the other
// comparing colours. The hint for armoured zombies is tested first by calling the controller
// directly and then through the event bus.
std::shared_ptr<Flow::UpgradeConfig> Track(Flow::UpgradeType type, std::vector<int> costs) {
    auto track = std::make_shared<Flow::UpgradeConfig>();
    track->Type = type;
    // Entries are numbered from 1, so {0, 50, 100} becomes levels 1, 2 and 3. The step up from
    // level n therefore costs `costs[n]`: from level 1 it is 50.
    for (std::size_t i = 0; i < costs.size(); ++i) track->Upgrades.push_back({static_cast<int>(i) + 1, 1.0f, costs[i]});
    return track;
}

// Compares red, green and blue within a small tolerance and leaves alpha out; `what` names the
// label in a failure.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
}

TEST_F(ScreensTest, PanelsShowTheLevelNumberOneAboveTheIndex) {
    ASSERT_NE(ui, nullptr);
    // Callers pass the zero-based index: 0 reads "LEVEL 1", and 9 below reads "LEVEL 10".
    ui->ShowTitleScreen(0);
    EXPECT_TRUE(ui->TitleScreen->activeSelf());
    EXPECT_EQ(ui->TitleLevelLabel->text(), "LEVEL 1");
    ui->ShowGameplayScreen(4);
    EXPECT_EQ(ui->GamePlayLevelLabel->text(), "LEVEL 5");
    ui->ShowGameOverScreen(9);
    EXPECT_EQ(ui->GameOverLevelLabel->text(), "LEVEL 10");
    ui->HideTitleScreen();
    ui->HideGameplayScreen();
    ui->HideGameOverScreen();
    EXPECT_FALSE(ui->TitleScreen->activeSelf() || ui->GamePlayScreen->activeSelf() || ui->GameOverScreen->activeSelf());
}

TEST_F(ScreensTest, WinScreenShowsLevelRewardAndBalanceEverywhere) {
    ASSERT_NE(ui, nullptr);
    // The arguments are level index, reward and balance; three different numbers show up any
    // mix-up between the labels.
    ui->ShowWinScreen(2, 15, 120);
    EXPECT_TRUE(ui->WinUI->gameObject()->activeSelf());
    EXPECT_EQ(ui->WinLevelLabel->text(), "LEVEL 3");
    EXPECT_EQ(ui->WinScreenRewardLabel->text(), "15");
    // An empty list would pass this loop; the test of the authored references is what requires at
    // least three labels.
    for (const auto& label : ui->CurrencyLabels) EXPECT_EQ(label->text(), "120");
    ui->HideWinScreen();
    EXPECT_FALSE(ui->WinUI->gameObject()->activeSelf());
}

TEST_F(ScreensTest, OverlaysOpenAndClose) {
    ASSERT_NE(ui, nullptr);
    ui->SetDeveloperTools(true);  // the developer overlay is for the game's makers
    ui->ShowSettingsMenu();
    ui->ShowDevMenu();
    EXPECT_TRUE(ui->SettingsScreen->activeSelf() && ui->DevScreen->activeSelf());
    ui->HideSettingsMenu();
    ui->HideDevMenu();
    EXPECT_FALSE(ui->SettingsScreen->activeSelf() || ui->DevScreen->activeSelf());
}

// ---- upgrade buttons ----------------------------------------------------------------------

TEST_F(ScreensTest, UpgradeAtTheTracksLengthShowsMaxAndCannotBeBought) {
    ASSERT_NE(ui, nullptr);
    ui->ShowTitleScreen(0);
    // The order is damage, radius, speed, and the levels passed below follow it. Only two buttons
    // exist, so the second must read the third track and skip radius.
    const auto upgrades =
        std::vector{Track(Flow::UpgradeType::Damage, {0, 50, 100}), Track(Flow::UpgradeType::Radius, {0, 50}),
                    Track(Flow::UpgradeType::Speed, {0, 40, 80, 120})};
    UpgradeButton& damage = *ui->UpgradeButtons[0];
    // Read before the update recolours the button, to serve as the active colour the speed title
    // is compared with at the end.
    const Color activeTitle = damage.Title->color();
    // Damage is at level 3 of 3 while the balance of 1000 exceeds every cost, so only the end of
    // the track can block the purchase.
    ui->UpdateUpgradesUI(upgrades, 3, 1, 1, 1000);
    EXPECT_EQ(damage.Title->text(), "DAMAGE");
    EXPECT_EQ(damage.Description[0]->text(), "MAX");
    EXPECT_EQ(damage.Description[1]->text(), "LEVEL");
    // There is no next step to price, so the cost reads zero.
    EXPECT_EQ(damage.Cost->text(), "0");
    EXPECT_FALSE(damage.Button->interactable());
    ExpectColor(damage.Title->color(), damage.InactiveTextColor1, "title");
    ExpectColor(damage.Cost->color(), damage.InactiveTextColor1, "cost");
    ExpectColor(damage.Description[0]->color(), damage.InactiveTextColor2, "level");
    // The speed button reads the third track, at its own level.
    UpgradeButton& speed = *ui->UpgradeButtons[1];
    EXPECT_EQ(speed.Title->text(), "SPEED");
    EXPECT_EQ(speed.Description[0]->text(), "1");
    // At level 1 of {0, 40, 80, 120} the next step costs 40, which 1000 covers.
    EXPECT_EQ(speed.Cost->text(), "40");
    EXPECT_TRUE(speed.Button->interactable());
    ExpectColor(speed.Title->color(), activeTitle, "speed title");
}

TEST_F(ScreensTest, UpgradeIsBuyableExactlyWhenTheBalanceCoversTheNextStep) {
    ASSERT_NE(ui, nullptr);
    const auto upgrades = std::vector{Track(Flow::UpgradeType::Damage, {0, 100}), Track(Flow::UpgradeType::Radius, {0}),
                                      Track(Flow::UpgradeType::Speed, {0, 101})};
    // The balance of 100 meets the damage cost exactly and falls one short of the speed cost,
    // which pins the comparison to "at least the cost".
    ui->UpdateUpgradesUI(upgrades, 1, 1, 1, 100);
    EXPECT_TRUE(ui->UpgradeButtons[0]->Button->interactable()) << "costs 100 with 100 coins";
    EXPECT_FALSE(ui->UpgradeButtons[1]->Button->interactable()) << "costs 101 with 100 coins";
    // A button that is merely too dear gets the same inactive colours as one at its maximum.
    ExpectColor(ui->UpgradeButtons[1]->Description[1]->color(), ui->UpgradeButtons[1]->InactiveTextColor2, "word");
}

// ---- win reveal ---------------------------------------------------------------------------

TEST_F(ScreensTest, WinRevealPlaysWhileTheGameIsPaused) {
    ASSERT_NE(ui, nullptr);
    WinUI& win = *ui->WinUI;
    // Stopped before the screen is shown, so the reveal can only advance if it runs on unscaled
    // time.
    Engine::Time::SetTimeScale(0.0f);
    ui->ShowWinScreen(0, 5, 5);
    EXPECT_FLOAT_EQ(win.NextButton->localScale().x, 0.0f) << "starts hidden";
    const float rayAngleBefore = win.LightRays->localEulerAngles().z;
    // The last element starts at 4 - 0.85 = 3.15 scale times and takes one more to grow, 4.15 in
    // all. With a scale time of one second that is 265.6 frames, rounded up to 266, plus 4 spare.
    const float revealSeconds = 4.0f * win.ScaleTime - 0.85f * win.ScaleTime + win.ScaleTime;
    Frames(static_cast<int>(std::ceil(revealSeconds * 64.0f)) + 4);
    EXPECT_NEAR(win.WinLevelLabel->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(win.CompleteLabel->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(win.PlantImage->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(win.NextButton->localScale().x, 1.0f, 1e-4f);
    EXPECT_NE(win.LightRays->localEulerAngles().z, rayAngleBefore) << "the rays turn";
}

TEST_F(ScreensTest, WinRevealStartsEachElementAtItsOwnTime) {
    // A scale time of 1 makes the results plain multiples: starts at 0, about 0.483, 1.15 and
    // 3.15. The 0.85 taken off lets an element begin before the ones ahead of it are done.
    const std::array<float, 4> t = WinUI::RevealStartTimes(1.0f);
    EXPECT_FLOAT_EQ(t[0], 0.0f);
    EXPECT_NEAR(t[1], 4.0f / 3.0f - 0.85f, 1e-6f);
    EXPECT_NEAR(t[2], 2.0f - 0.85f, 1e-6f);
    EXPECT_NEAR(t[3], 4.0f - 0.85f, 1e-6f);
}

TEST_F(ScreensTest, WinRevealReplaysFromTheStartOnEveryShow) {
    ASSERT_NE(ui, nullptr);
    WinUI& win = *ui->WinUI;
    ui->ShowWinScreen(0, 1, 1);
    // 256 frames are four seconds, enough to carry the first showing well away from its start
    // before it is hidden.
    Frames(256);
    ui->HideWinScreen();
    ui->ShowWinScreen(1, 1, 1);
    // No frame has passed since the second showing, so the reset to zero must happen in the show
    // call itself.
    EXPECT_FLOAT_EQ(win.NextButton->localScale().x, 0.0f);
    Frames(2);
    EXPECT_LT(win.NextButton->localScale().x, 0.5f) << "the next button comes last";
}

// ---- coin pop-ups -------------------------------------------------------------------------

TEST_F(ScreensTest, TenCoinPopupsAreMadeInAdvanceOnTheGameplayScreen) {
    ASSERT_NE(ui, nullptr);
    int popups = 0;
    // Counts direct children that carry the component and are inactive, so a pop-up made under
    // another parent or left showing makes the count fall short.
    for (Engine::Transform* child : ui->GamePlayScreen->transform()->children()) {
        popups += child->gameObject()->GetComponent<MoneyUI>() != nullptr && !child->gameObject()->activeSelf();
    }
    EXPECT_EQ(popups, UIController::MoneyPopupsMadeInAdvance);
}

TEST_F(ScreensTest, CoinPopupReadsPlusRewardAndReturnsToThePoolAfterItsTime) {
    ASSERT_NE(ui, nullptr);
    ui->ShowGameplayScreen(0);
    // Gives the camera a fixed place relative to the reward's world position at the origin, since
    // the pop-up is placed on the screen from a point in the world.
    camera->transform()->SetPosition({0, 5, -10});
    ui->ShowMoney(7, {0, 0, 0});
    // The pop-up is not handed back by `ShowMoney`, so it is found as the one active among the
    // waiting ones.
    MoneyUI* shown = nullptr;
    for (Engine::Transform* child : ui->GamePlayScreen->transform()->children()) {
        auto* money = child->gameObject()->GetComponent<MoneyUI>();
        if (money && child->gameObject()->activeSelf()) shown = money;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Text->text(), "+7");
    const Engine::Vector3 start = shown->transform()->localPosition();
    // Half the pop-up's lifetime in frames, fraction dropped: a time of one second gives 32.
    Frames(static_cast<int>(shown->Time * 64.0f / 2.0f));
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_GT(shown->transform()->localPosition().y, start.y) << "rises";
    EXPECT_GT(shown->GetComponent<Engine::CanvasGroup>()->alpha(), 0.5f);
    // The second half plus two frames covers what rounding dropped in both halves and steps past
    // the end.
    Frames(static_cast<int>(shown->Time * 64.0f / 2.0f) + 2);
    EXPECT_FALSE(shown->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_FALSE(shown->isAnimating());
}

// ---- controls tutorial --------------------------------------------------------------------

TEST_F(ScreensTest, TutorialHidesHoldOnTouchAndShowsReleaseUntilTheTouchEnds) {
    ASSERT_NE(ui, nullptr);
    ui->ShowGameplayScreen(0);
    UIElementTutorial& tutorial = *ui->ControlsTutorial;
    tutorial.Show();
    EXPECT_TRUE(tutorial.HoldLabel->gameObject()->activeSelf());
    EXPECT_TRUE(tutorial.InfinityHand->gameObject()->activeSelf());
    EXPECT_FALSE(tutorial.ReleaseLabel->gameObject()->activeSelf());
    // The touch is sent over the event bus and not to the tutorial directly, so this also proves
    // that it listens while shown.
    Flow::EventManager::TriggerEvent(Combat::PlayerInput::Input_Start_Event, Engine::Vector3(0.0f), true);
    EXPECT_FALSE(tutorial.HoldLabel->gameObject()->activeSelf());
    EXPECT_FALSE(tutorial.InfinityHand->gameObject()->activeSelf());
    EXPECT_TRUE(tutorial.ReleaseLabel->gameObject()->activeSelf());
    Flow::EventManager::TriggerEvent(Combat::PlayerInput::Input_End_Event, Engine::Vector3(0.0f), false);
    EXPECT_FALSE(tutorial.ReleaseLabel->gameObject()->activeSelf());
}

TEST_F(ScreensTest, TutorialFingerTracesTheFigureEight) {
    const float r = 300.0f;
    // At angle 0 the curve is at its far right: r times the root of 2, about 424.3 for r = 300.
    const Engine::Vector3 start = UIElementTutorial::LemniscatePoint(0.0f, r, 1.0f);
    EXPECT_NEAR(start.x, r * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(start.y, 0.0f, 1e-4f);
    // A quarter turn, where the cosine is zero.
    const Engine::Vector3 crossing = UIElementTutorial::LemniscatePoint(1.5707964f, r, 1.0f);
    EXPECT_NEAR(crossing.x, 0.0f, 1e-3f) << "the curve crosses itself at the centre";
    // An eighth of a turn, where sine times cosine is 0.5 and one plus the squared sine is 1.5;
    // with the height coefficient of 0.5 this gives y of about 70.7.
    const Engine::Vector3 upper = UIElementTutorial::LemniscatePoint(0.7853982f, r, 0.5f);
    EXPECT_NEAR(upper.y, 0.5f * r * std::sqrt(2.0f) * 0.5f / 1.5f, 1e-3f) << "height scaled by the coefficient";
}

// ---- armoured-zombie hint -----------------------------------------------------------------

struct HintCase {
    // Zero-based index, so 4 is the level shown to the player as five.
    int level;
    float hp;
    bool shows;
};

TEST_F(ScreensTest, ArmouredHintShowsOnLevelFiveForAToughZombieOnly) {
    // The cases sit on both sides of each limit: 11 hit points show the hint and 10 do not, and
    // the levels just before and after stay without it even at 30.
    const HintCase cases[] = {
        {4, 11.0f, true}, {4, 30.0f, true}, {4, 10.0f, false}, {3, 30.0f, false}, {5, 30.0f, false}};
    for (const HintCase& c : cases) {
        // Rebuilds the fixture by hand for each case, because the controller remembers a hint from
        // one showing to the next. The last `SetUp` is matched by the framework's own `TearDown`.
        TearDown();
        SetUp();
        ASSERT_NE(ui, nullptr);
        ui->ShowGameplayScreen(c.level);
        ui->OnArmouredCandidateMoving(c.hp);
        EXPECT_EQ(ui->ZombiesTutorial->gameObject()->activeSelf(), c.shows) << "level " << c.level << " hp " << c.hp;
    }
}

TEST_F(ScreensTest, ArmouredHintGoesWhenSuchAZombieDiesAndDoesNotReturn) {
    ASSERT_NE(ui, nullptr);
    ui->ShowGameplayScreen(UIController::ArmouredHintLevel);
    ui->OnArmouredCandidateMoving(15.0f);
    // Five hit points are below the limit, so this death does not count as the armoured zombie's.
    ui->OnArmouredCandidateDying(5.0f);
    EXPECT_TRUE(ui->ZombiesTutorial->gameObject()->activeSelf()) << "a weak zombie's death leaves it";
    ui->OnArmouredCandidateDying(15.0f);
    EXPECT_FALSE(ui->ZombiesTutorial->gameObject()->activeSelf());
    EXPECT_TRUE(ui->zombiesTutorialDismissed());
    // The same level and a tough enough zombie again: only the remembered dismissal can keep the
    // hint away.
    ui->OnArmouredCandidateMoving(15.0f);
    EXPECT_FALSE(ui->ZombiesTutorial->gameObject()->activeSelf()) << "shown once only";
}

TEST_F(ScreensTest, ArmouredHintStaysBehindWhenPlayMovesToAnotherLevel) {
    ASSERT_NE(ui, nullptr);
    ui->ShowGameplayScreen(UIController::ArmouredHintLevel);
    ui->OnArmouredCandidateMoving(15.0f);
    // Nothing has died here, so the change of level alone must hide the hint.
    ui->ShowGameplayScreen(UIController::ArmouredHintLevel + 3);
    EXPECT_FALSE(ui->ZombiesTutorial->gameObject()->activeSelf());
}

TEST_F(ScreensTest, ArmouredHintFollowsTheBotsOnTheBus) {
    ASSERT_NE(ui, nullptr);
    GameObject* holder = GameObject::Create("Bot");
    holder->SetActive(false);  // a record holder only: the bot does not run
    auto* bot = holder->AddComponent<Combat::BotController>();
    bot->BotConfig = std::make_shared<Combat::BotConfig>();
    // Above the limit of 10, so this bot counts as armoured both when it moves and when it dies.
    bot->BotConfig->HP = 12;
    ui->ShowGameplayScreen(UIController::ArmouredHintLevel);
    // The earlier hint tests call the controller's methods; here the bot's own events must reach
    // them, with the hit points taken from its record.
    Flow::EventManager::TriggerEvent<Combat::BotController*>(Combat::BotController::Bot_Start_Moving_Event, bot);
    EXPECT_TRUE(ui->ZombiesTutorial->gameObject()->activeSelf());
    Flow::EventManager::TriggerEvent<Combat::BotController*>(Combat::BotController::Bot_Start_Dying_Event, bot);
    EXPECT_FALSE(ui->ZombiesTutorial->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Rooftop::Ui::Testing
