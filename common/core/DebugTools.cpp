/*
 * Ties a log listener to the component's enabled time and turns exception entries into something
 * visible on screen. Enabling registers the listener and applies the two visibility flags;
 * disabling or destruction removes it. The listener id is the shared state, with 0 meaning not
 * registered.
 */
#include "common/core/DebugTools.h"

#include "engine/core/Debug.h"

namespace Quillon::Common::Misc {

namespace {
void Show(Engine::GameObject* object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

// _listener is left at 0 because the registered callback captures the source object. A copied id
// would let the clone remove the source's listener.
DebugTools::DebugTools(const DebugTools& other)
    : Engine::Behaviour(other),
      _forceExecutionInNonDevEnvironment(other._forceExecutionInNonDevEnvironment),
      _console(other._console),
      _fps(other._fps),
      _crashSignalImage(other._crashSignalImage),
      _consoleRootObj(other._consoleRootObj),
      _fpsRootObj(other._fpsRootObj) {}

// The callback holds this, so it must be gone before the object is.
DebugTools::~DebugTools() {
    StopListening();
}

void DebugTools::OnEnable() {
    if (!_forceExecutionInNonDevEnvironment) {
        gameObject()->SetActive(false);
        return;
    }
    if (Engine::Image* image = _crashSignalImage.Get()) image->gameObject()->SetActive(false);
    if (_listener == 0) {
        _listener = Engine::Debug::AddLogListener([this](const std::string&, const std::string&, Engine::LogType type) {
            if (type == Engine::LogType::Exception) OnException();
        });
    }
    Show(_consoleRootObj.Get(), _console);
    Show(_fpsRootObj.Get(), _fps);
}

void DebugTools::OnDisable() {
    StopListening();
}

void DebugTools::StopListening() {
    if (_listener == 0) return;
    Engine::Debug::RemoveLogListener(_listener);
    _listener = 0;
}

void DebugTools::OnException() {
    if (Engine::Image* image = _crashSignalImage.Get()) {
        image->gameObject()->SetActive(true);
    } else {
        Show(_consoleRootObj.Get(), true);
    }
}

void DebugTools::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(_crashSignalImage);
    map.Remap(_consoleRootObj);
    map.Remap(_fpsRootObj);
}

}  // namespace Quillon::Common::Misc
