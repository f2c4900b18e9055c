#pragma once
// Scene-wide look: ambient light, the sky gradient that "Skybox" cameras clear to, distance fog
// and the sun. Values belong to the running Runtime (each test starts from the defaults).

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The per-Runtime values behind RenderSettings (a service).
struct RenderSettingsState {
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.0f};
    Color skyColor{0.36f, 0.58f, 0.86f, 1.0f};      // top of the view
    Color horizonColor{0.78f, 0.86f, 0.94f, 1.0f};  // bottom of the view
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;  // world units (linear fog)
    float fogEndDistance = 300.0f;  // world units (linear fog)
    float fogDensity = 0.01f;       // per world unit (exponential fogs)
    Ref<Light> sun;
};

class RenderSettings {
public:
    static RenderSettingsState& state();

    static Color ambientLight() { return state().ambientLight; }
    static void SetAmbientLight(Color c) { state().ambientLight = c; }
    static bool fog() { return state().fog; }
    static void SetFog(bool on) { state().fog = on; }
    static FogMode fogMode() { return state().fogMode; }
    static void SetFogMode(FogMode mode) { state().fogMode = mode; }
    static Color fogColor() { return state().fogColor; }
    static void SetFogColor(Color c) { state().fogColor = c; }
    static float fogStartDistance() { return state().fogStartDistance; }
    static void SetFogStartDistance(float d) { state().fogStartDistance = d; }
    static float fogEndDistance() { return state().fogEndDistance; }
    static void SetFogEndDistance(float d) { state().fogEndDistance = d; }
    static float fogDensity() { return state().fogDensity; }
    static void SetFogDensity(float d) { state().fogDensity = d < 0.0f ? 0.0f : d; }
    static Light* sun();
    static void SetSun(Light* light);
};

}  // namespace Engine
