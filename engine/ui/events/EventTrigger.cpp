/*
 * Keeps one flat list of entries for all event types; raising one scans it from the front and
 * invokes each entry whose type matches, in list order.
 */
#include "engine/ui/events/EventTrigger.h"

namespace Engine {

void EventTrigger::AddListener(EventTriggerType type, UiEvent<BaseEventData&>::Listener listener) {
    Entry entry;
    entry.eventID = type;
    entry.callback.AddPersistentListener(std::move(listener));
    triggers.push_back(std::move(entry));
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& e) {
    // By index: a callback may add entries.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
    }
}

}  // namespace Engine
