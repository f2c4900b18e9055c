/*
 * Steps sequences of tweens through simulated frames and compares the driven floats, or a log of
 * frame-stamped callbacks, with the layout the sequence was given. A default frame lasts 1/64 s,
 * so 16 frames make 0.25 s and the expected values are exact binary fractions. Each test builds
 * the sequence first and then runs frames, because its contents are fixed once it has run. The
 * fixture's floats and log start afresh for each test.
 */
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace Engine::Tweening {
namespace {

using Testing::EngineTest;
using Testing::LogCapture;

class SequenceTest : public EngineTest {
protected:
    // Both accessors hold v by reference, so it must outlive the tween; the fixture's members do.
    // The linear ease makes the value proportional to elapsed time, which the expected numbers
    // rely on.
    Tween Track(float& v, float end, float duration) {
        return To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Adding the frame number lets one comparison check both the order of callbacks and the exact
    // frame each fired on.
    std::string Stamp(const std::string& what) const { return what + "@" + std::to_string(Time::frameCount()); }
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendRunsTweensOneAfterAnotherAndJoinRunsAlongside) {
    Sequence s = Sequence::Create();
    // Join starts c together with b, the last appended tween: a runs 0 to 0.25 s, b 0.25 to 0.5 s
    // and c 0.25 to 0.75 s, hence the duration of 0.75.
    s.Append(Track(a, 1.0f, 0.25f)).Append(Track(b, 1.0f, 0.25f)).Join(Track(c, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    EXPECT_EQ(runtime->Service<TweenManager>().ActiveCount(), 1u);  // the sequence drives its tweens
    Frames(8);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    // Frame 24 is 0.375 s, so b and c have both run 0.125 s: half of b's 0.25 s but a quarter of
    // c's 0.5 s.
    Frames(16);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    Frames(24);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertedTweensStartAtTheirTimeAndTouchNothingBefore) {
    // The reveal of the win screen: scale tweens at staggered start times.
    a = b = 5.0f;  // untouched until their start
    Sequence s = Sequence::Create();
    s.Insert(0.0f, Track(a, 1.0f, 0.25f)).Insert(0.5f, Track(b, 1.0f, 0.25f));
    Frames(16);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 5.0f);
    b = 0.0f;  // read when the tween is reached, not before
    // Frame 40 is 0.625 s, halfway through b's tween. From the new start 0 that gives 0.5; a start
    // of 5 captured at creation would have given 3.
    Frames(24);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, CallbacksAndIntervalsKeepTheirPlaceOnTheTimeline) {
    Sequence s = Sequence::Create();
    // The prepended interval shifts all that was added before it by 0.125 s, or 8 frames. The
    // callbacks therefore move from frames 0, 16 and 32 to 8, 24 and 40, and the last one still
    // fires before the completion on the same frame.
    s.AppendCallback([&] { log.push_back(Stamp("start")); })
        .Append(Track(a, 1.0f, 0.25f))
        .AppendCallback([&] { log.push_back(Stamp("after a")); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back(Stamp("after pause")); })
        .PrependInterval(0.125f)
        .OnComplete([&] { log.push_back(Stamp("complete")); });
    EXPECT_FLOAT_EQ(s.Duration(), 0.625f);
    Frames(48);
    EXPECT_EQ(log, (std::vector<std::string>{"start@8", "after a@24", "after pause@40", "complete@40"}));
}

TEST_F(SequenceTest, ASequenceRestartedWhilePausedGoesBackToItsStartAndPlays) {
    int completions = 0;
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1.0f, 0.25f)).Append(Track(b, 1.0f, 0.25f)).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(24);
    s.Pause();
    Frames(8);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // Restart must both rewind and lift the pause. The values are back at 0 at once, before
    // another frame runs.
    s.Restart();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // The first run was abandoned at frame 24 of 32, so only the restarted run completes.
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, RewindingRestoresTheEarliestStartValueOfASharedProperty) {
    Sequence s = Sequence::Create();
    // Both tweens write a: the first goes from 0 to 1, the second from 1 to 3. A rewind has to
    // leave the first tween's start value in place, not the second's 1. Auto-kill is off so that
    // the finished sequence can still be restarted.
    s.Append(Track(a, 1.0f, 0.25f)).Append(Track(a, 3.0f, 0.25f)).SetAutoKill(false);
    Frames(32);
    EXPECT_FLOAT_EQ(a, 3.0f);
    s.Restart();
    EXPECT_FLOAT_EQ(a, 0.0f);
    Frames(24);
    EXPECT_FLOAT_EQ(a, 2.0f);
}

TEST_F(SequenceTest, EndlessIncrementalLoopsKeepTurningFromTheLastAngle) {
    // The spinning rays: a full turn each second, each loop continuing from the last angle.
    GameObject* rays = GameObject::Create("Rays");
    Sequence s = Sequence::Create();
    s.Append(
         DOLocalRotate(rays->transform(), Vector3(0, 0, -360), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Incremental);
    std::vector<float> eulerZ;
    for (int quarter = 1; quarter <= 10; ++quarter) {
        // A quarter of a second turns the rays by -90 degrees, read back as 270. Ten quarters
        // cover two and a half loops, so two loop joints are crossed.
        Frames(16);
        eulerZ.push_back(rays->transform()->localEulerAngles().z);
    }
    const float expected[] = {270, 180, 90, 0, 270, 180, 90, 0, 270, 180};
    for (int i = 0; i < 10; ++i) {
        float z = std::fmod(eulerZ[i] + 360.0f, 360.0f);
        // Measures the distance around the circle, so 359.98 against an expected 0 counts as 0.02
        // and not as 359.98.
        EXPECT_NEAR(std::min(std::fabs(z - expected[i]), 360.0f - std::fabs(z - expected[i])), 0.0f, 0.05f) << i;
    }
}

TEST_F(SequenceTest, RestartLoopsReplayCallbacksEachLoopAndYoyoOnlyForward) {
    Sequence restart = Sequence::Create();
    restart.Append(Track(a, 1.0f, 0.25f)).AppendCallback([&] { log.push_back(Stamp("restart")); }).SetLoops(2);
    Sequence yoyo = Sequence::Create();
    yoyo.Append(Track(b, 1.0f, 0.25f))
        .AppendCallback([&] { log.push_back(Stamp("yoyo")); })
        .SetLoops(3, LoopType::Yoyo);
    // Frame 24 is halfway through the second yoyo loop, which runs backwards over frames 16 to 32.
    // That pass crosses the callback's place without firing it, so "yoyo" is logged at 16 and 48
    // only.
    Frames(24);
    EXPECT_FLOAT_EQ(b, 0.5f);  // on the way back
    Frames(24);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"restart@16", "yoyo@16", "restart@32", "yoyo@48"}));
}

TEST_F(SequenceTest, ASequencesOwnEaseShapesItsWholeTimeline) {
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1.0f, 0.5f)).Append(Track(b, 1.0f, 0.5f)).SetEase(Ease::InQuad);
    // InQuad maps 0.5 to 0.25, so the 1 s timeline stands at 0.25 s: halfway through a, with b not
    // reached.
    Frames(32);  // half the time, a quarter of the timeline
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, ASequenceCannotChangeOnceItRuns) {
    LogCapture errors;
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1.0f, 0.25f));
    Frames(1);
    // The late append is refused with one error and leaves the duration as it was.
    s.Append(Track(b, 1.0f, 0.25f));
    EXPECT_EQ(errors.Count(LogType::Error), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
}

TEST_F(SequenceTest, ATweenCanJoinOnlyOneSequenceAndOnlyBeforeItRuns) {
    LogCapture errors;
    Tween running = Track(a, 1.0f, 1.0f);
    Frames(1);
    Tween fresh = Track(b, 1.0f, 0.25f);
    Sequence first = Sequence::Create();
    Sequence second = Sequence::Create();
    // One error comes from the tween that already runs, the other from adding fresh to a second
    // sequence. Had the running tween been accepted, the duration would be 1.25.
    first.Append(running).Append(fresh);
    second.Append(fresh);
    EXPECT_EQ(errors.Count(LogType::Error), 2);
    EXPECT_FLOAT_EQ(first.Duration(), 0.25f);
}

TEST_F(SequenceTest, KillingASequenceStopsItsTweens) {
    int childKills = 0;
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1.0f, 0.5f).OnKill([&] { ++childKills; }));
    Frames(8);
    s.Kill();
    Frames(8);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(runtime->Service<TweenManager>().ActiveCount(), 0u);
}

TEST_F(SequenceTest, ATweenWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    GameObject* doomed = GameObject::Create("Doomed");
    Sequence s = Sequence::Create();
    // The joined tween is the longer one, so the sequence still has to last its full 32 frames
    // after the scale tween loses its target at frame 4.
    s.Append(DOScale(doomed->transform(), 2.0f, 0.25f)).Join(Track(a, 1.0f, 0.5f)).OnComplete([&] {
        log.push_back("done");
    });
    Frames(4);
    Object::DestroyImmediate(doomed);
    Frames(28);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, ASequenceOnUnscaledTimeRunsWhilePaused) {
    // Set before the sequence and its tween are created, since the default applies to what is
    // created after it.
    runtime->Service<TweenManager>().SetDefaultIgnoreTimeScale(true);
    Sequence s = Sequence::Create();
    s.Append(Track(a, 1.0f, 0.25f));
    Time::SetTimeScale(0.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(a, 1.0f);
}

}  // namespace
}  // namespace Engine::Tweening
