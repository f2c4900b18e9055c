#pragma once
// The live parameter values of one animator. Numbers cross kinds by casting (a float written to
// an int parameter is truncated toward zero, an int read as a float converts); bools and
// triggers are both flags. Anything else (an unknown name, a flag written as a number) is
// warned once per parameter and ignored; reads of it give 0 or false.

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace Engine {

class Component;

class AnimatorParameters {
public:
    // Every value back to its default (none without a controller); `owner` is named in warnings.
    void Reset(const AnimatorController* controller, const Component* owner);

    // `name` may be null when the caller only has the hash (warnings then show the hash).
    void SetFloat(int hash, const char* name, float value);
    void SetInteger(int hash, const char* name, int value);
    void SetBool(int hash, const char* name, bool value);
    float GetFloat(int hash, const char* name) const;
    int GetInteger(int hash, const char* name) const;
    bool GetBool(int hash, const char* name) const;

    bool Holds(const AnimatorCondition& condition) const;
    // Clears the triggers a taken transition tested.
    void ConsumeTriggers(const AnimatorTransition& transition);
    float Number(int index) const;  // float or int parameter by index

private:
    struct Value {
        float number = 0.0f;  // Float parameters
        int integer = 0;      // Int parameters
        bool flag = false;    // Bool and Trigger parameters
    };
    enum class Use { Number, Flag };
    // Index of a parameter usable as `use`, or -1 (warned).
    int Find(int hash, const char* name, Use use) const;
    void WarnOnce(int hash, const char* name, const char* what) const;

    const AnimatorController* _controller = nullptr;
    std::vector<Value> _values;
    const Component* _owner = nullptr;
    mutable std::vector<int> _warned;  // hashes already warned about
};

}  // namespace Engine
