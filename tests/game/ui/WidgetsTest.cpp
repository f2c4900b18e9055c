// The small widgets on their own: health bars and the on/off switch.

#include "engine/ui/Ui.h"
#include "game/combat/health/HealthBarBuilder.h"
#include "game/combat/health/HealthBarUI.h"
#include "game/ui/ToggleUI.h"
#include "support/EngineTest.h"

namespace Rooftop::Ui {
namespace {

using Engine::Color;
using Engine::GameObject;

// Builds a health bar by hand from a canvas, a slider and a fill image and wires them into
// HealthBarUI. The tests then call UpdateHealth and read back the slider, the colour and whether
// the bar is showing. ShowTime is set to half a second so that the timing test can count frames
// against it. The switch and the bar from MakeHealthBar are tested on objects of their own.
class WidgetsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* owner = GameObject::CreateWith<Engine::RectTransform>("Bar owner");
        owner->AddComponent<Engine::Canvas>();
        GameObject* barObject = GameObject::CreateWith<Engine::RectTransform>("Bar", owner->transform());
        slider = barObject->AddComponent<Engine::Slider>();
        fill = GameObject::CreateWith<Engine::RectTransform>("Fill", barObject->transform())
                   ->AddComponent<Engine::Image>();
        bar = owner->AddComponent<HealthBarUI>();
        bar->HealthBar = slider;
        bar->Fill = fill;
        bar->ShowTime = 0.5f;
    }
    HealthBarUI* bar = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Image* fill = nullptr;
};

// Alpha is left out, so a difference in transparency alone does not fail a test.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
}

TEST_F(WidgetsTest, HealthBarBelowHalfBlendsFromEmptyTowardsHalfColour) {
    bar->UpdateHealth(30, 100, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    // The blend factor is the health fraction itself, 0.3, and is not rescaled to 0.6 of the lower
    // half.
    ExpectColor(fill->color(), Color::Lerp(bar->EndColor, bar->MidColor, 0.3f));
}

TEST_F(WidgetsTest, HealthBarAboveHalfBlendsFromHalfTowardsFullColour) {
    bar->UpdateHealth(60, 100, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    // The same rule above half: the factor is 0.6, not the 0.2 that rescaling the upper half would
    // give.
    ExpectColor(fill->color(), Color::Lerp(bar->MidColor, bar->StartColor, 0.6f));
}

// A total of zero leaves nothing to divide by, so the bar has to read 0 even though the health
// passed in is 5.
TEST_F(WidgetsTest, HealthBarWithoutTotalReadsEmptyInsteadOfFailing) {
    bar->UpdateHealth(5, 0, true);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(WidgetsTest, HealthBarHiddenAtOnceWhenNotToBeShown) {
    bar->UpdateHealth(50, 100, true);
    // The first update showed the bar and started its wait. This one must end both, so that no
    // leftover wait acts on the bar later.
    bar->UpdateHealth(40, 100, false);
    EXPECT_FALSE(bar->BarObject()->activeSelf());
    EXPECT_FALSE(bar->isWaiting());
}

TEST_F(WidgetsTest, HealthBarStaysForShowTimeAfterTheLastUpdate) {
    bar->UpdateHealth(90, 100, true);
    Frames(16);  // 0.25 s
    bar->UpdateHealth(80, 100, true);
    Frames(24);  // 0.375 s after the last update: still within 0.5 s
    // By now 40 frames, or 0.625 s, have passed since the first update. The bar would be gone if
    // the second update had not restarted the wait.
    EXPECT_TRUE(bar->BarObject()->activeSelf());
    Frames(16);
    // Now 40 frames have passed since the second update, 0.625 s against a ShowTime of 0.5 s.
    EXPECT_FALSE(bar->BarObject()->activeSelf());
    EXPECT_FALSE(bar->isWaiting());
}

TEST_F(WidgetsTest, SwitchShowsOneSideAndToleratesAMissingOne) {
    GameObject* holder = GameObject::Create("Switch");
    auto* toggle = holder->AddComponent<ToggleUI>();
    GameObject* on = GameObject::Create("On", holder->transform());
    // Only this side is assigned. Switching must still work with nothing on the other side and
    // keep isOn in step.
    toggle->On = on;
    toggle->SwitchUI(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_FALSE(toggle->isOn());
    toggle->SwitchUI(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace Rooftop::Ui

namespace Rooftop::Ui {
namespace {

TEST_F(WidgetsTest, MadeHealthBarStartsHiddenAndShowsOnAnUpdate) {
    GameObject* owner = GameObject::Create("Barrel");
    HealthBarUI* made = MakeHealthBar(owner->transform(), {0.0f, 1.5f, 0.0f});
    ASSERT_NE(made->BarObject(), nullptr);
    EXPECT_FALSE(made->BarObject()->activeSelf());
    made->UpdateHealth(3, 4, true);
    EXPECT_TRUE(made->BarObject()->activeSelf());
    // 3 of 4 health points give 0.75.
    EXPECT_FLOAT_EQ(made->HealthBar->value(), 0.75f);
    // World space lets the bar sit in the scene above its owner instead of at a fixed place on the
    // screen.
    EXPECT_EQ(made->GetComponent<Engine::Canvas>()->renderMode(), Engine::RenderMode::WorldSpace);
}

}  // namespace
}  // namespace Rooftop::Ui
