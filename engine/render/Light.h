#pragma once
// A directional light: parallel light travelling along its transform's +Z, with a colour and an
// intensity. The renderer lights the scene with RenderSettings' sun when set, otherwise with the
// first enabled light.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Engine {

enum class LightType { Directional };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    // The way the light travels (world, unit length).
    Vector3 direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
