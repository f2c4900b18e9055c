#include "engine/services/PlatformServices.h"

#include "engine/core/Runtime.h"

namespace Engine {

PlatformServices::PlatformServices(Runtime& runtime) : _runtime(runtime) {
    // Before the input snapshot's consumers: callbacks land at the start of the frame.
    _hook = runtime.AddHook(
        FrameStage::Input,
        [this] {
            http.Poll();
            social.Update();
        },
        -100);
}

PlatformServices::~PlatformServices() { _runtime.RemoveHook(_hook); }

PlatformServices& PlatformServices::Current() { return Runtime::Current().Service<PlatformServices>(); }

}  // namespace Engine
