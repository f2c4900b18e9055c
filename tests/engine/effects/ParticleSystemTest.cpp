// Particle timing at 1/64 s frames: lifetimes, emission, the end of a system and its stop action.
#include "engine/effects/ParticleSystem.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using namespace Testing;

// Counts OnParticleSystemStopped and when it came.
class StopListener : public Behaviour {
public:
    void OnParticleSystemStopped() override {
        ++stops;
        // Records the frame in which the callback ran, so tests can check its timing as well as
        // its count.
        frame = Time::frameCount();
    }
    int stops = 0;
    std::int64_t frame = -1;
};

class ParticleSystemTest : public EngineTest {
protected:
    // A system on an inactive object, so that it is configured before it plays on awake.
    static ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        return go->AddComponent<ParticleSystem>();
    }
    // A one-shot burst effect, as the game's hit effects are authored; not yet active.
    ParticleSystem* MakeBurst(float duration, float lifetime, int count = 5) {
        // Also sets the fixture's listener to the one on this new object, so after several calls
        // it belongs to the last system made.
        ParticleSystem* ps = MakeSystem("HitFX");
        GameObject* go = ps->gameObject();
        ps->main.duration = duration;
        ps->main.looping = false;
        ps->main.startLifetime = lifetime;
        ps->main.stopAction = ParticleStopAction::Callback;
        // No steady emission, so the particle count comes from the burst alone.
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {ParticleBurst{0.0f, count}};
        listener = go->AddComponent<StopListener>();
        return ps;
    }
    StopListener* listener = nullptr;
};

TEST_F(ParticleSystemTest, ParticlesLiveExactlyTheirLifetime) {
    ParticleSystem* ps = MakeBurst(1.0f, 0.25f);
    ps->gameObject()->SetActive(true);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5) << "the burst at 0 comes in the first step";
    Frames(14);
    EXPECT_EQ(ps->particleCount(), 5) << "15 frames: 0.234 s old";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0) << "16 frames: 0.25 s, their lifetime";
    // The particles are gone after 0.25 s, but the duration is 1 s. A system counts as alive while
    // either one still runs.
    EXPECT_TRUE(ps->IsAlive()) << "still emitting until the duration ends";
}

// Times are in seconds. With a single burst at time 0 the stop comes at the longer of the two, so
// stopFrame is max(duration, lifetime) * 64: 0.5 s gives 32 and 0.25 s gives 16.
struct StopCase {
    const char* name;
    float duration, lifetime;
    std::int64_t stopFrame;  // the frame whose Effects stage reports the stop
};

class ParticleStopTest : public ParticleSystemTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ParticleStopTest, StopCallbackComesOnTheFrameTheLastThingEnds) {
    const StopCase& c = GetParam();
    ParticleSystem* ps = MakeBurst(c.duration, c.lifetime);
    ps->gameObject()->SetActive(true);
    // Stops one frame short of the expected end, so a callback that comes early fails just as one
    // that comes late.
    Frames(static_cast<int>(c.stopFrame - 1));
    EXPECT_EQ(listener->stops, 0) << c.name;
    EXPECT_TRUE(ps->IsAlive()) << c.name;
    Frames(1);
    EXPECT_EQ(listener->stops, 1) << c.name;
    EXPECT_EQ(listener->frame, c.stopFrame) << c.name;
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    // Runs on well past the end, to show that a stopped system does not report again.
    Frames(20);
    EXPECT_EQ(listener->stops, 1) << "once";
}

INSTANTIATE_TEST_SUITE_P(Timing, ParticleStopTest,
                         ::testing::Values(StopCase{"duration ends last", 0.5f, 0.25f, 32},
                                           StopCase{"particles end last", 0.25f, 0.5f, 32},
                                           StopCase{"both at once", 0.25f, 0.25f, 16}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest does not accept spaces in parameter names, so "both at
                             // once" becomes "both_at_once".
                             for (char& ch : n) ch = ch == ' ' ? '_' : ch;
                             return n;
                         });

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesDieBeforeTheCallback) {
    ParticleSystem* ps = MakeBurst(10.0f, 0.25f);
    ps->gameObject()->SetActive(true);
    Frames(4);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "particles are still there";
    // 4 + 11 = 15 frames, one short of the 16 that a lifetime of 0.25 s takes.
    Frames(11);
    EXPECT_EQ(listener->stops, 0);
    Frames(1);
    EXPECT_EQ(listener->stops, 1) << "the particles born at 0 die at frame 16";
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnceAndReportsInTheNextEffectsStage) {
    ParticleSystem* ps = MakeBurst(10.0f, 1.0f);
    ps->gameObject()->SetActive(true);
    Frames(2);
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(listener->stops, 0) << "receivers hear it from the effects stage, not inside Stop";
    Frames(1);
    EXPECT_EQ(listener->stops, 1);
    // Two frames ran before Stop, so the next effects stage belongs to frame 3.
    EXPECT_EQ(listener->frame, 3);
}

TEST_F(ParticleSystemTest, APooledEffectReportsEachOfItsStopsAndNoneWhenPutAway) {
    ParticleSystem* ps = MakeBurst(0.25f, 0.25f);
    GameObject* go = ps->gameObject();
    go->SetActive(true);
    // 16 frames are 0.25 s, where both the duration and the particles end, so this round runs to
    // its natural stop.
    Frames(16);
    EXPECT_EQ(listener->stops, 1);
    go->SetActive(false);  // back to the pool

    go->SetActive(true);  // spawned again: plays again
    Frames(8);
    go->SetActive(false);  // returned early: cleared, no report
    EXPECT_EQ(ps->particleCount(), 0);
    // Long enough for the cut-off round to have ended by itself. The count must stay at 1, since
    // deactivation drops the pending report along with the particles.
    Frames(20);
    EXPECT_EQ(listener->stops, 1);

    go->SetActive(true);
    // A full round after the interrupted one takes 16 frames again, which shows that reactivation
    // restarts the clock instead of resuming from frame 8.
    Frames(16);
    EXPECT_EQ(listener->stops, 2);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsTheRightCountSpreadOverTheStep) {
    ParticleSystem* ps = MakeSystem("Smoke");
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 10.0f;
    ps->gameObject()->SetActive(true);
    Frames(64);
    EXPECT_EQ(ps->particleCount(), 10) << "10 a second for one second";
    // Particles carry the part of the step since their birth: the first was born at 0.1 s.
    double oldest = 0.0;
    for (const Particle& p : ps->particles()) oldest = std::max(oldest, p.age);
    // Births fall at 0.1 s, 0.2 s and so on up to 1.0 s, so after one second the first particle is
    // 0.9 s old. Had births been rounded to frame steps, its age would miss by more than the
    // tolerance.
    EXPECT_NEAR(oldest, 0.9, 1e-4);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycleAndStartDelayWaits) {
    ParticleSystem* ps = MakeSystem("Sparks");
    ps->main.duration = 0.25f;
    ps->main.startDelay = 0.125f;
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 0.0f;
    // The second burst emits 2 particles twice, 0.0625 s apart: at 0.125 s and at 0.1875 s of the
    // cycle.
    ps->emission.bursts = {ParticleBurst{0.0f, 3}, ParticleBurst{0.125f, 2, 2, 0.0625f}};
    ps->gameObject()->SetActive(true);
    // 8 frames are 0.125 s, exactly the start delay; the burst at 0 then comes in the ninth.
    Frames(8);
    EXPECT_EQ(ps->particleCount(), 0) << "the start delay";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(16);  // 0.25 s: one cycle
    // The cycle gives 3, then 2 and 2, and the burst at 0 of the next cycle adds another 3, making
    // 10. The lifetime of 10 s keeps any from dying before the count.
    EXPECT_EQ(ps->particleCount(), 3 + 2 + 2 + 3);
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, PlayAndIsAliveReachChildren) {
    ParticleSystem* parent = MakeSystem("Confetti");
    ParticleSystem* inner = MakeSystem("Sparkles", parent->transform());
    for (ParticleSystem* ps : {parent, inner}) {
        ps->main.playOnAwake = false;
        ps->main.looping = false;
        ps->main.duration = 0.25f;
        ps->main.startLifetime = 0.25f;
    }
    // Set after the loop, which gave both systems 0.25 s, so that the child outlasts its parent.
    inner->main.duration = 1.0f;
    inner->gameObject()->SetActive(true);
    parent->gameObject()->SetActive(true);
    // Both objects are active by now, but playOnAwake is off, so nothing runs until Play.
    EXPECT_FALSE(parent->IsAlive());
    parent->Play();
    EXPECT_TRUE(inner->isPlaying());
    // 32 frames are 0.5 s: past the parent's 0.25 s, halfway through the child's 1 s.
    Frames(32);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)) << "the child runs longer";
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused) {
    ParticleSystem* scaled = MakeBurst(0.25f, 0.25f);
    ParticleSystem* unscaled = MakeSystem("UiFx");
    unscaled->main.useUnscaledTime = true;
    unscaled->main.looping = false;
    unscaled->main.duration = 0.25f;
    unscaled->main.startLifetime = 0.25f;
    unscaled->emission.rateOverTime = 0.0f;
    unscaled->emission.bursts = {ParticleBurst{0.0f, 1}};
    scaled->gameObject()->SetActive(true);
    unscaled->gameObject()->SetActive(true);
    Time::SetTimeScale(0.0f);
    // 20 frames are 0.3125 s of unscaled time, more than the 0.25 s that either system needs. The
    // scaled one sees none of it.
    Frames(20);
    EXPECT_TRUE(scaled->isPlaying()) << "no game time passed";
    EXPECT_TRUE(unscaled->isStopped());
}

TEST_F(ParticleSystemTest, DisableAndDestroyStopActions) {
    ParticleSystem* disables = MakeBurst(0.25f, 0.25f);
    disables->main.stopAction = ParticleStopAction::Disable;
    ParticleSystem* destroys = MakeBurst(0.25f, 0.25f);
    destroys->main.stopAction = ParticleStopAction::Destroy;
    // Held by handle because the object is destroyed during the test; a raw pointer could not be
    // asked whether it still exists.
    Ref<GameObject> doomed = destroys->gameObject();
    disables->gameObject()->SetActive(true);
    destroys->gameObject()->SetActive(true);
    Frames(16);
    EXPECT_FALSE(disables->gameObject()->activeSelf());
    EXPECT_FALSE(doomed) << "destroyed at the end of the frame it stopped";
}

TEST_F(ParticleSystemTest, CloneCopiesSettingsAndStartsFresh) {
    ParticleSystem* ps = MakeBurst(0.5f, 0.25f);
    ps->gameObject()->SetActive(true);
    Frames(2);
    // The source is switched off before cloning, so the copy starts inactive too and its settings
    // can be checked before it plays.
    ps->gameObject()->SetActive(false);
    GameObject* copy = Instantiate(ps->gameObject());
    auto* clone = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(clone->particleCount(), 0);
    EXPECT_EQ(clone->emission.bursts.size(), 1u);
    EXPECT_FLOAT_EQ(clone->main.duration, 0.5f);
    copy->SetActive(true);
    Frames(1);
    // The copy fires its own burst in its first frame; nothing is carried over from the two frames
    // the source had played.
    EXPECT_EQ(clone->particleCount(), 5);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereBornAndFallWithGravity) {
    ParticleSystem* ps = MakeSystem("Debris");
    GameObject* go = ps->gameObject();
    ps->main.playOnAwake = false;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->main.startSpeed = 0.0f;
    ps->main.gravityModifier = 1.0f;
    ps->shape.enabled = false;
    go->SetActive(true);
    ps->Emit(1);
    // Moved after the particle was born. In world space its x must stay at 0, where a local-space
    // particle would be carried along to 50.
    go->transform()->SetPosition({50, 0, 0});
    Frames(64);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Free fall for one second is about 4.9 units. The looser bound of 4 leaves room for the error
    // of stepwise integration.
    EXPECT_LT(p.position.y, -4.0f);
}

}  // namespace
}  // namespace Engine
