/*
 * Words the error for a call whose payload types differ from the stored ones; it only logs, and
 * the template callers skip the call.
 */
#include "game/base/EventTable.h"

#include "engine/core/Debug.h"

namespace Rooftop::Flow {

void EventTable::LogPayloadMismatch(const std::string& eventName, const std::string& stored,
                                    const std::string& requested) {
    Engine::Debug::LogError("EventManager: event '" + eventName + "' carries payload (" + stored +
                            ") and cannot take (" + requested + "); the call is ignored");
}

}  // namespace Rooftop::Flow
