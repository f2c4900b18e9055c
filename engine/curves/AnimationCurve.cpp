#include "engine/curves/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"

namespace Engine {
namespace {

// Reads a number field of key `index`; a missing optional field gives `fallback`.
bool ReadNumber(const nlohmann::json& key, const char* field, bool required, float fallback, float& out,
                const std::string& where, std::string& error) {
    auto it = key.find(field);
    if (it == key.end()) {
        if (required) {
            error = where + "." + field + " is missing";
            return false;
        }
        out = fallback;
        return true;
    }
    if (!it->is_number()) {
        error = where + "." + field + " must be a number";
        return false;
    }
    out = it->get<float>();
    if (!std::isfinite(out)) {
        error = where + "." + field + " must be finite";
        return false;
    }
    return true;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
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
    std::string error;
    std::vector<Keyframe> keys;
    auto list = node.is_object() ? node.find("keys") : node.end();
    if (!node.is_object()) {
        error = "the curve must be an object with a \"keys\" array";
    } else if (list == node.end() || !list->is_array()) {
        error = "keys must be an array of keyframes";
    } else {
        for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
            const nlohmann::json& key = (*list)[i];
            std::string where = "keys[" + std::to_string(i) + "]";
            if (!key.is_object()) {
                error = where + " must be an object";
                break;
            }
            Keyframe k;
            if (ReadNumber(key, "time", true, 0.0f, k.time, where, error) &&
                ReadNumber(key, "value", true, 0.0f, k.value, where, error) &&
                ReadNumber(key, "inTangent", false, 0.0f, k.inTangent, where, error) &&
                ReadNumber(key, "outTangent", false, 0.0f, k.outTangent, where, error)) {
                keys.push_back(k);
            }
        }
    }
    if (!error.empty()) {
        Debug::LogError("AnimationCurve in " + source + ": " + error);
        return std::nullopt;
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // First key later than `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    return Math::Hermite(a.value, a.outTangent * span, b.value, b.inTangent * span, s);
}

void AnimationCurve::AddKey(Keyframe key) {
    _keys.push_back(key);
    Sort();
}

void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace Engine
