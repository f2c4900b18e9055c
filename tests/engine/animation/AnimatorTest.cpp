/*
 * Drives an Animator through a small JSON state machine and checks the state it reports, the pose
 * it writes to the bones, its parameters and its clip events. The fixture builds a new rig and
 * attaches the controller before a frame runs. The tests then set parameters, step the engine with
 * Frames and read back the state info and local transforms. One default frame is 1/64 s, so on a
 * one-second clip the normalised time is the frame count over 64, which a float holds exactly.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

// Wave: loops the arm's roll 0 -> 90 degrees over 1 s. Jump: lifts the root 2 units over 0.5 s, once.
// Tilt: holds the arm pitched 90 degrees. Hit and Rest are bare timed states.
constexpr const char* kController = R"({
  "clips": [
    { "name": "Wave", "loop": true, "length": 1, "interpolation": "Linear",
      "bones": [ { "path": "Arm", "euler": [[0, 0, 0, 0], [1, 0, 0, 90]] } ],
      "events": [ { "time": 0.5, "function": "Half" } ] },
    { "name": "Jump", "length": 0.5, "interpolation": "Linear",
      "bones": [ { "path": "", "position": [[0, 0, 0, 0], [0.5, 0, 2, 0]] } ] },
    { "name": "Tilt", "loop": true, "length": 1,
      "bones": [ { "path": "Arm", "euler": [[0, 90, 0, 0], [1, 90, 0, 0]] } ] }
  ],
  "parameters": [
    { "name": "jump", "type": "Bool" }, { "name": "hit", "type": "Trigger" }, { "name": "tilt", "type": "Bool" },
    { "name": "idle", "type": "Int" }, { "name": "move", "type": "Float" }
  ],
  "layers": [ {
    "name": "Base Layer", "defaultState": "Wave",
    "states": [
      { "name": "Wave", "clip": "Wave" }, { "name": "Jump", "clip": "Jump" }, { "name": "Tilt", "clip": "Tilt" },
      { "name": "Hit", "length": 0.25 }, { "name": "Rest", "length": 1, "loop": true }
    ],
    "transitions": [
      { "from": "Any State", "to": "Hit", "conditions": [ { "parameter": "hit", "mode": "If" } ] },
      { "from": "Wave", "to": "Jump", "conditions": [ { "parameter": "jump", "mode": "If" } ] },
      { "from": "Wave", "to": "Tilt", "duration": 0.25, "conditions": [ { "parameter": "tilt", "mode": "If" } ] },
      { "from": "Wave", "to": "Rest", "conditions": [ { "parameter": "idle", "mode": "Equals", "threshold": 2 } ] },
      { "from": "Hit", "to": "Wave", "exitTime": 1 },
      { "from": "Rest", "to": "Wave", "exitTime": 0.5, "conditions": [ { "parameter": "move", "mode": "Greater", "threshold": 0.5 } ] }
    ] } ]
})";

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = AnimatorController::Parse(kController, "test controller");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a controller
        // that did not parse.
        ASSERT_TRUE(controller);
        root = GameObject::Create("Bot");
        // The name must match the clips' bone path "Arm", which is looked up below the animator's
        // object. Jump's empty path means that object itself.
        arm = GameObject::Create("Arm", root->transform())->transform();
        animator = root->AddComponent<Animator>();
        animator->SetController(controller);
    }
    AnimatorStateInfo State() const { return animator->GetCurrentAnimatorStateInfo(0); }
    // Degrees about z, the third angle in Wave's euler keys. While Wave plays alone this is 90
    // times the fraction of the pass: 16 frames give 16/64 * 90 = 22.5.
    float ArmRoll() const { return Math::EulerAngles(arm->localRotation()).z; }

    // Kept by the fixture so that a test can hand the same controller to a second animator or
    // compare it with a clone's.
    std::shared_ptr<const AnimatorController> controller;
    GameObject* root = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ABoolParameterTakesTheTransitionAndANonLoopingStateKeepsCounting) {
    Frames(1);
    EXPECT_TRUE(State().IsName("Wave"));
    EXPECT_FLOAT_EQ(State().normalizedTime, 1.0f / 64.0f);

    animator->SetBool("jump", true);
    Frames(1);
    ASSERT_TRUE(State().IsName("Jump"));
    // A state answers to its short name and to its name with the layer in front.
    EXPECT_TRUE(State().IsName("Base Layer.Jump"));
    EXPECT_FALSE(State().IsName("Wave"));
    // The frame that takes the transition does not also advance the new state, so Jump stands at 0
    // here and later counts start from the next frame.
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(State().length, 0.5f);
    EXPECT_FALSE(State().loop);

    Frames(16);  // 0.25 s of a 0.5 s clip
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 1.0f);

    Frames(32);  // 0.75 s: past the end the state holds and its time goes on
    EXPECT_TRUE(State().IsName("Jump"));
    // 16 + 32 frames are 0.75 s, and 0.75 / 0.5 = 1.5 lengths. The time is not clamped, only the
    // pose is.
    EXPECT_FLOAT_EQ(State().normalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 2.0f) << "the pose clamps at the clip's end";
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("hit");
    animator->SetTrigger("hit");  // setting it twice is still one shot
    Frames(1);
    ASSERT_TRUE(State().IsName("Hit"));
    // A trigger is read through GetBool. It is false again because the transition cleared it, not
    // because the test did.
    EXPECT_FALSE(animator->GetBool("hit"));

    Frames(16);  // Hit lasts 0.25 s, then leaves at its exit time
    EXPECT_TRUE(State().IsName("Wave"));
    // Hit is entered from Any State, so a trigger still pending from the double set would pull the
    // animator out of Wave during these frames.
    Frames(40);
    EXPECT_TRUE(State().IsName("Wave")) << "the trigger does not fire a second time";

    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    // Set and reset both happen before this frame evaluates the transitions, so the trigger is not
    // seen.
    Frames(1);
    EXPECT_TRUE(State().IsName("Wave"));
}

TEST_F(AnimatorTest, NumbersCrossParameterKindsByCasting) {
    animator->SetFloat("idle", 2.9f);  // an int parameter written as a float: truncated
    EXPECT_EQ(animator->GetInteger("idle"), 2);
    // The value is converted when written and kept as the parameter's own kind, so reading it back
    // as a float gives 2, not 2.9.
    EXPECT_FLOAT_EQ(animator->GetFloat("idle"), 2.0f);
    animator->SetInteger("move", 3);
    EXPECT_FLOAT_EQ(animator->GetFloat("move"), 3.0f);
    Frames(1);
    EXPECT_TRUE(State().IsName("Rest")) << "idle == 2 holds after the cast";

    animator->SetFloat(Animator::StringToHash("idle"), 0.0f);  // as the bots write "idle" when a climb starts
    EXPECT_EQ(animator->GetInteger("idle"), 0);
}

// Converting an out-of-range float to int is undefined behaviour in C++, so the animator has to
// pick the results itself: the nearest int limit, and 0 for NaN.
TEST_F(AnimatorTest, FloatsBeyondAnIntSaturateWhenTheyCrossToAnIntParameter) {
    struct Case {
        float written;
        int read;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{3e38f, INT_MAX}, Case{-3e38f, INT_MIN}, Case{inf, INT_MAX}, Case{nan, 0}}) {
        animator->SetFloat("idle", c.written);
        EXPECT_EQ(animator->GetInteger("idle"), c.read) << c.written;
    }
    // Here the parameter can hold 1e30, so the clamping has to happen on the read instead of the
    // write.
    animator->SetFloat("move", 1e30f);  // a float parameter read as an int
    EXPECT_EQ(animator->GetInteger("move"), INT_MAX);
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreWarnedOnceAndIgnored) {
    LogCapture log;
    animator->SetBool("nope", true);
    animator->SetBool("nope", true);
    EXPECT_FALSE(animator->GetBool("nope"));
    animator->SetBool("move", true);  // a number set as a flag
    EXPECT_FLOAT_EQ(animator->GetFloat("move"), 0.0f);
    // Four calls misuse two parameters and give two warnings in all, so repeating a bad call every
    // frame does not flood the log.
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("\"nope\" does not exist"));
}

TEST_F(AnimatorTest, WarningsSwitchedOffAreNotWritten) {
    LogCapture log;
    animator->logWarnings = false;
    animator->SetBool("nope", true);
    // The switch covers unknown states as well as unknown parameters.
    animator->Play("NoSuchState");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPose) {
    Frames(16);
    EXPECT_NEAR(ArmRoll(), 22.5f, 1e-3f);
    animator->SetEnabled(false);
    Frames(16);
    EXPECT_NEAR(ArmRoll(), 22.5f, 1e-3f);
    // Enabling does not resume at 16/64: one frame later the time is 1/64, not 17/64.
    animator->SetEnabled(true);  // starts again from the default state
    Frames(1);
    EXPECT_FLOAT_EQ(State().normalizedTime, 1.0f / 64.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesItUnlessItRunsOnUnscaledTime) {
    Frames(8);
    Time::SetTimeScale(0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(State().normalizedTime, 8.0f / 64.0f);
    EXPECT_NEAR(ArmRoll(), 8.0f / 64.0f * 90.0f, 1e-3f);
    // The time scale is still 0, so the eight further frames can only come from unscaled time:
    // 8/64 + 8/64 = 16/64.
    animator->updateMode = AnimationUpdateMode::UnscaledTime;
    Frames(8);
    EXPECT_FLOAT_EQ(State().normalizedTime, 16.0f / 64.0f);
}

TEST_F(AnimatorTest, ATransitionWithADurationCrossFadesBothStates) {
    Frames(8);
    animator->SetBool("tilt", true);
    Frames(1);  // the 0.25 s fade starts
    ASSERT_TRUE(animator->IsInTransition(0));
    // During a fade the target is reported as the next state. It becomes the current one when the
    // fade is over.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Tilt"));
    Frames(8);  // half way: the arm sits between the wave (still playing) and the tilt
    // Wave has run 8 frames, 1 as the fade began and 8 more inside it, 17 in all, because the
    // state being left keeps playing.
    Quaternion wave = Math::Euler(0, 0, 17.0f / 64.0f * 90.0f);
    Quaternion tilt = Math::Euler(90, 0, 0);
    Quaternion now = arm->localRotation();
    // Equal angles to both ends mean a weight of one half. The ends are about 92 degrees apart, so
    // the arm should be about 46 from each, and the next check makes sure it has really left the
    // wave.
    EXPECT_NEAR(Math::Angle(now, wave), Math::Angle(now, tilt), 0.5f);
    EXPECT_GT(Math::Angle(now, wave), 30.0f);
    // 16 frames since the fade began are its whole 0.25 s.
    Frames(8);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(State().IsName("Tilt"));
    EXPECT_LT(Math::Angle(arm->localRotation(), tilt), 0.01f);
}

TEST_F(AnimatorTest, BonesTheNewStateLeavesAloneReturnToTheirRestPose) {
    arm->SetLocalPosition(Vector3(1, 2, 3));  // rest pose, before the first evaluation
    Frames(16);
    ASSERT_GT(ArmRoll(), 20.0f);
    animator->SetBool("jump", true);
    Frames(1);
    // Jump has no curve for the arm, so the roll that Wave left can only go away if the animator
    // writes the rest pose back. The rest rotation is the identity, given with w first.
    EXPECT_LT(Math::Angle(arm->localRotation(), Quaternion(1, 0, 0, 0)), 0.01f);
    EXPECT_EQ(arm->localPosition(), Vector3(1, 2, 3));
}

TEST_F(AnimatorTest, ALoopingStateOffersItsExitTimeOnEveryPass) {
    animator->SetInteger("idle", 2);
    Frames(1);
    ASSERT_TRUE(State().IsName("Rest"));
    Frames(38);  // 0.59 of the first pass: its exit time at 0.5 has gone by
    // The condition becomes true only after this pass's exit time, so the transition must wait for
    // the next one, at 1.5.
    animator->SetFloat("move", 1.0f);
    // Cleared so that Wave, once reached, does not go straight back to Rest.
    animator->SetInteger("idle", 0);
    Frames(1);
    EXPECT_TRUE(State().IsName("Rest"));
    Frames(56);  // 95/64: just short of the second pass's 0.5
    EXPECT_TRUE(State().IsName("Rest"));
    // 38 + 1 + 56 + 1 = 96 frames, and 96/64 = 1.5 is the exit time of the second pass.
    Frames(1);
    EXPECT_TRUE(State().IsName("Wave"));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalisedTime) {
    EXPECT_TRUE(animator->HasState(0, "Jump"));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.Jump")));
    EXPECT_FALSE(animator->HasState(0, "Nope"));
    EXPECT_FALSE(animator->HasState(1, "Jump"));

    // Play takes effect at once: the state and its time are right before another frame runs.
    animator->Play("Jump", 0, 0.5f);
    EXPECT_TRUE(State().IsName("Jump"));
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    Frames(1);
    // Jump lasts 0.5 s, so a frame of 1/64 s is 1/32 of its length.
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f + 1.0f / 32.0f);
    animator->Play("Jump");  // already playing: keeps its time
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f + 1.0f / 32.0f);
    animator->Play("Wave");
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ManualUpdateAdvancesByTheGivenTimeAndSpeed) {
    animator->SetEnabled(false);
    animator->speed = 2.0f;
    // Update works on a disabled animator, which the frame loop leaves alone. 0.125 s at speed 2
    // is 0.25 s of Wave, a quarter of the 90 degrees.
    animator->Update(0.125f);
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.25f);
    EXPECT_NEAR(ArmRoll(), 22.5f, 1e-3f);
}

TEST_F(AnimatorTest, ClipEventsReachTheListenersOncePerPass) {
    int halves = 0;
    animator->AddEventListener([&](const AnimationEvent& e) { halves += e.functionName == "Half"; });
    // The 32nd frame lands exactly on the event's 0.5 s, which must count as reached. The next 64
    // frames end on 1.5, the same point of the second pass, and add one more.
    Frames(32);
    EXPECT_EQ(halves, 1);
    Frames(64);
    EXPECT_EQ(halves, 2);
}

TEST_F(AnimatorTest, RebindFindsARigBuiltLaterAndRestartsFromTheDefaults) {
    auto* late = GameObject::Create("Late")->AddComponent<Animator>();
    late->SetController(controller);
    Transform* lateArm = GameObject::Create("Arm", late->transform())->transform();  // built after the animator
    Frames(16);
    // The arm did not exist when the controller was set, yet it is posed, so bones are not fixed
    // at that moment.
    EXPECT_NEAR(Math::EulerAngles(lateArm->localRotation()).z, 22.5f, 1e-3f);
    late->SetBool("jump", true);
    // Rebind acts without a frame in between: parameters, state, time and pose are all back at
    // their start when it returns.
    late->Rebind();
    EXPECT_FALSE(late->GetBool("jump"));
    EXPECT_TRUE(late->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_FLOAT_EQ(late->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_LT(Math::Angle(lateArm->localRotation(), Quaternion(1, 0, 0, 0)), 0.01f) << "back to the rest pose";
}

TEST_F(AnimatorTest, AClonePlaysOnItsOwnBones) {
    Frames(16);
    GameObject* clone = Instantiate(root);
    Animator* cloned = clone->GetComponent<Animator>();
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->controller(), controller);
    Frames(8);
    // The clone shares the controller but not the playback: it starts from the default state, so
    // it has 8 frames where the original has 16 + 8 = 24.
    EXPECT_FLOAT_EQ(cloned->GetCurrentAnimatorStateInfo(0).normalizedTime, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(State().normalizedTime, 24.0f / 64.0f);
    Transform* clonedArm = clone->transform()->Find("Arm");
    EXPECT_NEAR(Math::EulerAngles(clonedArm->localRotation()).z, 8.0f / 64.0f * 90.0f, 1e-3f);
    EXPECT_NEAR(ArmRoll(), 24.0f / 64.0f * 90.0f, 1e-3f);
}

// Far from the main camera the pose is worked out on every fourth frame (its own beat), near it
// on every frame; the state's time counts every frame either way.
TEST_F(AnimatorTest, FarFromTheCameraThePoseFollowsAtARateWhileTheStateKeepsEveryFrame) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    Frames(1);  // an animator's first frame always poses, on its beat or not
    const AnimationLod& lod = Service<AnimationLod>();
    struct Case {
        float distance;
        int posedOf16;
    };
    // One unit to either side of the configured distances, so the test follows the settings
    // instead of fixed numbers.
    for (const Case c : {Case{lod.quarterRateDistance + 1.0f, 4}, Case{lod.halfRateDistance + 1.0f, 8},
                         Case{lod.halfRateDistance - 1.0f, 16}}) {
        eye->transform()->SetPosition({0, 0, -c.distance});
        const float startTime = State().normalizedTime;
        int posed = 0;
        for (int i = 0; i < 16; ++i) {
            const float roll = ArmRoll();
            Frames(1);
            // A roll that is unchanged to the bit means no pose was written. The whole test takes
            // 1 + 3 * 16 = 49 frames, short of Wave's 64, so the roll climbs without wrapping.
            // Sixteen frames in a row hold four beats of a period of four, wherever the beat
            // starts.
            if (ArmRoll() != roll) ++posed;
        }
        EXPECT_EQ(posed, c.posedOf16) << "at " << c.distance;
        EXPECT_NEAR(State().normalizedTime - startTime, 16.0f / 64.0f, 1e-4f) << "at " << c.distance;
    }
}

}  // namespace
}  // namespace Engine
