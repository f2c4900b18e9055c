#pragma once
// An authored curve: keyframes (time, value, in and out tangents) joined by cubic Hermite
// segments, held flat at the first and last values outside the keys. An infinite tangent makes
// the segment a step (it keeps the left key's value). Keys are kept sorted by time.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class JsonField;

struct Keyframe {
    float time = 0.0f;  // seconds, or any unit the user of the curve chooses
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per time unit)
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends (a smooth step).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // From {"keys": [{"time", "value", "inTangent"?, "outTangent"?}, ...]}; unknown members are
    // refused. On bad data logs an error naming `source` and the field ("curves.json: keys[0].time
    // is missing"), and returns nothing.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& node, const std::string& source);
    // The same from a field of a larger document: errors go to its report, with the field's path.
    static std::optional<AnimationCurve> FromJson(const JsonField& curve);

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    void AddKey(Keyframe key);

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    // Time of the first and last keys (0 without keys).
    float startTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    void Sort();
    std::vector<Keyframe> _keys;
};

}  // namespace Engine
