// Gestures recognised from real touches: scripted fingers go through the engine's input, the
// interface event system and a full-screen image into MInput.
#include "common/modules/input/MInput.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/modules/Modules.h"
#include "engine/ui/UiTestSupport.h"

namespace Quillon::Common::Modules::Input {
namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::Vector2;

// Tests set the module's tuning fields first, then call Start, then send touches one frame at a
// time and read the event names collected in heard. The expected distances assume a screen of 1080
// by 1920 px and frames of 1/64 s.
class MInputTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // All is shared between tests, so it is emptied before and after each one; otherwise a
        // contract from an earlier test could be resolved here.
        All.Dispose();
        Engine::Canvas* canvas = MakeCanvas();
        Engine::RectTransform* rt =
            MakeRect("Surface", canvas->transform(), Vector2(0.0f), Vector2(1.0f), Vector2(0.0f), Vector2(0.0f));
        image = rt->gameObject()->AddComponent<Engine::Image>();
        host = Engine::GameObject::Create("Input");
        // Kept inactive so that a test can still change fields before Start enables the module.
        host->SetActive(false);
        input = host->AddComponent<MInput>();
        input->_inputImage = image;
    }
    void TearDown() override {
        All.Dispose();
        UiTest::TearDown();
    }
    // Enables the module and records what it publishes.
    void Start() {
        host->SetActive(true);
        c = All.Resolve<CInput>();
        ASSERT_TRUE(c);
        // The inner lambda accepts any arguments, so one recorder fits events with different
        // payloads.
        auto note = [this](const char* name) { return [this, name](auto&&...) { heard.emplace_back(name); }; };
        c->OnTap.Subscribe(note("tap"));
        c->OnLeftTap.Subscribe(note("left"));
        c->OnRightTap.Subscribe(note("right"));
        c->OnSwipeUp.Subscribe(note("up"));
        c->OnSwipeDown.Subscribe(note("down"));
        c->OnSwipeLeft.Subscribe(note("swipe left"));
        c->OnSwipeRight.Subscribe(note("swipe right"));
        c->OnHoldStarted.Subscribe(note("hold"));
        c->OnHoldReleased.Subscribe([this](float seconds) {
            heard.emplace_back("released");
            held = seconds;
        });
        Frames(1);
    }
    void Send(InputEventType type, Vector2 at, int finger = 0) {
        // The event is queued for the coming frame and that frame is then run, so each Send takes
        // exactly one frame. The timing tests count on this.
        script.At(NextFrame(), InputEvent::Pointer(type, finger, at));
        Frames(1);
    }
    void Press(Vector2 at, int finger = 0) { Send(InputEventType::PointerDown, at, finger); }
    void Move(Vector2 at, int finger = 0) { Send(InputEventType::PointerMove, at, finger); }
    void Release(Vector2 at, int finger = 0) { Send(InputEventType::PointerUp, at, finger); }
    // Moves a pressed finger from `from` by `step` each frame, `steps` times; returns where it is.
    Vector2 Slide(Vector2 from, Vector2 step, int steps, int finger = 0) {
        // The first move already lies one step away from the start, and the result is the last
        // position sent, so a further Slide can continue from it.
        for (int i = 1; i <= steps; ++i) Move(from + step * static_cast<float>(i), finger);
        return from + step * static_cast<float>(steps);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& h : heard) n += h == name;
        return n;
    }
    // The travel, in whole steps of `step` pixels, after which the first `name` was heard.
    int TravelUntil(const std::string& name, Vector2 from, Vector2 direction, float step, int maxSteps) {
        // The finger is left down on return, so the caller has to release it. Clear heard
        // beforehand, since an earlier event of the same name would end the search at the first
        // step.
        Press(from);
        for (int i = 1; i <= maxSteps; ++i) {
            Move(from + direction * (step * static_cast<float>(i)));
            // With 30 px steps, an event first heard at step 18 gives 540. The step must be a
            // whole number, as the cast drops any fraction.
            if (Count(name) > 0) return static_cast<int>(step) * i;
        }
        return -1;
    }

    Engine::Image* image = nullptr;
    Engine::GameObject* host = nullptr;
    MInput* input = nullptr;
    std::shared_ptr<CInput> c;
    std::vector<std::string> heard;
    // Negative until a release is heard, so a missing release cannot pass for a hold of zero
    // seconds.
    float held = -1.0f;
};

TEST_F(MInputTest, EveryPressTapsOnItsSideOfTheScreenAndHalfWayIsLeft) {
    Start();
    struct Case {
        float x;
        const char* side;
    };
    for (Case k : {Case{10.0f, "left"}, Case{540.0f, "left"}, Case{541.0f, "right"}, Case{1070.0f, "right"}}) {
        heard.clear();
        Vector2 tapped(-1.0f);
        // The handler refers to a local of this pass, so it is disposed before the pass ends.
        auto sub = c->OnTapWithPosition.Subscribe([&](Vector2 p) { tapped = p; });
        Press({k.x, 700.0f});
        Release({k.x, 700.0f});
        sub.Dispose();
        // The tap belongs to the press and not to the release: hold, tap and side are all heard
        // before "released".
        EXPECT_EQ(heard, (std::vector<std::string>{"hold", "tap", k.side, "released"})) << k.x;
        EXPECT_EQ(tapped, Vector2(k.x, 700.0f));
    }
}

TEST_F(MInputTest, TheFirstSwipeInEachDirectionNeedsItsShareOfTheScreenWidth) {
    // The distance needed is (1 - sensitivity) times the width: 0.5 * 1080 = 540 and 0.25 * 1080 =
    // 270. A higher sensitivity therefore means a shorter swipe.
    input->_horizontalSwipeSensitivity = 0.5f;  // 540 px on a 1080 px wide screen
    input->_verticalSwipeSensitivity = 0.75f;   // 270 px: vertical swipes measure against the width too
    Start();
    struct Case {
        const char* name;
        Vector2 from, direction;
        int travel;
    };
    for (Case k : {Case{"swipe right", {100, 900}, {1, 0}, 540}, Case{"swipe left", {1000, 900}, {-1, 0}, 540},
                   Case{"up", {500, 300}, {0, 1}, 270}, Case{"down", {500, 1600}, {0, -1}, 270}}) {
        heard.clear();
        EXPECT_EQ(TravelUntil(k.name, k.from, k.direction, 30.0f, 30), k.travel) << k.name;
        Release(k.from + k.direction * static_cast<float>(k.travel));
        // The sum over all four directions shows that the movement gave one swipe in total, with
        // no second event from another axis.
        EXPECT_EQ(Count("swipe right") + Count("swipe left") + Count("up") + Count("down"), 1) << k.name;
    }
}

TEST_F(MInputTest, LaterSwipesOfOnePressUseTheRepeatSensitivity) {
    input->_horizontalSwipeSensitivity = 0.5f;
    input->_secondHorizontalSwipeSensitivity = 0.75f;  // 270 px
    Start();
    Press({20, 900});
    Vector2 at = Slide({20, 900}, {30, 0}, 18);  // 540 px: the first swipe
    EXPECT_EQ(Count("swipe right"), 1);
    // Measuring starts anew where the first swipe fired, at x = 560. This slide ends at 800, 240
    // px on, and the next step reaches the 270 px needed.
    Slide(at, {30, 0}, 8);  // 240 px: not yet
    EXPECT_EQ(Count("swipe right"), 1);
    Slide(at + Vector2(240, 0), {30, 0}, 1);  // 270 px
    EXPECT_EQ(Count("swipe right"), 2);
}

TEST_F(MInputTest, ASecondVerticalSwipeWithRepeatSensitivityZeroNeedsAWholeScreenHeight) {
    input->_verticalSwipeSensitivity = 0.75f;  // 270 px
    Start();
    Press({500, 10});
    Vector2 at = Slide({500, 10}, {0, 30}, 9);  // 270 px: the first swipe
    EXPECT_EQ(Count("up"), 1);
    // The finger ends at y = 10 + 270 + 1620 = 1900, still on the screen. Repeat swipes measure
    // against the height here, so a limit taken from the width, 1080 px, would have fired.
    Slide(at, {0, 30}, 54);  // 1620 px more: past a screen width, short of the height
    EXPECT_EQ(Count("up"), 1);
}

TEST_F(MInputTest, ReversingRestartsTheMeasurementFromTheTurn) {
    input->_horizontalSwipeSensitivity = 0.5f;
    Start();
    Press({500, 900});
    Vector2 at = Slide({500, 900}, {30, 0}, 10);  // 300 px right
    // The turn is at x = 800 and this slide ends at 290, 510 px back and short of the 540 needed.
    at = Slide(at, {-30, 0}, 17);                 // 510 px back left: 810 px from the turn would be too far
    EXPECT_EQ(Count("swipe left"), 0) << "measured from the turn, not from the press";
    // Now 540 px from the turn but only 240 px left of the press, so the swipe can fire only if
    // the turn is the start.
    Slide(at, {-30, 0}, 1);
    EXPECT_EQ(Count("swipe left"), 1);
}

TEST_F(MInputTest, AFingerStillForLongerThanTheLookBackTimeRestartsTheSwipe) {
    input->_horizontalSwipeSensitivity = 0.5f;
    Start();
    Press({100, 900});
    Vector2 at = Slide({100, 900}, {30, 0}, 10);  // 300 px
    Frames(40);                                   // 0.625 s still
    // After the pause only these 300 px count, which is below the 540 needed; the full 600 px
    // would have fired.
    Slide(at, {30, 0}, 10);                       // 300 px more: 600 px since the press
    EXPECT_EQ(Count("swipe right"), 0);
}

TEST_F(MInputTest, HoldingReportsTheSecondsTheFingerWasDown) {
    Start();
    Press({300, 300});
    EXPECT_TRUE(c->IsPressed.value());
    // Press and Release run a frame each. With 31 frames in between, the release is handled 32
    // frames after the press: 32 / 64 = 0.5 s, which a float holds exactly.
    Frames(31);
    Release({300, 300});
    EXPECT_FALSE(c->IsPressed.value());
    EXPECT_EQ(held, 0.5f) << "32 frames of 1/64 s";
    EXPECT_EQ(Count("swipe right") + Count("up"), 0);
}

TEST_F(MInputTest, PointerMovementFollowsEachDragAndDropsToZeroWhenTheFingerStops) {
    Start();
    Press({300, 300});
    Move({330, 310});
    Move({350, 330});
    // The value is the step since the previous drag, (350 - 330, 330 - 310), and not the distance
    // from the press.
    EXPECT_EQ(c->CurrentPointerMovement.value(), Vector2(20, 20));
    Frames(1);  // over 10 ms without a drag event
    EXPECT_EQ(c->CurrentPointerMovement.value(), Vector2(0.0f));
}

TEST_F(MInputTest, TheStaticJoystickAnchorsAtThePressWithADeadZone) {
    Start();
    Press({500, 500});
    Move({530, 500});
    // The stick counts as active once the finger drags, even while the dead zone still holds its
    // value at zero.
    EXPECT_TRUE(c->StaticJoystickInputActive.value());
    EXPECT_EQ(c->CurrentStaticJoystickInput.value(), Vector2(0.0f)) << "inside 40 px";
    Move({500, 620});  // 120 px: (120 - 40) / (200 - 40)
    EXPECT_EQ(c->StaticJoystickInputStartPoint.value(), Vector2(500, 500));
    EXPECT_NEAR(c->CurrentStaticJoystickInput.value().y, 0.5f, 1e-6f);
    // 400 px is twice the maximum distance, so the length is limited to 1.
    Move({500, 900});
    EXPECT_NEAR(glm::length(c->CurrentStaticJoystickInput.value()), 1.0f, 1e-6f);
    Release({500, 900});
    EXPECT_FALSE(c->StaticJoystickInputActive.value());
    // The value outlives the touch, so a reader must look at the active flag before using it. The
    // dynamic joystick returns to zero instead.
    EXPECT_NEAR(c->CurrentStaticJoystickInput.value().y, 1.0f, 1e-6f) << "ending keeps the value";
}

TEST_F(MInputTest, APresetStaticAnchorIsActiveFromThePress) {
    Engine::RectTransform* anchor =
        MakeRect("Anchor", image->transform(), Vector2(0.0f), Vector2(0.0f), Vector2(200, 200), Vector2(10, 10));
    input->_usePresetAnchorPosition = true;
    input->_presetAnchor = anchor;
    Start();
    // A preset anchor is published on enable, before any touch.
    EXPECT_EQ(c->StaticJoystickInputStartPoint.value(), Vector2(200, 200));
    // The press lands 120 px above the anchor, so it deflects the stick by (120 - 40) / (200 - 40)
    // = 0.5 without any drag.
    Press({200, 320});
    EXPECT_TRUE(c->StaticJoystickInputActive.value());
    EXPECT_NEAR(c->CurrentStaticJoystickInput.value().y, 0.5f, 1e-6f);
    Release({200, 320});
    EXPECT_FALSE(c->StaticJoystickInputActive.value());
}

TEST_F(MInputTest, EqualJoystickDistancesGiveFullDeflectionPastTheDeadZoneAndNeverNaN) {
    // Equal distances make the divisor, maximum minus minimum, zero. The result has to jump from 0
    // to full at 100 px: 60 px gives nothing, 150 px gives 1.
    input->_sJoystickMinInputDistanceFromAnchor = input->_sJoystickMaxInputDistanceFromAnchor = 100.0f;
    Start();
    Press({500, 500});
    Move({560, 500});
    EXPECT_EQ(c->CurrentStaticJoystickInput.value(), Vector2(0.0f));
    Move({650, 500});
    EXPECT_EQ(c->CurrentStaticJoystickInput.value(), Vector2(1.0f, 0.0f));
    // Here the offset has no length either, so normalising it would be a second division by zero.
    EXPECT_EQ(MInput::JoystickValue({0, 0}, {0, 0}, 0.0f, 0.0f), Vector2(0.0f)) << "on the anchor";
}

TEST_F(MInputTest, TheDynamicJoystickAnchorTrailsTheFingerAtHalfItsLimit) {
    Start();
    Press({500, 500});
    Move({520, 520});
    EXPECT_TRUE(c->DynamicJoystickInputActive.value());
    EXPECT_EQ(c->CurrentDynamicJoystickInput.value(), Vector2(0.0f)) << "inside the dead zone";
    Move({800, 500});  // 300 px away: past the 100 px limit
    // Past the limit the anchor is placed half of 100 px behind the finger: 800 - 50 = 750.
    EXPECT_EQ(c->DynamicJoystickInputStartPoint.value(), Vector2(750, 500));
    // The remaining 50 px go through the usual dead zone formula: (50 - 40) / (200 - 40) = 0.0625.
    EXPECT_NEAR(c->CurrentDynamicJoystickInput.value().x, 10.0f / 160.0f, 1e-6f);
    Release({800, 500});
    EXPECT_EQ(c->CurrentDynamicJoystickInput.value(), Vector2(0.0f));
    EXPECT_FALSE(c->DynamicJoystickInputActive.value());
}

TEST_F(MInputTest, ASmoothDynamicAnchorWalksTowardsTheFingerEachFrame) {
    input->_useSmoothAnchorMovement = true;
    Start();
    Press({500, 500});
    Move({800, 500});
    const float before = c->DynamicJoystickInputStartPoint.value().x;
    // No touch event is sent in these frames, so the anchor must move on by itself while the
    // finger rests.
    Frames(2);
    EXPECT_EQ(c->DynamicJoystickInputStartPoint.value().x, before + 6.0f) << "3 px a frame";
}

TEST_F(MInputTest, ASecondFingerNeitherTapsNorDisturbsTheFirstFingersGesture) {
    input->_horizontalSwipeSensitivity = 0.5f;
    Start();
    Press({100, 900}, 0);
    Vector2 at = Slide({100, 900}, {30, 0}, 6, 0);  // 180 px
    // The first finger owns the gesture until it lifts. This press must not tap, move the anchor
    // or restart the 180 px already travelled.
    Press({1000, 300}, 1);
    Slide({1000, 300}, {-40, 40}, 5, 1);
    EXPECT_EQ(Count("tap"), 1);
    EXPECT_EQ(c->StaticJoystickInputStartPoint.value(), Vector2(100, 900));
    Release({800, 500}, 1);
    EXPECT_TRUE(c->IsPressed.value()) << "the first finger is still down";
    EXPECT_EQ(Count("released"), 0);
    // From x = 280 this reaches 640, exactly 540 px from the press at 100, so the swipe fires only
    // if the first finger's measurement survived the second finger.
    Slide(at, {30, 0}, 12, 0);  // 540 px since the press
    EXPECT_EQ(Count("swipe right"), 1);
    EXPECT_EQ(Count("swipe left") + Count("up") + Count("down"), 0);
    Release(at + Vector2(360, 0), 0);
    EXPECT_EQ(Count("released"), 1);
    Press({900, 900}, 1);
    EXPECT_EQ(Count("right"), 1) << "once the first lifted, another finger takes over";
}

TEST_F(MInputTest, ScalingToTheScreenStartsFromTheAuthoredDistancesAtEveryEnable) {
    // Distances follow the ratio of areas and not of widths: a quarter turns 40 and 200 px into 10
    // and 50.
    Engine::Screen::SetResolution(540, 960);  // a quarter of the reference area
    Start();
    // With Start this makes four enables. Scaling the stored value each time would leave 200 /
    // 256, under 1 px.
    for (int i = 0; i < 3; ++i) {
        host->SetActive(false);
        host->SetActive(true);
    }
    EXPECT_EQ(input->_sJoystickMaxInputDistanceFromAnchor, 200.0f) << "the authored value stays";
    Press({200, 200});
    Move({230, 200});  // 30 px: (30 - 10) / (50 - 10)
    EXPECT_NEAR(c->CurrentStaticJoystickInput.value().x, 0.5f, 1e-6f);
}

TEST_F(MInputTest, TheContractStaysRegisteredAcrossReEnablesWithoutErrors) {
    Start();
    Engine::Testing::LogCapture log;
    host->SetActive(false);
    host->SetActive(true);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    // The handlers subscribed in Start hang on this object, so a new contract after re-enabling
    // would leave them deaf.
    EXPECT_EQ(All.Resolve<CInput>(), c);
    Press({100, 100});
    EXPECT_EQ(Count("tap"), 1) << "bound once, not twice";
}

}  // namespace
}  // namespace Quillon::Common::Modules::Input
