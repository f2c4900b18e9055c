/*
 * Stores one value per controller parameter, at the same index as in the controller, so Reset must
 * run whenever the controller changes. Callers outside the state machine come in by hash and pass
 * through Find, which rejects unknown names and wrong kinds. Transition conditions and speed
 * multipliers come in by index through Holds and Number, which do no such checks. The controller
 * is held by plain pointer and must outlive its use here.
 */
#include "engine/animation/AnimatorParameters.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/BoneBinding.h"
#include "engine/content/IntegerConversion.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

bool IsFlag(AnimatorParameterType type) {
    return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
}

}  // namespace

void AnimatorParameters::Reset(const AnimatorController* controller, const Component* owner) {
    _controller = controller;
    _owner = owner;
    // Sizing the values to the parameter list keeps the indices aligned. The hashes already warned
    // about are kept, so a reset does not repeat old warnings.
    _values.assign(controller ? controller->parameters.size() : 0, Value{});
    for (std::size_t i = 0; i < _values.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        _values[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

void AnimatorParameters::WarnOnce(int hash, const char* name, const char* what) const {
    if (std::find(_warned.begin(), _warned.end(), hash) != _warned.end()) return;
    // Returns before the hash is recorded, so a problem met while warnings are off can still be
    // reported once they are turned on. An owner that is not an Animator has no such switch.
    if (const auto* animator = dynamic_cast<const Animator*>(_owner); animator && !animator->logWarnings) return;
    _warned.push_back(hash);
    std::string label = name ? "\"" + std::string(name) + "\"" : "with hash " + std::to_string(hash);
    Debug::LogWarning(PlayerLabel(_owner) + ": parameter " + label + what);
}

int AnimatorParameters::Find(int hash, const char* name, Use use) const {
    if (!_controller) {
        WarnOnce(hash, name, " used without a controller");
        return -1;
    }
    int index = _controller->FindParameter(hash);
    if (index < 0) {
        WarnOnce(hash, name, " does not exist");
        return -1;
    }
    // Both sides are booleans, so this catches either mismatch: SetBool on a Float gives false
    // against true. Float and Int both count as numbers and pass here; the accessors convert
    // between them.
    if (IsFlag(_controller->parameters[index].type) != (use == Use::Flag)) {
        WarnOnce(hash, name,
                 use == Use::Flag ? " is a number, not a bool or trigger" : " is a bool or trigger, not a number");
        return -1;
    }
    return index;
}

void AnimatorParameters::SetFloat(int hash, const char* name, float value) {
    int i = Find(hash, name, Use::Number);
    if (i < 0) return;
    // The parameter's own type picks the field to write, since Number later reads that same field
    // by type.
    if (_controller->parameters[i].type == AnimatorParameterType::Int) {
        _values[i].integer = SaturatingInteger<int>(value);
    } else {
        _values[i].number = value;
    }
}

void AnimatorParameters::SetInteger(int hash, const char* name, int value) {
    int i = Find(hash, name, Use::Number);
    if (i < 0) return;
    if (_controller->parameters[i].type == AnimatorParameterType::Int) {
        _values[i].integer = value;
    } else {
        // Large integers may round here, as a float holds whole numbers exactly up to 16777216;
        // 16777217 becomes 16777216.
        _values[i].number = static_cast<float>(value);
    }
}

void AnimatorParameters::SetBool(int hash, const char* name, bool value) {
    int i = Find(hash, name, Use::Flag);
    if (i >= 0) _values[i].flag = value;
}

float AnimatorParameters::Number(int index) const {
    return _controller->parameters[index].type == AnimatorParameterType::Int
               ? static_cast<float>(_values[index].integer)
               : _values[index].number;
}

float AnimatorParameters::GetFloat(int hash, const char* name) const {
    int i = Find(hash, name, Use::Number);
    return i < 0 ? 0.0f : Number(i);
}

int AnimatorParameters::GetInteger(int hash, const char* name) const {
    int i = Find(hash, name, Use::Number);
    if (i < 0) return 0;
    return _controller->parameters[i].type == AnimatorParameterType::Int ? _values[i].integer
                                                                         : SaturatingInteger<int>(_values[i].number);
}

bool AnimatorParameters::GetBool(int hash, const char* name) const {
    int i = Find(hash, name, Use::Flag);
    // The index test comes first, so a failed lookup gives false without indexing at -1.
    return i >= 0 && _values[i].flag;
}

// Greater and Less go through Number and so work on both numeric types. Equals and NotEqual
// compare the integer field with the threshold converted to int, so a threshold of 3.0 matches the
// integer 3.
bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
    const Value& v = _values[c.parameter];
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.flag;
        case AnimatorConditionMode::IfNot:
            return !v.flag;
        case AnimatorConditionMode::Greater:
            return Number(c.parameter) > c.threshold;
        case AnimatorConditionMode::Less:
            return Number(c.parameter) < c.threshold;
        case AnimatorConditionMode::Equals:
            return v.integer == SaturatingInteger<int>(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return v.integer != SaturatingInteger<int>(c.threshold);
    }
    return false;
}

void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        // A Bool tested by the same transition keeps its value, and triggers the transition did
        // not test stay set for others.
        if (_controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            _values[c.parameter].flag = false;
    }
}

}  // namespace Engine
