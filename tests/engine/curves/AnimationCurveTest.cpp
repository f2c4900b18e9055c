/*
 * Checks curve evaluation and reading curves from JSON. Evaluation covers the ready-made shapes,
 * Hermite tangents, infinite tangents, and curves with no key or a single one. Reading goes two
 * ways: from a bare JSON value with a file name, where errors go to the log, and from a field of a
 * larger document, where they gather in an AssetErrors under the field's path.
 */
#include "engine/curves/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/JsonField.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using Testing::LogCapture;

TEST(AnimationCurveTest, LinearCurveIsAStraightLineClampedOutsideItsKeys) {
    // The line rises by 2 a second, so 0.5 s gives 1. Times before 0 or after 2 take the value of
    // the nearest key.
    AnimationCurve c = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 4.0f);
}

TEST(AnimationCurveTest, EaseInOutIsASmoothStep) {
    AnimationCurve c = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    // With s = 0.25 this is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
    EXPECT_LT(c.Evaluate(0.05f), 0.05f);
}

TEST(AnimationCurveTest, ConstantHoldsItsValue) {
    AnimationCurve c = AnimationCurve::Constant(0.0f, 1.0f, 2.5f);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 7.0f}) EXPECT_FLOAT_EQ(c.Evaluate(t), 2.5f);
}

TEST(AnimationCurveTest, HermiteSegmentsFollowTheTangents) {
    // value 0 -> 0 with slopes 1 out and 1 in: s - 3s^2 + 2s^3 ... at s=0.5 the tangents cancel.
    AnimationCurve c({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.0f);
    // The outgoing tangent adds s(1-s)^2 = 0.140625 and the incoming one s^2(s-1) = -0.046875,
    // together 0.09375. The key values are 0 and add nothing.
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.25f * 0.75f * 0.75f - 0.0625f * 0.75f);
}

TEST(AnimationCurveTest, AnInfiniteTangentMakesAStep) {
    float inf = std::numeric_limits<float>::infinity();
    // A key is written as time, value, in tangent, out tangent. The infinite out tangent holds the
    // value 1 up to the next key, where it jumps to 5.
    AnimationCurve c({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, KeysAreSortedAndEmptyOrSingleKeyCurvesAreFlat) {
    AnimationCurve c;
    // A curve without keys evaluates to 0 rather than failing.
    EXPECT_FLOAT_EQ(c.Evaluate(0.3f), 0.0f);
    c.AddKey({1.0f, 3.0f});
    EXPECT_FLOAT_EQ(c.Evaluate(-5.0f), 3.0f);
    // Added last but earlier in time, so it has to move to the front; evaluation relies on keys in
    // time order.
    c.AddKey({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(c.keys().front().time, 0.0f);
    EXPECT_FLOAT_EQ(c.endTime(), 1.0f);
}

TEST(AnimationCurveTest, ReadsAuthoredKeysFromJson) {
    auto json = nlohmann::json::parse(
        R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}]})");
    auto c = AnimationCurve::FromJson(json, "screens/win.json");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->length(), 2);
    // The key at time 0 comes second in the JSON and first after loading. The other key names no
    // tangents, which shows that they are optional.
    EXPECT_FLOAT_EQ(c->keys()[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(c->Evaluate(1.0f), 2.0f);
}

TEST(AnimationCurveTest, BadJsonIsRefusedWithAnErrorNamingTheFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"([1, 2])", "object"},
        {R"({"keys": 3})", "keys must be an array"},
        {R"({"keys": [{"time": 0, "value": 0}, 5]})", "keys[1] must be an object"},
        {R"({"keys": [{"value": 0}]})", "keys[0].time is missing"},
        {R"({"keys": [{"time": 0, "value": "high"}]})", "keys[0].value must be a number"},
        {R"({"keys": [{"time": 0, "value": 1, "outTangent": null}]})", "keys[0].outTangent must be a number"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier case cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(c.json), "curves.json").has_value()) << c.json;
        EXPECT_TRUE(log.Contains("curves.json")) << c.json;
        EXPECT_TRUE(log.Contains(c.field)) << c.json;
    }
}

// Curves inside a larger document (a screen's scale curve) report into its errors with their
// path; a misspelt member is refused rather than read as a flat tangent.
TEST(AnimationCurveTest, AFieldOfADocumentIsNamedByItsPathAndUnknownMembersAreRefused) {
    struct Case {
        const char* json;
        const char* line;
    };
    const Case cases[] = {
        {R"({"scale": {"keys": [{"time": 0, "value": 0, "outTangnet": 2}]}})",
         "win.json: scale.keys[0].outTangnet: unknown field (expected time, value, inTangent, outTangent)"},
        {R"({"scale": {"keys": [], "loop": true}})", "win.json: scale.loop: unknown field (expected keys)"},
        {R"({"scale": {"keys": [{"time": 0, "value": null}]}})",
         "win.json: scale.keys[0].value: expected a number, got null"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Kept in a named variable because JsonField takes its address.
        const nlohmann::json document = nlohmann::json::parse(c.json);
        AssetErrors errors("win.json");
        EXPECT_FALSE(AnimationCurve::FromJson(JsonField(&document, "", errors)["scale"]).has_value()) << c.json;
        // One mistake must give exactly one error, with no follow-up messages. The assertion also
        // guards the access to lines()[0] below.
        ASSERT_EQ(errors.count(), 1) << c.json;
        EXPECT_EQ(errors.lines()[0], c.line);
    }
}

}  // namespace
}  // namespace Engine
