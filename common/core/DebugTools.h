#pragma once
// The debug overlay switch: shows or hides the on-device console view and the frame-rate
// counter, and signals each exception report, with the crash image or, without one, by making
// the console view visible. Outside a forced run it switches its own object off and does nothing.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"

namespace Quillon::Common::Misc {

class DebugTools : public Engine::Behaviour {
public:
    DebugTools() = default;
    DebugTools(const DebugTools& other);
    ~DebugTools() override;

    // Authored.
    bool _forceExecutionInNonDevEnvironment = false;
    bool _console = false;
    bool _fps = false;
    Engine::Ref<Engine::Image> _crashSignalImage;
    Engine::Ref<Engine::GameObject> _consoleRootObj;
    Engine::Ref<Engine::GameObject> _fpsRootObj;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnException();
    void StopListening();

    std::uint32_t _listener = 0;
};

}  // namespace Quillon::Common::Misc
