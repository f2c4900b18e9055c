// The framework's button: press animation about a pivot, long press, locks; and the maps.

#include "engine/ui/events/EventData.h"
#include "gui/widgets/ColorsMap.h"
#include "gui/widgets/SpecialButton.h"
#include "tests/gui/framework/GuiTestSupport.h"

namespace Brimlow::Gui::Testing {

using Widgets::SpecialButton;

class SpecialButtonTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Engine::GameObject* object =
            Engine::GameObject::CreateWith<Engine::RectTransform>("Button", root.StaticCanvas->transform());
        // The cast holds because the object was created with a RectTransform as its transform.
        rect = static_cast<Engine::RectTransform*>(object->transform());
        // The pivot test's expected offsets are worked out from this size.
        rect->SetSizeDelta({100, 100});
        object->AddComponent<Engine::Image>();
        button = object->AddComponent<SpecialButton>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onLongPress.AddListener([this] { ++longPresses; });
        // Gives the button one frame of running before a test sends it events.
        Frames(1);
    }
    void Down() { button->OnPointerDown(event); }
    // Sends the click after every release, even one that ends a long press, so that swallowing it
    // is left to the button. Events go straight to the handlers, without any hit testing.
    void Up() {
        button->OnPointerUp(event);
        button->OnPointerClick(event);
    }
    Engine::PointerEventData event;
    Engine::RectTransform* rect = nullptr;
    SpecialButton* button = nullptr;
    int clicks = 0, longPresses = 0;
};

// The press animation runs on real time: the same while the game is paused.
class SpecialButtonScaleTest : public SpecialButtonTest, public ::testing::WithParamInterface<float> {};

TEST_P(SpecialButtonScaleTest, PressShrinksAndReleaseOvershootsThenSettlesAtTheRestScale) {
    Engine::Time::SetTimeScale(GetParam());
    // A rest scale other than 1 shows that the press is relative to it: 2 * 0.95 = 1.9, not 0.95.
    rect->SetLocalScale(Engine::Vector3(2.0f));
    Down();
    Frames(5);
    EXPECT_FLOAT_EQ(rect->localScale().x, 1.9f);
    // Only the release, without the click that Up would add.
    button->OnPointerUp(event);
    Frames(4);  // 0.0625 s: past the overshoot
    EXPECT_GT(rect->localScale().x, 2.0f);
    // Twelve frames after the release, 0.1875 s, the overshoot is over and the scale is back at
    // exactly its rest value.
    Frames(8);
    EXPECT_FLOAT_EQ(rect->localScale().x, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(RunningAndPaused, SpecialButtonScaleTest, ::testing::Values(1.0f, 0.0f));

TEST_F(SpecialButtonTest, ShrinkAboutTheLowerLeftCornerMovesTheAnchoredPosition) {
    button->AnimationPivot = {0.0f, 0.0f};
    // Shrinking to 0.95 about the centre would pull the corner in by 50 * 0.05 = 2.5 on each axis.
    // Holding the corner still therefore moves the button by -2.5 on both.
    const Engine::Vector2 moved = button->CorrectedPosition(Engine::Vector3(1.0f), Engine::Vector3(0.95f));
    EXPECT_FLOAT_EQ(moved.x, -2.5f);
    EXPECT_FLOAT_EQ(moved.y, -2.5f);
    button->AnimationPivot = {0.5f, 0.5f};
    // About the centre nothing has to be made up for, so the correction is zero.
    EXPECT_EQ(button->CorrectedPosition(Engine::Vector3(1.0f), Engine::Vector3(0.95f)), Engine::Vector2(0.0f));
}

TEST_F(SpecialButtonTest, LongPressFiresOnceAndSwallowsTheClickEvenWhilePaused) {
    button->HandlesLongPress = true;
    button->LongPressTimeout = 0.5f;
    Engine::Time::SetTimeScale(0.0f);
    Down();
    // One second is twice the timeout, long enough for a long press that repeated to fire again.
    Frames(64);
    Up();
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 0);
    // A short press of 0.125 s afterwards clicks normally, so the swallowing does not carry over
    // from the long press before it.
    Down();
    Frames(8);
    Up();
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpecialButtonTest, BeforeClickRunsAheadOfTheClickListeners) {
    std::vector<std::string> order;
    // Added before the other listener on purpose: the order must come from the kind of listener,
    // not from the order of adding.
    button->onClick.AddListener([&] { order.push_back("click"); });
    button->AddBeforeClickListner([&] { order.push_back("before"); });
    Down();
    Up();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "click"}));
}

TEST_F(SpecialButtonTest, LockedByTwoOwnersStaysDisabledUntilBothLetGo) {
    // Only the addresses matter, as the identities of two owners; the values are not used.
    int a = 0, b = 0;
    button->Lock(true, &a);
    button->Lock(true, &b);
    // Locking twice with one owner counts once, so the single release below frees that owner and
    // only `b` still holds the button.
    button->Lock(true, &a);
    button->Lock(false, &a);
    EXPECT_FALSE(button->enabled());
    button->Lock(false, &b);
    EXPECT_TRUE(button->enabled());
}

TEST_F(SpecialButtonTest, AtQualityZeroPressesDoNotAnimate) {
    Engine::QualitySettings::SetQualityLevel(0);
    // A new button, made after the level was lowered; the fixture's own was created and stepped
    // before that.
    auto* other = Engine::GameObject::CreateWith<Engine::RectTransform>("Plain", root.StaticCanvas->transform())
                      ->AddComponent<SpecialButton>();
    Frames(1);
    other->OnPointerDown(event);
    Frames(5);
    // Five frames after a press the animated button is at 0.95 of its rest scale; this one has not
    // moved.
    EXPECT_EQ(other->transform()->localScale(), Engine::Vector3(1.0f));
}

TEST(ColorsMapTest, MissingKeyLogsAndAnswersWhiteOrTheDefault) {
    Widgets::ColorsMap map;
    map._colorsMap.push_back({"gold", {1.0f, 0.8f, 0.1f, 1.0f}});
    EXPECT_EQ(map["gold"], Engine::Color(1.0f, 0.8f, 0.1f, 1.0f));
    // Starts after the successful lookup, so the messages it holds come from the misses.
    Engine::Testing::LogCapture log;
    EXPECT_EQ(map.GetColor("silver"), Engine::Color::White());
    // A default given by the caller replaces white, but the key is still missing.
    EXPECT_EQ(map.GetColor("silver", Engine::Color(0, 0, 0, 1)), Engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(log.Contains("No color with key: silver"));
    Widgets::SpritesMap sprites;
    EXPECT_EQ(sprites.GetSprite("badge"), nullptr);
    EXPECT_TRUE(log.Contains("No sprite with key: badge"));
}

}  // namespace Brimlow::Gui::Testing
