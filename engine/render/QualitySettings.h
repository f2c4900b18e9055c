#pragma once
// The engine's named quality configurations and the one in force: how much of the costly
// rendering runs (blob shadows, the share of particles emitted), how strong the image effects'
// colour treatment and glow are, and the swap interval. Games
// pick a configuration by index (0 is the cheapest); the renderer and the particle systems read
// the current one every frame. Values belong to the running Runtime (each test starts from the
// defaults: "Low", "Medium", "High", "Ultra", with "High" in force).
//   QualitySettings::SetQualityLevel(QualitySettings::IndexOf("Medium"));

#include <string>
#include <vector>

namespace Engine {

struct QualityConfiguration {
    std::string name;
    bool shadows = true;          // blob shadows drawn
    float particleDetail = 1.0f;  // share of each particle system's maxParticles emitted, 0..1
    // How strongly image effects apply their colour treatment: 0 none, 1 as authored, above 1
    // richer (see BlitEffect::Scaled).
    float effectStrength = 1.0f;
    // How much the image effects let bright parts glow (0 none, 1 full): a halo of a few
    // texture reads per pixel, kept for the richest level.
    float glow = 0.0f;
    float maxPixelRatio = 3.0f;  // most framebuffer pixels per window unit (the browser's canvas)
};

// The per-Runtime values behind QualitySettings (a service).
struct QualitySettingsState {
    std::vector<QualityConfiguration> levels{{"Low", false, 0.25f, 0.8f, 0.0f, 1.5f},
                                             {"Medium", false, 0.5f, 1.0f, 0.0f, 2.0f},
                                             {"High", true, 1.0f, 1.1f, 0.0f, 2.5f},
                                             {"Ultra", true, 1.0f, 1.3f, 1.0f, 3.0f}};
    int current = 2;
    int vSyncCount = -1;  // 0: no vertical sync; n: every n-th vertical blank; -1: the window's own
};

class QualitySettings {
public:
    static QualitySettingsState& state();

    static std::vector<std::string> names();
    // The index of the configuration called `name`; -1 when there is none.
    static int IndexOf(const std::string& name);
    static int GetQualityLevel() { return state().current; }
    // Out-of-range indices are refused with an error and change nothing.
    static bool SetQualityLevel(int index);
    static const QualityConfiguration& current();

    static bool shadows() { return current().shadows; }
    static float particleDetail() { return current().particleDetail; }
    static float effectStrength() { return current().effectStrength; }
    static float glow() { return current().glow; }
    static int vSyncCount() { return state().vSyncCount; }
    // Clamped to 0..4. Until it is set the window keeps the swap interval it was opened with.
    static void SetVSyncCount(int count);
    // How many of `maxParticles` the current configuration lets a particle system keep.
    static int ParticleBudget(int maxParticles);
};

}  // namespace Engine
