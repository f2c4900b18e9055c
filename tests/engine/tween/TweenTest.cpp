/*
 * Checks single tweens: timing, start values, delay, loops, time scale, control calls and callback
 * order. Most tests create a tween on the fixture's float, step the engine by 1/64 s frames and
 * compare the value with hand-computed fractions. A tween reads its start value on its first
 * running pass, so changes made between creation and that pass count. The last test runs without
 * an engine to check the inactive handles given then.
 */
#include "engine/tween/Tweens.h"

#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace Engine::Tweening {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

class TweenTest : public EngineTest {
protected:
    // The accessors capture the fixture, so several tweens made in one test drive the same value.
    // The linear ease can be replaced by a later SetEase on the returned handle.
    Tween FloatTo(float end, float duration) {
        return To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    TweenManager& manager() { return runtime->Service<TweenManager>(); }
    float value = 0.0f;
};

TEST_F(TweenTest, ReachesItsEndAfterItsDurationThenCompletesAndDies) {
    int completions = 0, kills = 0;
    Tween t = FloatTo(1.0f, 0.5f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frames(16);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(16);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(4);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionsAndLoopWrapsLandOnTheirFrameAtFiftyAndAHundredFramesASecond) {
    struct Case {
        double dt;
        int framesPerSecond;
    };
    // Steps such as 0.02, 0.01 and 1/60 have no exact binary form, so their sum can fall just
    // short of a whole second. Wraps and completions must still land on the nominal frame, not one
    // later; 1/64 is exact and serves as the control.
    for (const Case c : {Case{0.02, 50}, Case{0.01, 100}, Case{1.0 / 64.0, 64}, Case{1.0 / 60.0, 60}}) {
        // A one-second loop played twice: it wraps after one second and completes after two.
        value = 0.0f;
        int completions = 0;
        Tween t = FloatTo(1.0f, 1.0f).SetLoops(2).OnComplete([&] { ++completions; });
        Frames(c.framesPerSecond, c.dt);
        EXPECT_NEAR(value, 0.0f, 1e-6f) << c.framesPerSecond << " fps: wrapped into the second loop on frame "
                                        << c.framesPerSecond;
        // Stops one frame short of two seconds, so that the single frame after it proves
        // completion is neither early nor late.
        Frames(c.framesPerSecond - 1, c.dt);
        EXPECT_EQ(completions, 0) << c.framesPerSecond << " fps";
        Frames(1, c.dt);
        EXPECT_EQ(completions, 1) << c.framesPerSecond << " fps: complete on frame " << 2 * c.framesPerSecond;
        EXPECT_FLOAT_EQ(value, 1.0f) << c.framesPerSecond << " fps";
    }
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheTweenFirstRuns) {
    FloatTo(1.0f, 0.25f);
    value = 0.5f;  // changed after creation, before the first pass
    // Half of the way from 0.5 to 1 is 0.75; a start captured at creation would give 0.5.
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ADelayHoldsTheTweenBeforeItReadsOrWrites) {
    FloatTo(1.0f, 0.25f).SetDelay(0.25f);
    value = 0.25f;
    // The delay is 16 frames, so after 15 the tween has neither read nor written.
    Frames(15);
    EXPECT_FLOAT_EQ(value, 0.25f);
    value = 0.5f;
    // Frame 24 is 8 frames past the delay, halfway from the new start 0.5 to 1. Had the tween read
    // 0.25 earlier, the result would be 0.625.
    Frames(9);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ScaledTweensFreezeWhilePausedUnscaledOnesRun) {
    float unscaled = 0.0f;
    FloatTo(1.0f, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time. It keeps the default ease, since only its
    // end value is checked.
    To<float>([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(32);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, TheIgnoreTimeScaleDefaultAppliesToTweensCreatedAfterIt) {
    // The existing tween keeps the scaled time it was created with and stays frozen.
    Tween before = FloatTo(1.0f, 0.5f);
    manager().SetDefaultIgnoreTimeScale(true);
    float after = 0.0f;
    To<float>([&] { return after; }, [&](const float& v) { after = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(after, 0.5f);
}

TEST_F(TweenTest, LoopsRestartYoyoOrContinueFromTheLastValue) {
    struct Case {
        LoopType type;
        float at20, atEnd;  // after 20 frames (loop 2, a quarter in) and after all three loops
    };
    // Frame 20 is a quarter into the second loop: Restart gives 0.25, Yoyo comes back down to
    // 0.75, and Incremental goes on to 1.25. Three yoyo loops end going forward, hence 1; three
    // increments add up to 3.
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1.0f}, {LoopType::Yoyo, 0.75f, 1.0f}, {LoopType::Incremental, 1.25f, 3.0f}};
    for (const Case& c : cases) {
        // The next tween takes its start from value on its first pass, so the end value of the
        // previous case must be cleared.
        value = 0.0f;
        int completions = 0;
        FloatTo(1.0f, 0.25f).SetLoops(3, c.type).OnComplete([&] { ++completions; });
        Frames(20);
        EXPECT_FLOAT_EQ(value, c.at20) << static_cast<int>(c.type);
        Frames(28);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCompleteDoesNothingToThem) {
    int completions = 0;
    Tween t = FloatTo(1.0f, 0.25f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { ++completions; });
    // Four seconds hold 16 loops of 0.25 s, each adding 1. Complete has no end to jump to, so the
    // value stays at 16.
    Frames(64 * 4);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 16.0f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KilledInsideItsOwnUpdateItStopsAtOnce) {
    int updates = 0, completions = 0, kills = 0;
    // Declared before it is assigned so that the callback, which captures it by reference, finds
    // the finished handle when it runs.
    Tween t;
    t = FloatTo(1.0f, 0.5f).OnUpdate([&] {
        if (++updates == 2) t.Kill();
    });
    t.OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    Frames(40);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    // The value is written before OnUpdate runs, so the second frame's step of 1/32 still counts
    // and nothing follows it.
    EXPECT_FLOAT_EQ(value, 2.0f / 32.0f);
}

TEST_F(TweenTest, KilledInsideItsOwnCompletionItIsKilledOnce) {
    int kills = 0;
    Tween t;
    // The kill inside the completion callback meets the automatic kill that follows completion;
    // OnKill must fire for just one of them.
    t = FloatTo(1.0f, 0.25f).OnComplete([&] { t.Kill(); }).OnKill([&] { ++kills; });
    Frames(20);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndFirst) {
    std::vector<std::string> order;
    Tween t =
        FloatTo(4.0f, 1.0f).OnComplete([&] { order.push_back("complete"); }).OnKill([&] { order.push_back("kill"); });
    Frames(4);
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, PauseHoldsPlayResumesAndCompleteFinishesAPausedTween) {
    Tween t = FloatTo(1.0f, 0.5f);
    Frames(8);
    t.Pause();
    // These paused frames must not count: after resuming, 8 more frames bring the value to 0.5,
    // not 0.75.
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.Pause().Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATweenKeptAfterCompletionCanRestartFromItsStart) {
    int completions = 0;
    // Without SetAutoKill(false) the tween would die on completion and the handle could not
    // restart it.
    Tween t = FloatTo(1.0f, 0.25f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(20);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    t.Restart();
    // The start value is written back by Restart itself, with no frame in between.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(8);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, AnAuthoredCurveCanBeTheEase) {
    // The curve spans 0 to 2 but the tween lasts 1 s, so frame 16 reads it at time 0.5. A quarter
    // of the way, the smooth step gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    FloatTo(1.0f, 1.0f).SetEase(AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 1.0f));
    Frames(16);
    EXPECT_NEAR(value, 0.15625f, 1e-6f);  // the curve's time range is stretched over the duration
    Frames(16);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
}

TEST_F(TweenTest, ColourAndVectorTweensWorkThroughAccessors) {
    Color colour = Color::White();
    Vector2 anchored(0, 0);
    To<Color>([&] { return colour; }, [&](const Color& c) { colour = c; }, Color::Clear(), 0.5f).SetEase(Ease::Linear);
    To<Vector2>([&] { return anchored; }, [&](const Vector2& v) { anchored = v; }, Vector2(100, -50), 0.5f)
        .SetEase(Ease::Linear);
    Frames(16);
    EXPECT_EQ(colour, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(anchored, Vector2(50, -25));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    FloatTo(1.0f, 0.25f).OnUpdate([] { throw std::runtime_error("update failed"); });
    Frames(16);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // One exception for each of the 16 frames: a throw neither removes the callback nor stops the
    // tween.
    EXPECT_EQ(log.Count(LogType::Exception), 16);
}

TEST_F(TweenTest, ATweenStartedByACompletionRunsFromTheNextPass) {
    float second = 0.0f;
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        To<float>([&] { return second; }, [&](const float& v) { second = v; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    // Frame 16 completes the first tween and creates the second, which must not advance in the
    // same pass. Four frames later it has run 4/16 of its duration.
    Frames(16);
    EXPECT_FLOAT_EQ(second, 0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST_F(TweenTest, ADefaultHandleIsInactiveAndIgnoresCalls) {
    Tween none;
    // Setters on an empty handle still return something chainable, so callers need no check before
    // each call.
    none.SetEase(Ease::OutBack).Play().Restart();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FLOAT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenTest, DurationCountsDelayAndLoops) {
    Tween t = FloatTo(1.0f, 0.5f).SetDelay(0.25f).SetLoops(3);
    // 0.25 + 3 * 0.5 = 1.75, the delay counting once and not per loop. Passing false gives a
    // single loop without the delay.
    EXPECT_FLOAT_EQ(t.Duration(), 1.75f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    t.SetLoops(-1);
    EXPECT_TRUE(std::isinf(t.Duration()));
}

// A plain TEST without the engine fixture, so no runtime exists. The tween and the sequence each
// log one error, which makes the two expected.
TEST(TweenWithoutEngineTest, StartingATweenWithoutARunningEngineGivesAnInactiveHandle) {
    LogCapture log;
    float v = 0.0f;
    Tween t = To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Sequence::Create().IsActive());
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

}  // namespace
}  // namespace Engine::Tweening
