/*
 * Finds the scene's bus and fires the events without a payload or with a std::any one. Both
 * triggers get the bus from Instance, log if enabled, then run the listeners through Fire before
 * returning. The found bus is kept in a static reference shared by all callers.
 */
#include "game/base/EventManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

namespace Rooftop::Flow {

EventManager* EventManager::Instance() {
    if (EventManager* bus = _eventManager.Get()) return bus;
    _eventManager = Engine::FindObjectOfType<EventManager>();
    if (!_eventManager) {
        Engine::Debug::LogError("EventManager: the scene needs one active EventManager component; the call is ignored");
    }
    return _eventManager.Get();
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* bus = Instance();
    if (!bus) return;
    // This one fires too often to be worth a line.
    if (bus->EnableLogging && eventName != "ResourceGenerated") LogLine("", "Firing ", eventName);
    Fire<>(bus, eventName);
}

void EventManager::TriggerEvent(const std::string& eventName, const std::any& eventParam) {
    EventManager* bus = Instance();
    if (!bus) return;
    if (bus->EnableLogging) LogLine("[P] ", "Firing ", eventName);
    // Fire also returns true when nobody listens for the payload, so the no-payload listeners
    // still run.
    if (Fire<std::any>(bus, eventName, eventParam)) Fire<>(_eventManager.Get(), eventName);
}

void EventManager::LogLine(const char* prefix, const char* what, const std::string& eventName) {
    Engine::Debug::LogError(std::string(prefix) + what + eventName);
}

}  // namespace Rooftop::Flow
