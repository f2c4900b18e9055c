/*
 * Drives HTTP polling, then social SDK updates, from a frame hook that captures this and is
 * removed on destruction.
 */
#include "engine/services/PlatformServices.h"

#include "engine/core/Runtime.h"

namespace Engine {

PlatformServices::PlatformServices(Runtime& runtime) : _runtime(runtime) {
    _hook = runtime.AddHook(FrameStage::PlatformCallbacks, [this] {
        http.Poll();
        social.Update();
    });
}

PlatformServices::~PlatformServices() {
    _runtime.RemoveHook(_hook);
}

}  // namespace Engine
