/*
 * Checks the shipped humanoid clips and bot controller as the engine loads them. Each test starts
 * from a freshly loaded pair; most of them build a bot from the library's skeleton, write animator
 * parameters as game code would, and step frames until the expected state has settled. The other
 * checks compare the content with itself: clip tracks against skeleton bones, and parameter and
 * state names against a fixed list. Renaming a bone, state or parameter in the content therefore
 * shows up here.
 */
#include "engine/animation/AnimationClipLibrary.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

// The humanoid clips and the bots' controller from content/animation.
class HumanoidContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        library = AnimationClipLibrary::Load(AssetSource::Resource("animation/humanoid"));
        controller = AnimatorController::Load(AssetSource::Resource("animation/zombie_controller"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use both
        // pointers unchecked.
        ASSERT_TRUE(library);
        ASSERT_TRUE(controller);
    }
    // The bones are built under the bot before the animator gets its controller, so the paths the
    // clips name already exist when it starts animating.
    Animator* MakeBot() {
        GameObject* bot = GameObject::Create("Bot");
        library->BuildSkeleton(bot->transform());
        auto* animator = bot->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }
    // Frames until layer 0 settles in `state` (no transition running), at most two seconds.
    bool SettlesIn(Animator* a, const char* state) {
        // The state is checked before each step, so one that has already settled passes without a
        // frame being run. 128 frames make two seconds at 1/64 s a frame.
        for (int i = 0; i < 128; ++i) {
            if (a->GetCurrentAnimatorStateInfo(0).IsName(state) && !a->IsInTransition(0)) return true;
            Frames(1);
        }
        return false;
    }

    std::shared_ptr<const AnimationClipLibrary> library;
    std::shared_ptr<const AnimatorController> controller;
};

TEST_F(HumanoidContentTest, EveryClipMovesOnlyBonesOfTheSkeleton) {
    ASSERT_EQ(library->skeleton().size(), 11u);
    for (const auto& clip : library->clips()) {
        for (const BoneTrack& track : clip->bones()) {
            bool known = false;
            // Whole paths from the root are compared, such as "Hips/LegL/ShinL", so a bone moved
            // to another parent no longer matches its tracks.
            for (const SkeletonBone& bone : library->skeleton()) known = known || bone.path == track.path;
            EXPECT_TRUE(known) << clip->name() << " moves " << track.path;
        }
    }
}

TEST_F(HumanoidContentTest, TheRigIsBuiltFromTheSkeletonAndBindsWithoutWarnings) {
    // Capturing starts before the bot is made, so that messages from building the rig count as
    // well as those from the frames below.
    LogCapture log;
    Animator* bot = MakeBot();
    Transform* shin = bot->transform()->Find("Hips/LegL/ShinL");
    ASSERT_TRUE(shin);
    EXPECT_EQ(shin->localPosition(), Vector3(0, -0.45f, 0));
    Frames(4);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(HumanoidContentTest, TheControllerHasTheBotParametersAndStates) {
    struct Expected {
        const char* name;
        AnimatorParameterType type;
    };
    const Expected parameters[] = {
        {"idle", AnimatorParameterType::Int},      {"move", AnimatorParameterType::Float},
        {"attack", AnimatorParameterType::Int},    {"fear", AnimatorParameterType::Bool},
        {"win", AnimatorParameterType::Bool},      {"climbing", AnimatorParameterType::Bool},
        {"climb_up", AnimatorParameterType::Bool}, {"floating", AnimatorParameterType::Bool}};
    for (const Expected& p : parameters) {
        // The result is an index, negative when the name is unknown, so it is asserted before it
        // is used on the array.
        int i = controller->FindParameter(AnimatorNameHash(p.name));
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(controller->parameters[i].type, p.type) << p.name;
    }
    const AnimatorLayer& base = controller->layers[0];
    int climbUp = base.FindState(AnimatorNameHash("Climb_Up"));
    ASSERT_GE(climbUp, 0);
    // Climb_Up must play once: the climbing test below waits for it to come near its end before
    // letting the bot run on.
    EXPECT_FALSE(base.states[climbUp].loop);
    for (const char* s : {"Idle", "Idle_1", "Idle_2", "Run", "Climb", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                          "Fear", "Win", "Floating"}) {
        EXPECT_GE(base.FindState(AnimatorNameHash(s)), 0) << s;
    }
}

// One bot goes through the whole sequence without a reset, so each step starts from the state and
// parameters the step before it left.
TEST_F(HumanoidContentTest, AZombieRunsStopsStrikesClimbsAndClimbsOver) {
    Animator* zombie = MakeBot();
    EXPECT_TRUE(SettlesIn(zombie, "Idle"));
    zombie->SetFloat("move", 1);
    EXPECT_TRUE(SettlesIn(zombie, "Run"));
    // Reaching a survivor: no blow yet, an idle stance, standing still.
    zombie->SetInteger("attack", 0);
    // The number picks the stance: 2 leads to Idle_2, just as attack 3 leads to Attack_3 below.
    zombie->SetInteger("idle", 2);
    zombie->SetFloat("move", 0);
    EXPECT_TRUE(SettlesIn(zombie, "Idle_2"));
    zombie->SetInteger("attack", 3);
    EXPECT_TRUE(SettlesIn(zombie, "Attack_3"));
    EXPECT_TRUE(zombie->GetCurrentAnimatorStateInfo(0).IsTag("Attack"));

    // A climb: "idle" is written as a float there.
    zombie->SetBool("climbing", true);
    zombie->SetFloat("idle", 0);
    EXPECT_TRUE(SettlesIn(zombie, "Climb"));
    zombie->SetBool("climbing", false);
    zombie->SetBool("climb_up", true);
    zombie->SetFloat("move", 1);
    EXPECT_TRUE(SettlesIn(zombie, "Climb_Up"));
    while (zombie->GetCurrentAnimatorStateInfo(0).normalizedTime < 0.95f) Frames(1);
    // The flag is held until 95% of the clip has played. "move" is still 1 from before, so the bot
    // goes on to Run and not to an idle.
    zombie->SetBool("climb_up", false);
    EXPECT_TRUE(SettlesIn(zombie, "Run"));
}

TEST_F(HumanoidContentTest, ASurvivorCowersCheersAndAFireZombieFloats) {
    Animator* survivor = MakeBot();
    survivor->SetBool("fear", true);
    EXPECT_TRUE(SettlesIn(survivor, "Fear"));
    // No frame runs between these two writes, so the controller sees them as a single change.
    survivor->SetBool("win", true);
    survivor->SetBool("fear", false);
    EXPECT_TRUE(SettlesIn(survivor, "Win"));
    Animator* zombie = MakeBot();
    zombie->SetFloat("move", 1);
    // "move" is 1 as well, so this also checks that floating prevails over running.
    zombie->SetBool("floating", true);
    EXPECT_TRUE(SettlesIn(zombie, "Floating"));
    Frames(64);
    EXPECT_TRUE(zombie->GetCurrentAnimatorStateInfo(0).IsName("Floating")) << "no state restarts itself";
}

TEST_F(HumanoidContentTest, TheRunCycleSwingsTheLegsInOpposition) {
    Animator* zombie = MakeBot();
    zombie->Play("Run", 0, 0.0f);
    // A step of zero applies the pose at the start of the clip without moving time on.
    zombie->Update(0.0f);
    Transform* legL = zombie->transform()->Find("Hips/LegL");
    Transform* legR = zombie->transform()->Find("Hips/LegR");
    // At the start of the cycle the left foot is ahead of its hip (negative pitch) and the right one behind.
    EXPECT_GT((-legL->up()).z, 0.5f);
    // Minus up is the direction in which a leg hangs. With the hips level, a pitch of -35 degrees
    // gives it z = sin 35 = 0.57 and +35 gives -0.57, so both pass the 0.5 limits with a little
    // room.
    EXPECT_LT((-legR->up()).z, -0.5f);
    EXPECT_NEAR(Math::Angle(legL->localRotation(), Math::Euler(-35, 0, 0)), 0.0f, 0.01f);
    EXPECT_NEAR(Math::Angle(legR->localRotation(), Math::Euler(35, 0, 0)), 0.0f, 0.01f);
}

}  // namespace
}  // namespace Engine
