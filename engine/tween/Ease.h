#pragma once
// Easing functions: how a tween's progress (0..1 of its duration) maps to the fraction of the way
// from start to end. The back eases overshoot by 1.70158 (about 10 %); elastic and back eases
// may leave 0..1 on the way.

namespace Engine::Tweening {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for progress `t` in 0..1 (t is clamped first).
float Evaluate(Ease ease, float t);

}  // namespace Engine::Tweening
