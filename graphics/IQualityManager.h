#pragma once
// What the image effects and quality-dependent objects need of the quality manager: the level
// in force, the loaded settings, starting it, choosing a level and hearing of changes.

#include <cstdint>
#include <functional>

#include "graphics/GraphicsSettings.h"
#include "graphics/Quality.h"

namespace Brimlow::GameGraphics {

class IQualityManager {
public:
    using ListenerId = std::uint32_t;
    virtual ~IQualityManager() = default;
    virtual Quality quality() const = 0;
    // Null until InitManager has loaded them.
    virtual GraphicsSettings* Settings() = 0;
    virtual void InitManager() = 0;
    virtual void SetQuality(Quality quality) = 0;
    // Raised after the level changes; remove with the id returned.
    virtual ListenerId AddOnQualityChanged(std::function<void()> listener) = 0;
    virtual void RemoveOnQualityChanged(ListenerId id) = 0;
};

}  // namespace Brimlow::GameGraphics
