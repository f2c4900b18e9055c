// Every clock-driven thing of the engine lands on the frame its time falls on, at common frame
// rates whose frame times are not binary fractions: a one-second timer, tween, task delay, wait
// (scaled and real), delayed destruction, timeline flight with its markers, legacy clip, animator
// exit time and particle effect all fire on frame `fps`, their half-second marks on frame `fps / 2`.

#include <map>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/rx/TimeStreams.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::EngineTest;

// A one-second flight with markers at half a second and at its end.
constexpr const char* kFlight = R"({
  "name": "Flight",
  "tracks": [ { "name": "Rig",
    "clips": [ { "interpolation": "Linear", "keys": [ { "time": 0, "position": [0, 0, 0] }, { "time": 1, "position": [0, 0, 10] } ] } ],
    "markers": [ { "time": 0.5, "signal": "Half" }, { "time": 1, "signal": "End" } ] } ]
})";
// A one-second state that leaves at its exit time.
constexpr const char* kController = R"({
  "clips": [],
  "parameters": [],
  "layers": [ { "name": "Base Layer", "defaultState": "Hold",
    "states": [ { "name": "Hold", "length": 1 }, { "name": "Done", "length": 1 } ],
    "transitions": [ { "from": "Hold", "to": "Done", "exitTime": 1 } ] } ]
})";

class Host : public Behaviour {};

Routine WaitScaled(std::map<std::string, std::int64_t>& landed) {
    co_await WaitForSeconds{1.0f};
    landed["WaitForSeconds"] = Time::frameCount();
}
Routine WaitReal(std::map<std::string, std::int64_t>& landed) {
    co_await WaitForSecondsRealtime{1.0f};
    landed["WaitForSecondsRealtime"] = Time::frameCount();
}
Tasks::Task<> TaskDelay(std::map<std::string, std::int64_t>& landed) {
    co_await Tasks::Delay(1.0);
    landed["task delay"] = Time::frameCount();
}

class ClockLandingTest : public EngineTest, public ::testing::WithParamInterface<int> {
protected:
    // Plays everything from frame 0 and steps 1/fps frames until two seconds have passed; the
    // frame each thing first fired on, by name.
    std::map<std::string, std::int64_t> Landings(int fps) {
        std::map<std::string, std::int64_t> landed;
        auto stamp = [&landed](const std::string& what) {
            if (!landed.count(what)) landed[what] = Time::frameCount();
        };
        Rx::Timer(1.0).Subscribe([=] { stamp("timer"); });
        Rx::Timer(0.5).Subscribe([=] { stamp("half-second timer"); });
        float value = 0.0f;
        Tweening::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f).OnComplete([=] {
            stamp("tween");
        });
        Tasks::Task<> task = TaskDelay(landed);

        Host* host = GameObject::Create("Host")->AddComponent<Host>();
        host->StartCoroutine(WaitScaled(landed));
        host->StartCoroutine(WaitReal(landed));
        Ref<GameObject> doomed = GameObject::Create("Doomed");
        Object::Destroy(doomed.Get(), 1.0f);

        auto flight = TimelineAsset::Parse(kFlight, "flight");
        auto* director = GameObject::Create("Director")->AddComponent<PlayableDirector>();
        director->SetGenericBinding(flight->outputs().front().sourceObject, GameObject::Create("Rig"));
        director->AddStoppedListener([=](PlayableDirector&) { stamp("timeline stop"); });
        director->AddMarkerListener([=](PlayableDirector&, const Marker& m) { stamp("marker " + m.signal->name()); });
        director->Play(flight);

        GameObject* window = GameObject::Create("Window");
        auto clip = std::make_shared<AnimationClip>("Open", 1.0f, false);
        clip->AddEvent(AnimationEvent{0.5f, "Half", {}});
        auto* animation = window->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->AddClip(clip);
        animation->AddEventListener([=](const AnimationEvent& e) { stamp("clip event " + e.functionName); });
        animation->Play("Open");

        auto* animator = GameObject::Create("Bot")->AddComponent<Animator>();
        animator->SetController(AnimatorController::Parse(kController, "controller"));

        // A one-second burst whose particles live one second; a half-second one that lives half a second.
        auto burst = [](float seconds) {
            GameObject* go = GameObject::Create("Burst");
            go->SetActive(false);  // configured before it plays on awake
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->main.duration = seconds;
            ps->main.looping = false;
            ps->main.startLifetime = seconds;
            ps->emission.rateOverTime = 0.0f;
            ps->emission.bursts = {ParticleBurst{0.0f, 3}};
            go->SetActive(true);
            return ps;
        };
        ParticleSystem* effect = burst(1.0f);
        ParticleSystem* halfEffect = burst(0.5f);

        for (int frame = 1; frame <= 2 * fps; ++frame) {
            Frames(1, 1.0 / fps);
            if (!doomed) stamp("delayed Destroy");
            if (!animation->IsPlaying("Open")) stamp("clip end");
            if (animator->GetCurrentAnimatorStateInfo(0).IsName("Done")) stamp("animator exit time");
            if (!effect->IsAlive()) stamp("particle effect end");
            if (!halfEffect->IsAlive()) stamp("half-second particle effect end");
        }
        return landed;
    }
};

TEST_P(ClockLandingTest, EveryClockDrivenThingLandsOnTheFrameItsTimeFallsOn) {
    const int fps = GetParam();
    const std::map<std::string, std::int64_t> landed = Landings(fps);
    const char* whole[] = {
        "timer",      "tween",         "task delay", "WaitForSeconds",     "WaitForSecondsRealtime", "delayed Destroy",
        "marker End", "timeline stop", "clip end",   "animator exit time", "particle effect end"};
    const char* half[] = {"half-second timer", "marker Half", "clip event Half", "half-second particle effect end"};
    for (const char* what : whole) {
        ASSERT_TRUE(landed.count(what)) << what << " never fired at " << fps << " fps";
        EXPECT_EQ(landed.at(what), fps) << what << " at " << fps << " fps";
    }
    for (const char* what : half) {
        ASSERT_TRUE(landed.count(what)) << what << " never fired at " << fps << " fps";
        EXPECT_EQ(landed.at(what), fps / 2) << what << " at " << fps << " fps";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ClockLandingTest, ::testing::Values(10, 30, 40, 50, 60, 100, 144),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Engine
