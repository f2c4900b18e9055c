#pragma once
// Shakes its object (the camera) by the impulses it feels: each Effects stage it moves the local
// position by the current signal x gain, after restoring the position it had before the last
// offset. When something else moved the object since, that new position is the base instead.
// Disabling restores the position.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {

class ImpulseChannel;

class ImpulseListener : public Behaviour {
public:
    ImpulseListener() = default;
    // Authored fields only: the clone has applied no offset.
    ImpulseListener(const ImpulseListener& other) : Behaviour(other), gain(other.gain) {}

    float gain = 1.0f;

    // The offset applied now (local units).
    Vector3 appliedOffset() const { return _applied; }
    // The Effects stage.
    void Apply(const ImpulseChannel& channel, double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeBack();

    Vector3 _applied{0.0f};
    Vector3 _base{0.0f};     // the local position before the offset
    Vector3 _written{0.0f};  // the local position as we left it
};

}  // namespace Engine
