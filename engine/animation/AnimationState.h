#pragma once
// One clip of a legacy Animation player and how it plays: time (seconds in double as the clocks,
// growing past the length for looping clips), speed, blend weight, enabled (an enabled state plays and takes
// part in the pose) and wrap mode.

#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace Engine {

enum class WrapMode {
    Default,      // the clip's own loop flag: Loop or Once
    Once,         // stops at the end and rewinds to 0
    Loop,         // starts over
    ClampForever  // holds the last pose and keeps playing
};

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : _name(std::move(name)), _clip(std::move(clip)) {}

    const std::string& name() const { return _name; }
    const std::shared_ptr<const AnimationClip>& clip() const { return _clip; }
    float length() const { return _clip->length(); }

    double time() const { return _time; }
    void SetTime(double seconds) { _time = seconds; }
    float normalizedTime() const { return static_cast<float>(_time / length()); }
    void SetNormalizedTime(float t) { _time = static_cast<double>(t) * length(); }
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode mode) { _wrapMode = mode; }
    // The wrap mode with Default resolved from the clip.
    WrapMode effectiveWrapMode() const;

private:
    std::string _name;
    std::shared_ptr<const AnimationClip> _clip;
    double _time = 0.0;
    float _speed = 1.0f;
    float _weight = 1.0f;
    bool _enabled = false;
    WrapMode _wrapMode = WrapMode::Default;
};

}  // namespace Engine
