#pragma once
// A soft dark spot on the ground under its object (a character's feet, a barrel), drawn flat and
// blended with the transparent parts: the cheap shadow that keeps figures standing on the roof.
// It lies horizontally at the object's world position plus `offset`.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {

class BlobShadow : public Behaviour {
public:
    float radius = 0.45f;               // world units
    float opacity = 0.45f;              // 0..1 at the centre
    Vector3 offset{0.0f, 0.02f, 0.0f};  // world units, above the ground to avoid z-fighting

    // Where the spot lies (world units).
    Vector3 groundPoint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
