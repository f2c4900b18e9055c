/*
 * Reads and changes the quality state held as a service of the running Runtime. The accessors go
 * through state(), and the per-setting getters go through current(), so a new level shows at the
 * next read.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace Engine {

QualitySettingsState& QualitySettings::state() {
    return Service<QualitySettingsState>();
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> all;
    for (const QualityConfiguration& level : state().levels) all.push_back(level.name);
    return all;
}

int QualitySettings::IndexOf(const std::string& name) {
    const auto& levels = state().levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool QualitySettings::SetQualityLevel(int index) {
    QualitySettingsState& s = state();
    if (index < 0 || index >= static_cast<int>(s.levels.size())) {
        Debug::LogError("QualitySettings::SetQualityLevel: no quality configuration at index " + std::to_string(index));
        return false;
    }
    s.current = index;
    return true;
}

const QualityConfiguration& QualitySettings::current() {
    const QualitySettingsState& s = state();
    static const QualityConfiguration fallback{"Default", true, 1.0f};
    // `levels` can be edited directly through state(), so `current` may point past a shortened
    // list; the static fallback keeps the returned reference valid.
    if (s.current < 0 || s.current >= static_cast<int>(s.levels.size())) return fallback;
    return s.levels[static_cast<std::size_t>(s.current)];
}

void QualitySettings::SetVSyncCount(int count) {
    // A negative count becomes 0, so -1 cannot be restored through this call.
    state().vSyncCount = std::clamp(count, 0, 4);
}

int QualitySettings::ParticleBudget(int maxParticles) {
    const float detail = std::clamp(particleDetail(), 0.0f, 1.0f);
    const int budget = static_cast<int>(std::ceil(static_cast<float>(std::max(0, maxParticles)) * detail));
    // Rounding up and the minimum of one keep small systems visible: 10 particles at 0.25 give 3,
    // and a detail of 0 still gives 1.
    return maxParticles > 0 ? std::max(1, budget) : 0;
}

}  // namespace Engine
