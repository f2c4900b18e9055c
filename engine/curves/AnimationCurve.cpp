/*
 * Builds keyframe curves from numbers or JSON and samples them. Construction and AddKey both end
 * in a sort by time, which Evaluate needs for its end checks and binary search. Reading JSON stops
 * at the first bad field and gives no curve rather than a partial one.
 */
#include "engine/curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/content/JsonField.h"
#include "engine/core/Math.h"

namespace Engine {
namespace {

// A number member of a key. An absent optional one leaves `out` as it is; a written null is
// refused (a tangent left out is flat, one written as null is a mistake).
bool ReadNumber(const JsonField& key, const char* name, bool required, float& out) {
    const JsonField field = key[name];
    if (!field.present()) return !required || field.Fail("is missing");
    if (!field.exists()) return field.FailExpected("a number");
    const std::optional<float> number = field.CheckedNumber();
    // Written only for a valid number, so a tangent that is left out keeps the Keyframe default of
    // 0.
    if (number) out = *number;
    return number.has_value();
}

bool ReadKey(const JsonField& key, Keyframe& k) {
    return key.ExpectObject() && key.ExpectOnly({"time", "value", "inTangent", "outTangent"}) &&
           ReadNumber(key, "time", true, k.time) && ReadNumber(key, "value", true, k.value) &&
           ReadNumber(key, "inTangent", false, k.inTangent) && ReadNumber(key, "outTangent", false, k.outTangent);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then flat. From (0, 0) to (2, 10) it is 5
    // at both keys, which makes the Hermite segment a straight line.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& node, const std::string& source) {
    AssetErrors errors(source, AssetErrors::Keep::First, AssetErrors::Phrasing::Subject);
    return FromJson(JsonField(&node, "", errors));
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const JsonField& curve) {
    if (!curve.isObject()) {
        curve.FailExpected("an object with a \"keys\" array");
        return std::nullopt;
    }
    const JsonField list = curve["keys"];
    if (!list.isArray()) {
        list.FailExpected("an array of keyframes");
        return std::nullopt;
    }
    if (!curve.ExpectOnly({"keys"})) return std::nullopt;
    std::vector<Keyframe> keys(list.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!ReadKey(list.At(i), keys[i])) return std::nullopt;
    }
    // The keys may be listed in any order, as the constructor sorts them. An empty array is
    // accepted and gives a curve that evaluates to 0.
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key later than `time`; the segment is [next - 1, next].
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks above leave a key on both sides of `time`. Where keys share a time the last
    // one starts the segment: with values 0 and 5 both at time 1 between other keys, Evaluate(1)
    // gives 5.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Has to come before the Hermite call, where an infinite tangent would spoil the arithmetic.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    // Tangents are slopes per time unit while s runs from 0 to 1, so they are scaled by the span:
    // slope 3 over 2 units becomes 6.
    return Math::Hermite(a.value, a.outTangent * span, b.value, b.inTangent * span, s);
}

void AnimationCurve::AddKey(Keyframe key) {
    _keys.push_back(key);
    Sort();
}

// Stable, so keys with equal times stay in the order they were given and the jump between them
// keeps its direction.
void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace Engine
