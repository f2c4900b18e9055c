// Touch aiming: the joystick and crosshair arithmetic, the aim ray under the release point, the
// pulse on bullet damage, and a second finger taken over once the first is gone.

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Image.h"
#include "game/combat/CombatFixture.h"
#include "game/combat/player/PlayerInput.h"

namespace Rooftop::Combat::Testing {
namespace {

using Engine::Vector3;

// "InputStart" / "InputHold" / "InputEnd" in order, with their aim points.
struct InputLog {
    // Listens from construction to destruction, so a log made in the middle of a test misses the
    // events before it.
    InputLog() {
        Flow::EventManager::StartListening(PlayerInput::Input_Start_Event, this, &InputLog::OnStart);
        Flow::EventManager::StartListening(PlayerInput::Input_Hold_Event, this, &InputLog::OnHold);
        Flow::EventManager::StartListening(PlayerInput::Input_End_Event, this, &InputLog::OnEnd);
    }
    // Each listener is removed with the same object and method it was added with. One left behind
    // would point at a log that no longer exists when the next event is raised.
    ~InputLog() {
        Flow::EventManager::StopListening(PlayerInput::Input_Start_Event, this, &InputLog::OnStart);
        Flow::EventManager::StopListening(PlayerInput::Input_Hold_Event, this, &InputLog::OnHold);
        Flow::EventManager::StopListening(PlayerInput::Input_End_Event, this, &InputLog::OnEnd);
    }
    void OnStart(Vector3 p, bool hit) { events.push_back({'S', p, hit}); }
    void OnHold(Vector3 p, bool hit) { events.push_back({'H', p, hit}); }
    void OnEnd(Vector3 p, bool hit) { events.push_back({'E', p, hit}); }
    // Packs the order of events into a string: "SHE" is a start, one hold and an end, so a single
    // comparison checks order and count together.
    std::string Kinds() const {
        std::string out;
        for (const auto& e : events) out += e.kind;
        return out;
    }
    struct Event {
        char kind;
        Vector3 point;
        bool hit;
    };
    std::vector<Event> events;
};

// Sets up a camera over flat ground and a PlayerInput with its stick and crosshair, in pixels of a
// 1080 x 1920 screen. Tests drive it in two ways: by calling InputStart, InputHold and InputEnd
// with screen points, which checks the arithmetic alone, or by pushing pointer events and running
// frames, which also covers the choice of the finger to follow.
class PlayerInputTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 20, -20});
        cameraObject->transform()->LookAt({0, 0, 0});
        camera = cameraObject->AddComponent<Engine::Camera>();
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        // The box is 1 unit high, so with its centre at -0.5 its top lies at y = 0, the plane that
        // GroundUnder computes with.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({200, 1, 200});

        Engine::GameObject* inputObject = Engine::GameObject::Create("Input");
        // Kept inactive until the references and settings below are in place, since the component
        // needs them once it runs.
        inputObject->SetActive(false);
        input = inputObject->AddComponent<PlayerInput>();
        input->InputCamera = camera;
        input->InterfaceScaler = Engine::GameObject::Create("Scaler")->transform();
        // The stick's reach is half this width: 100 pixels at interface scale 1.
        input->StickArea = Rect("Stick area", {200, 200}, Vector3(0.0f));
        input->Stick = Engine::GameObject::CreateWith<Engine::RectTransform>("Knob")->AddComponent<Engine::Image>();
        // The crosshair starts in the middle of the screen, so the expected positions below count
        // from (540, 960).
        input->Crosshair = Rect("Crosshair", {64, 64}, Vector3(540, 960, 0));
        input->CrosshairArea = Rect("Crosshair area", {1080, 1920}, Vector3(540, 960, 0));
        input->CrosshariScale = 1.5f;
        input->CrosshairScaleTime = 0.25f;
        input->CrosshairSpeed = 4.0f;
        input->RayMaxDistance = 100.0f;
        inputObject->SetActive(true);
        input->ShowCrosshair();
        // Without this the input raises no events; the tests of the gate and of the pulse turn it
        // off again.
        input->IsControllable = true;
    }
    static Engine::RectTransform* Rect(const char* name, Engine::Vector2 size, Vector3 at) {
        auto* rect = static_cast<Engine::RectTransform*>(
            Engine::GameObject::CreateWith<Engine::RectTransform>(name)->transform());
        rect->SetSizeDelta(size);
        rect->SetPosition(at);
        return rect;
    }
    Vector3 Crosshair() const { return input->Crosshair->position(); }
    Vector3 Knob() const { return input->Stick->transform()->position(); }
    Vector3 Base() const { return input->StickArea->position(); }
    // Where the aim ray through a screen point lands on the ground.
    Vector3 GroundUnder(Vector3 screen) const {
        // Solves origin.y + t * direction.y = 0 for t. From a height of 20 with direction.y near
        // -0.71, as in the middle of the screen, t is about 28.3. The ray must not be level, or
        // this divides by zero.
        Engine::Ray ray = camera->ScreenPointToRay(screen);
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    // This just queues the event; it takes effect in the next frame, so each push is followed by
    // Frames. `pointer` is the device's id for the finger, not the slot the input system gives it.
    void Push(Engine::InputEventType type, std::int64_t pointer, Engine::Vector2 at) {
        Engine::Input::System().Push(Engine::InputEvent::Pointer(type, pointer, at));
    }

    Engine::Camera* camera = nullptr;
    PlayerInput* input = nullptr;
};

TEST_F(PlayerInputTest, AFingerDragged100PixelsRightMovesTheCrosshair100PixelsRight) {
    input->CrosshairSpeed = 1.0f;  // the starting aim speed follows the finger one to one
    input->InputStart({300, 400, 0});
    input->InputHold({400, 400, 0});
    EXPECT_EQ(Crosshair(), Vector3(640, 960, 0));
    // The second hold is not added to the first: the finger is 50 right and 30 up from its start,
    // so the crosshair stands at 540 + 50 and 960 + 30.
    input->InputHold({350, 430, 0});
    EXPECT_EQ(Crosshair(), Vector3(590, 990, 0)) << "always measured from where the touch began";
}

// The settings slider's aim speed: the crosshair follows the finger faster or slower.
TEST_F(PlayerInputTest, TheAimSpeedScalesTheCrosshairsWayAgainstTheFingers) {
    // The way grows with the cube root of the speed: 8 gives a factor of 2, 0.125 gives 0.5, and
    // 50 gives about 3.684, hence 368.4 pixels for a drag of 100.
    const struct {
        float speed;
        float way;  // pixels the crosshair moves for a 100-pixel drag
    } cases[] = {{1.0f, 100.0f}, {8.0f, 200.0f}, {0.125f, 50.0f}, {50.0f, 368.4f}, {0.1f, 46.4f}};
    for (const auto& c : cases) {
        // Puts the crosshair back in the middle; otherwise each case would start where the one
        // before it ended.
        input->ResetInput();
        input->CrosshairSpeed = c.speed;
        input->InputStart({300, 400, 0});
        input->InputHold({400, 400, 0});
        // The table is rounded to a tenth of a pixel, hence the tolerance.
        EXPECT_NEAR(Crosshair().x - 540.0f, c.way, 0.1f) << "aim speed " << c.speed;
        EXPECT_EQ(Crosshair().y, 960.0f);
    }
}

// The finger moves 1000 right and 2400 down, while the crosshair has just 540 and 960 pixels to
// go, so each axis stops at its own edge. The edges themselves, 1080 and 0, can be reached.
TEST_F(PlayerInputTest, TheCrosshairIsClampedToTheScreen) {
    input->IsStatic = true;
    input->InputStart({300, 400, 0});
    input->InputHold({1300, -2000, 0});
    EXPECT_EQ(Crosshair(), Vector3(1080, 0, 0));
}

TEST_F(PlayerInputTest, AStaticBaseStaysAtTheStartAndTheKnobWithinReach) {
    input->IsStatic = true;
    input->InputStart({300, 400, 0});
    EXPECT_EQ(Base(), Vector3(300, 400, 0));
    input->InputHold({600, 400, 0});  // 300 px right; the reach is 200 x 0.5 = 100 px
    EXPECT_EQ(Base(), Vector3(300, 400, 0));
    EXPECT_EQ(Knob(), Vector3(400, 400, 0));
    // The finger is three times the reach away, yet the stick's value is cut to length 1.
    EXPECT_EQ(input->StickValue(), Vector3(1, 0, 0));
}

// At 350 the finger is 50 of 100 pixels out, so the stick is 0.5 and the base is still at 300. At
// 700 the stick is cut to 1 and the base follows 100 pixels behind the finger, where a static base
// would have stayed at 300.
TEST_F(PlayerInputTest, AFloatingBaseSitsAtTheFingerMinusTheStickOnEveryHeldFrame) {
    input->IsStatic = false;
    input->InputStart({300, 400, 0});
    input->InputHold({350, 400, 0});
    EXPECT_EQ(input->StickValue(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(Knob(), Vector3(350, 400, 0)) << "the knob is under the finger";
    Vector3 stick = input->StickValue() * 100.0f;
    EXPECT_EQ(Base(), Vector3(350, 400, 0) - stick);
    input->InputHold({700, 400, 0});  // beyond the reach: the base is dragged along
    EXPECT_EQ(input->StickValue(), Vector3(1, 0, 0));
    EXPECT_EQ(Base(), Vector3(600, 400, 0));
}

// Doubling the interface doubles the reach to 200 pixels, so a drag of 100 right and 100 down
// gives 0.5 and -0.5. That is about 0.71 long, inside the reach, so no cutting hides the scale.
TEST_F(PlayerInputTest, TheStickScalesWithTheInterface) {
    input->IsStatic = true;
    input->InterfaceScaler->SetLocalScale(Vector3(2.0f));
    input->InputStart({300, 400, 0});
    input->InputHold({400, 300, 0});  // reach 200 px
    EXPECT_NEAR(input->StickValue().x, 0.5f, 1e-6f);
    EXPECT_NEAR(input->StickValue().y, -0.5f, 1e-6f);
}

// The release point adds a small lead to the crosshair's place at the start of the touch: a full
// stick times the speed of 4 gives 4 pixels, so 544.
TEST_F(PlayerInputTest, TheReleasePointMovesByTheSpeedFromWhereTheCrosshairStood) {
    input->IsStatic = true;
    input->InputStart({300, 400, 0});
    input->InputHold({400, 400, 0});  // stick (1, 0): one pixel x k x speed
    EXPECT_EQ(input->ReleasePoint(), Vector3(540 + 4, 960, 0));
}

TEST_F(PlayerInputTest, ATouchEndAimsUnderTheReleasePointNotUnderTheFinger) {
    InputLog log;
    input->InputStart({300, 400, 0});
    input->InputHold({400, 400, 0});
    input->InputEnd({400, 400, 0});
    // Has to be an ASSERT, because the third event is indexed below.
    ASSERT_EQ(log.Kinds(), "SHE");
    Vector3 expected = GroundUnder(input->ReleasePoint());
    EXPECT_TRUE(log.events[2].hit);
    EXPECT_NEAR(glm::distance(log.events[2].point, expected), 0.0f, 1e-3f);
    // Shows that the two candidate points lie well apart on the ground, so the match above can't
    // come from aiming under the finger.
    EXPECT_GT(glm::distance(log.events[2].point, GroundUnder({400, 400, 0})), 1.0f);
}

TEST_F(PlayerInputTest, AnAimRayThatHitsNothingEndsAtItsMaximumLength) {
    // An empty mask leaves the ray no layer to hit, though the ground is still there.
    input->TargetMask = Engine::LayerMask{0};
    InputLog log;
    // Finger and crosshair are both at the middle of the screen, so the expected ray is the same
    // whichever of them the aim goes through.
    input->InputStart({540, 960, 0});
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(log.events[0].hit);
    Engine::Ray ray = camera->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(glm::distance(log.events[0].point, ray.origin + ray.direction * 100.0f), 0.0f, 1e-3f);
}

// The three calls are made directly, past the handling of touches, so the gate has to hold in the
// input methods themselves.
TEST_F(PlayerInputTest, NothingIsRaisedWhileNotControllable) {
    input->IsControllable = false;
    InputLog log;
    input->InputStart({300, 400, 0});
    input->InputHold({400, 400, 0});
    input->InputEnd({400, 400, 0});
    EXPECT_TRUE(log.events.empty());
}

// The frame of the touch raises a start and no hold; the move brings the single hold. The extra
// frame after the lift shows that nothing follows the end.
TEST_F(PlayerInputTest, TouchesRaiseStartHoldAndEnd) {
    InputLog log;
    Push(Engine::InputEventType::PointerDown, 7, {300, 400});
    Frames(1);
    Push(Engine::InputEventType::PointerMove, 7, {350, 400});
    Frames(1);
    Push(Engine::InputEventType::PointerUp, 7, {350, 400});
    Frames(2);
    EXPECT_EQ(log.Kinds(), "SHE");
}

TEST_F(PlayerInputTest, AFingerThatWentDownWhileTheFirstWasEndingIsTakenOver) {
    InputLog log;
    Push(Engine::InputEventType::PointerDown, 1, {300, 400});
    Frames(1);
    // The first finger lifts as a second lands: the second gets slot 1 while slot 0 ends.
    Push(Engine::InputEventType::PointerUp, 1, {300, 400});
    // Both events are pushed before one frame, so the lift and the landing are seen together. That
    // frame raises the end of the first touch and nothing yet for the second.
    Push(Engine::InputEventType::PointerDown, 2, {600, 800});
    Frames(1);
    EXPECT_EQ(log.Kinds(), "SE");
    // The second finger went down a frame ago, so its start is raised late, in this frame, and its
    // hold in the next.
    Push(Engine::InputEventType::PointerMove, 2, {620, 800});
    Frames(1);
    Push(Engine::InputEventType::PointerMove, 2, {640, 800});
    Frames(1);
    Push(Engine::InputEventType::PointerUp, 2, {640, 800});
    Frames(2);
    EXPECT_EQ(log.Kinds(), "SESHE") << "the second finger is followed from its first frame as the leading touch";
    // This is the slot, not the pointer id, which is 2.
    EXPECT_EQ(input->FollowedFinger(), 1);
}

// The one hold belongs to the first finger; the second adds no start of its own. The check is made
// in the very frame of the lift, because a waiting finger may be taken over in the frame after, as
// in the test above.
TEST_F(PlayerInputTest, ASecondFingerIsSkippedWhileTheFirstIsStillDown) {
    InputLog log;
    Push(Engine::InputEventType::PointerDown, 1, {300, 400});
    Frames(1);
    Push(Engine::InputEventType::PointerDown, 2, {600, 800});
    Push(Engine::InputEventType::PointerMove, 1, {310, 400});
    Frames(1);
    Push(Engine::InputEventType::PointerUp, 1, {310, 400});
    Frames(1);
    EXPECT_EQ(log.Kinds(), "SHE");
}

// Needs a working interface: an event system to ask, a canvas with a raycaster, and an image on
// the button for the raycaster to hit.
TEST_F(PlayerInputTest, ATouchThatBeginsOnTheInterfaceRaisesNoStartAndNoEnd) {
    Engine::GameObject::Create("Event system")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Screens");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    canvasObject->AddComponent<Engine::GraphicRaycaster>();
    Engine::Canvas::ForceUpdateCanvases();
    auto* button = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>("Button", canvasObject->transform())->transform());
    button->SetSizeDelta({300, 300});
    button->gameObject()->AddComponent<Engine::Image>();
    Frames(1);
    InputLog log;
    Push(Engine::InputEventType::PointerDown, 3, {540, 960});  // the button's centre
    Frames(1);
    // Makes sure the touch really is over the button, or the missing events would prove nothing.
    // The 0 is the touch's slot, though its pointer id is 3.
    ASSERT_TRUE(Engine::EventSystem::current()->IsPointerOverGameObject(0));
    Push(Engine::InputEventType::PointerMove, 3, {560, 960});
    Frames(1);
    Push(Engine::InputEventType::PointerUp, 3, {560, 960});
    Frames(2);
    EXPECT_EQ(log.Kinds().find('S'), std::string::npos);
    EXPECT_EQ(log.Kinds().find('E'), std::string::npos);
    // A touch off the interface afterwards is followed as usual.
    Push(Engine::InputEventType::PointerDown, 4, {100, 100});
    Frames(1);
    Push(Engine::InputEventType::PointerUp, 4, {100, 100});
    Frames(2);
    // The log still covers the first touch, so an exact "SE" also shows that dragging on the
    // button raised no hold.
    EXPECT_EQ(log.Kinds(), "SE");
}

TEST_F(PlayerInputTest, ThePulseKeepsTheSizeForHalfItsTimeThenPeaksAndShrinksBack) {
    // The pulse answers damage, not touches, so it has to run with the controls off.
    input->IsControllable = false;
    Flow::EventManager::TriggerEvent(PlayerInput::Bot_Take_Bullet_Damage_Event);
    // T = 0.25 s = 16 frames; the first 8 keep the start size.
    for (int frame = 1; frame <= 8; ++frame) {
        Frames(1);
        EXPECT_EQ(input->Crosshair->localScale(), Vector3(1.0f)) << "frame " << frame;
    }
    Frames(1);  // 0.109375 s left: r = 0.125
    // The size jumps to near its peak and has no growing phase. Of the shrinking half's 0.125 s,
    // 1/64 s has passed, so r = 1/8 and the scale is 1.4375.
    EXPECT_NEAR(input->Crosshair->localScale().x, 1.5f - 0.5f * 0.125f, 1e-6f);
    Frames(3);  // 0.0625 s left: halfway back
    EXPECT_NEAR(input->Crosshair->localScale().x, 1.25f, 1e-6f);
    Frames(4);
    EXPECT_NEAR(input->Crosshair->localScale().x, 1.0f, 1e-6f);
    // The 17th frame: the pulse is over and the scale is exactly 1, with no rounding left.
    Frames(1);
    EXPECT_FALSE(input->IsPulsing());
    EXPECT_EQ(input->Crosshair->localScale(), Vector3(1.0f));
}

TEST_F(PlayerInputTest, ABulletHitDuringAPulseRestartsIt) {
    Flow::EventManager::TriggerEvent(PlayerInput::Bot_Take_Bullet_Damage_Event);
    // Two frames into the shrinking half, where the scale is 1.375.
    Frames(10);
    EXPECT_GT(input->Crosshair->localScale().x, 1.0f);
    Flow::EventManager::TriggerEvent(PlayerInput::Bot_Take_Bullet_Damage_Event);
    Frames(8);
    EXPECT_EQ(input->Crosshair->localScale(), Vector3(1.0f)) << "back in the first half of a new pulse";
    Frames(1);
    // This check tells a restart from a pulse that just ran out: the first would have ended by its
    // 17th frame and stayed at 1, but this is the 9th frame of the new one, where the size jumps
    // up again.
    EXPECT_GT(input->Crosshair->localScale().x, 1.0f);
}

// The reset comes in the middle of a touch, with no InputEnd before it, and still clears both the
// crosshair's way and the release point.
TEST_F(PlayerInputTest, ResetInputPutsTheCrosshairBack) {
    input->InputStart({300, 400, 0});
    input->InputHold({500, 500, 0});
    input->ResetInput();
    EXPECT_EQ(Crosshair(), Vector3(540, 960, 0));
    EXPECT_EQ(input->ReleasePoint(), Vector3(0.0f));
}

}  // namespace
}  // namespace Rooftop::Combat::Testing
