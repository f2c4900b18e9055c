/*
 * Computes key tangents once at construction, then evaluates by locating the segment around a time
 * and blending its two keys. Euler rotations are interpolated as plain vectors and converted last,
 * while quaternions are slerped when linear, or blended as four-vectors and normalised when
 * smooth.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

namespace Engine {

template <class T>
Curve<T>::Curve(std::vector<Key> keys, Interpolation interpolation, bool wrapTangents)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    const int n = static_cast<int>(_keys.size());
    for (int i = 0; i < n; ++i) _keys[i].tangent = T{};
    if (n < 2) return;
    for (int i = 1; i + 1 < n; ++i) {
        float span = _keys[i + 1].time - _keys[i - 1].time;
        // The slope between both neighbours: values 0, 2, 6 at times 0, 1, 3 give the middle key 6
        // / 3 = 2 per second.
        if (span > 0.0f) _keys[i].tangent = (_keys[i + 1].value - _keys[i - 1].value) / span;
    }
    // A loop's seam: the key before the last and the key after the first are neighbours.
    if (wrapTangents && n > 2) {
        // The two end segments are added as if they met at the seam: keys at 0, 1, 3 and 4 seconds
        // give 1 + 1 = 2.
        float span = (_keys[1].time - _keys[0].time) + (_keys[n - 1].time - _keys[n - 2].time);
        if (span > 0.0f) {
            T tangent = (_keys[1].value - _keys[n - 2].value) / span;
            _keys[0].tangent = tangent;
            _keys[n - 1].tangent = tangent;
        }
    }
}

template <class T>
typename Curve<T>::Segment Curve<T>::Locate(float time) const {
    const int n = static_cast<int>(_keys.size());
    // With fewer than two keys there is no key at index + 1, so callers check the count before
    // reading it.
    if (n < 2 || time <= _keys.front().time) return {0, 0.0f, 0.0f};
    if (time >= _keys.back().time) return {n - 2, 1.0f, _keys[n - 1].time - _keys[n - 2].time};
    // The search finds the first key after the time, which relies on sorted keys: with keys at 0,
    // 1 and 3, time 2 gives index 1 and t = 0.5. Among keys that share a time, the last starts the
    // segment.
    auto after = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    int i = static_cast<int>(after - _keys.begin()) - 1;
    float span = _keys[i + 1].time - _keys[i].time;
    return {i, span > 0.0f ? (time - _keys[i].time) / span : 1.0f, span};
}

template <class T>
T Curve<T>::Evaluate(float time) const {
    if (_keys.empty()) return T{};
    if (_keys.size() == 1) return _keys.front().value;
    Segment s = Locate(time);
    const Key& a = _keys[s.index];
    const Key& b = _keys[s.index + 1];
    float t = s.t;
    if (_interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * t;
    // Tangents are per second but t runs over the whole segment, hence the scaling by its span.
    return Math::Hermite(a.value, a.tangent * s.span, b.value, b.tangent * s.span, t);
}

// The member definitions live in this file, so another value type needs a line here and in the
// header.
template class Curve<float>;
template class Curve<Vector3>;
template class Curve<Vector4>;

RotationCurve RotationCurve::FromEuler(std::vector<Curve<Vector3>::Key> degrees, Interpolation interpolation,
                                       bool wrapTangents) {
    return RotationCurve(Form::Euler, Curve<Vector3>(std::move(degrees), interpolation, wrapTangents), {});
}

RotationCurve RotationCurve::FromQuaternions(std::vector<Curve<Vector4>::Key> keys, Interpolation interpolation,
                                             bool wrapTangents) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        float len = glm::length(keys[i].value);
        keys[i].value = len > 0.0f ? keys[i].value / len : Vector4(0, 0, 0, 1);
        // Comparing with the predecessor after its own flip carries the sign along the whole
        // chain.
        if (i > 0 && glm::dot(keys[i].value, keys[i - 1].value) < 0.0f) keys[i].value = -keys[i].value;
    }
    return RotationCurve(Form::Quaternion, {}, Curve<Vector4>(std::move(keys), interpolation, wrapTangents));
}

Quaternion RotationCurve::Evaluate(float time) const {
    if (_form == Form::Euler) return Math::Euler(_euler.Evaluate(time));
    const auto& keys = _quaternion.keys();
    if (keys.empty()) return Quaternion(1, 0, 0, 0);
    auto toQuat = [](Vector4 v) { return glm::normalize(Quaternion(v.w, v.x, v.y, v.z)); };
    if (_quaternion.interpolation() == Interpolation::Linear && keys.size() > 1) {
        auto s = _quaternion.Locate(time);
        return glm::slerp(toQuat(keys[s.index].value), toQuat(keys[s.index + 1].value), s.t);
    }
    return toQuat(_quaternion.Evaluate(time));
}

}  // namespace Engine
