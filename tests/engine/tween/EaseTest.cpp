/*
 * Pins down the ease functions through Evaluate alone: the end points of each ease in the enum
 * range, a few exact mid values, the overshoot of the Back eases and the clamping of progress. No
 * engine or fixture is needed, as each check is a pure call.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace Engine::Tweening {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so the eases must stay contiguous from Linear to InOutBounce; one
    // added after InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f) << "ease " << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f) << "ease " << e;
    }
}

TEST(EaseTest, BackEasesOvershootByTheStandardAmount) {
    // With overshoot s = 1.70158: OutBack(t) = 1 + (s+1)(t-1)^3 + s(t-1)^2, InBack(t) = t^2((s+1)t - s).
    const float s = 1.70158f;
    // At t = 0.5 this is 1 - 0.3377 + 0.4254 = 1.0877, already past the end value.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f), 1.0f - (s + 1) * 0.125f + s * 0.25f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f), 0.25f * ((s + 1) * 0.5f - s), 1e-6f);
    float peak = 0.0f, dip = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
        dip = std::min(dip, Evaluate(Ease::InBack, i / 100.0f));
    }
    EXPECT_NEAR(peak, 1.1f, 0.002f);
    EXPECT_NEAR(dip, -0.1f, 0.002f);
}

TEST(EaseTest, CommonEasesHaveTheirShape) {
    struct Case {
        Ease ease;
        float at, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutSine, 1.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    // Unclamped, OutQuad would give 1 - 2^2 = -3 here.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, 2.0f), 1.0f);
}

}  // namespace
}  // namespace Engine::Tweening
