#pragma once
// A keyframed curve of floats or vectors, sampled with linear or smooth (cubic Hermite)
// interpolation. Keys are sorted by time (seconds); before the first key and after the last
// the curve holds the end values. Smooth tangents are Catmull-Rom inside the curve and flat at
// its ends, or wrap around for looping clips whose last key repeats the first.

#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class Interpolation { Linear, Smooth };

template <class T>
class Curve {
public:
    struct Key {
        float time = 0.0f;  // seconds
        T value{};
        T tangent{};  // value units per second (computed)
    };
    // Where a time falls: between key `index` and `index + 1`, at fraction `t` in [0, 1].
    struct Segment {
        int index = 0;
        float t = 0.0f;
        float span = 0.0f;  // seconds between the two keys
    };

    Curve() = default;
    // Keys must be sorted by time; `wrapTangents` joins the ends smoothly (looping clips).
    Curve(std::vector<Key> keys, Interpolation interpolation, bool wrapTangents = false);

    bool empty() const { return _keys.empty(); }
    const std::vector<Key>& keys() const { return _keys; }
    Interpolation interpolation() const { return _interpolation; }
    float endTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    T Evaluate(float time) const;
    Segment Locate(float time) const;

private:
    std::vector<Key> _keys;
    Interpolation _interpolation = Interpolation::Linear;
};

// Rotation keys, as Euler angles in degrees (interpolated per angle, so turns past 180 degrees
// keep their direction) or as quaternions (shortest arc; linear is a slerp).
class RotationCurve {
public:
    enum class Form { Euler, Quaternion };
    RotationCurve() = default;
    static RotationCurve FromEuler(std::vector<Curve<Vector3>::Key> degrees, Interpolation interpolation,
                                   bool wrapTangents = false);
    // Key values are (x, y, z, w); each key is normalised and flipped onto the hemisphere of the one before.
    static RotationCurve FromQuaternions(std::vector<Curve<Vector4>::Key> xyzw, Interpolation interpolation,
                                         bool wrapTangents = false);

    bool empty() const { return _form == Form::Euler ? _euler.empty() : _quaternion.empty(); }
    Form form() const { return _form; }
    Quaternion Evaluate(float time) const;

private:
    RotationCurve(Form form, Curve<Vector3> euler, Curve<Vector4> quaternion)
        : _form(form), _euler(std::move(euler)), _quaternion(std::move(quaternion)) {}
    Form _form = Form::Euler;
    Curve<Vector3> _euler;
    Curve<Vector4> _quaternion;
};

extern template class Curve<float>;
extern template class Curve<Vector3>;
extern template class Curve<Vector4>;

}  // namespace Engine
