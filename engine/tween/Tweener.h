#pragma once
// A tween of one value through a getter and a setter: from the value read when the tween first
// runs to `end`, over `duration` seconds. Works for float, Vector2, Vector3, Color and Quaternion
// (which turns along the shorter arc).

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace Engine::Tweening {

// The value `f` of the way from a to b; f may leave 0..1 (overshooting eases, incremental loops).
template <class T>
T Interpolate(const T& a, const T& b, float f) {
    return a + (b - a) * f;
}
inline Color Interpolate(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float f) {
    return glm::normalize(glm::slerp(a, b, f));
}

template <class T>
class Tweener final : public TweenCore {
public:
    Tweener(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _duration(std::max(0.0f, duration)) {}

    double LoopDuration() const override { return _duration; }
    void Release() override {
        TweenCore::Release();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    void Startup() override {
        if (_getter) _start = _getter();
    }
    void ApplyAt(double position, int, int increments, bool, bool) override {
        if (_setter) _setter(Interpolate(_start, _end, EasedFraction(position) + static_cast<float>(increments)));
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end;
    float _duration;  // seconds of one loop
};

}  // namespace Engine::Tweening
