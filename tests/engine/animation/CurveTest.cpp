#include "engine/animation/Curve.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

struct SampleCase {
    const char* name;
    std::vector<Curve<float>::Key> keys;
    Interpolation mode;
    float time;
    float expected;
};

class CurveSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(CurveSampleTest, SamplesTheExpectedValue) {
    const SampleCase& c = GetParam();
    Curve<float> curve(c.keys, c.mode);
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Smooth is a cubic Hermite: h00 p0 + h10 span m0 + h01 p1 + h11 span m1, with flat end tangents
// and Catmull-Rom tangents inside. Keys (0,0) (1,1) (2,3): the middle tangent is (3 - 0) / 2.
INSTANTIATE_TEST_SUITE_P(
    LinearAndSmooth, CurveSampleTest,
    ::testing::Values(
        SampleCase{"linear midpoint of a rise", {{0, 0}, {1, 1}}, Interpolation::Linear, 0.5f, 0.5f},
        SampleCase{"smooth midpoint of a symmetric rise", {{0, 0}, {1, 1}}, Interpolation::Smooth, 0.5f, 0.5f},
        SampleCase{"linear quarter point", {{0, 0}, {1, 1}}, Interpolation::Linear, 0.25f, 0.25f},
        SampleCase{"smooth quarter point eases in", {{0, 0}, {1, 1}}, Interpolation::Smooth, 0.25f, 0.15625f},
        SampleCase{
            "linear midpoint before a steeper segment", {{0, 0}, {1, 1}, {2, 3}}, Interpolation::Linear, 0.5f, 0.5f},
        SampleCase{
            "smooth midpoint before a steeper segment", {{0, 0}, {1, 1}, {2, 3}}, Interpolation::Smooth, 0.5f, 0.3125f},
        SampleCase{
            "smooth midpoint after the inner key", {{0, 0}, {1, 1}, {2, 3}}, Interpolation::Smooth, 1.5f, 2.1875f},
        SampleCase{"a key's own time gives its value", {{0, 0}, {1, 1}, {2, 3}}, Interpolation::Smooth, 1.0f, 1.0f},
        SampleCase{"before the first key holds it", {{1, 5}, {2, 7}}, Interpolation::Smooth, 0.0f, 5.0f},
        SampleCase{"after the last key holds it", {{1, 5}, {2, 7}}, Interpolation::Linear, 9.0f, 7.0f},
        SampleCase{"a single key is constant", {{0.5f, 4}}, Interpolation::Smooth, 3.0f, 4.0f}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CurveTest, LoopTangentsRunOnAcrossTheSeam) {
    // A loop from 0 back to 0 over one second. Open ends are flat; wrapped ends take the slope between
    // the seam's neighbours; the inner key at 0.25 s has the Catmull-Rom slope (20 - 0) / 0.5 either way.
    std::vector<Curve<float>::Key> keys{{0, 0}, {0.25f, 10}, {0.5f, 20}, {1, 0}};
    Curve<float> open(keys, Interpolation::Smooth, false);
    Curve<float> wrapped(keys, Interpolation::Smooth, true);
    EXPECT_FLOAT_EQ(open.keys().front().tangent, 0.0f);
    // Seam neighbours: 10 at 0.25 s after the seam and 20 at 0.5 s before it.
    EXPECT_NEAR(wrapped.keys().front().tangent, -10.0f / 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(wrapped.keys().front().tangent, wrapped.keys().back().tangent);
    EXPECT_FLOAT_EQ(wrapped.keys()[1].tangent, 40.0f);
}

TEST(RotationCurveTest, EulerKeysTurnTheLongWayWhenAuthoredSo) {
    // 0 -> 270 degrees of yaw: per-angle interpolation passes 135 degrees, not the short way through -45.
    auto curve = RotationCurve::FromEuler({{0, Vector3(0, 0, 0)}, {1, Vector3(0, 270, 0)}}, Interpolation::Linear);
    Quaternion mid = curve.Evaluate(0.5f);
    EXPECT_LT(Math::Angle(mid, Math::Euler(0, 135, 0)), 0.01f);
}

TEST(RotationCurveTest, QuaternionKeysSlerpAlongTheShortArc) {
    Quaternion a = Math::Euler(0, 0, 0);
    Quaternion b = -Math::Euler(0, 90, 0);  // the same rotation on the far hemisphere
    auto curve = RotationCurve::FromQuaternions({{0, Vector4(a.x, a.y, a.z, a.w)}, {1, Vector4(b.x, b.y, b.z, b.w)}},
                                                Interpolation::Linear);
    EXPECT_LT(Math::Angle(curve.Evaluate(0.5f), Math::Euler(0, 45, 0)), 0.01f);
}

}  // namespace
}  // namespace Engine
