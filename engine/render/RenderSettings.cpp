/*
 * Looks the settings up in the service on each call, so values follow whichever Runtime is
 * current.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"

namespace Engine {

RenderSettingsState& RenderSettings::state() {
    return Service<RenderSettingsState>();
}

Light* RenderSettings::sun() {
    return state().sun.Get();
}

void RenderSettings::SetSun(Light* light) {
    state().sun = light;
}

}  // namespace Engine
