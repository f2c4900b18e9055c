#pragma once
// The game's publish-subscribe bus, placed once in the scene. Components raise events by name and
// whoever listens under that name is called at once, inside the raiser's call, in subscription
// order. Listeners take no payload, one `std::any` payload, or one, two or three typed payloads;
// each shape has its own table, so listeners of different shapes under one name never meet,
// except that an `any` trigger also reaches the no-payload listeners and a one-typed trigger
// also reaches the `any` listeners of the same name.
// Components subscribe in OnEnable and unsubscribe in OnDisable with a listener bound to
// themselves: StartListening(name, this, &Type::Method) / StopListening(name, this, &Type::Method).
// Event names are static strings on the class that owns the event, named with an _Event suffix:
//   static inline const std::string Bot_Death_Event = "BotDeath";
// Main thread only.

#include <any>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/base/EventTable.h"

namespace Rooftop::Flow {

class EventManager final : public Engine::Component {
public:
    // When set, every subscribe, unsubscribe and trigger writes a line at error level.
    bool EnableLogging = false;

    EventManager() = default;
    // A clone starts with empty tables: only the authored switch is copied.
    EventManager(const EventManager& other) : Engine::Component(other), EnableLogging(other.EnableLogging) {}

    // The bus: the one found (and kept) the first time, searched again only while none is kept.
    // Null, with an error line, when the scene has no active EventManager; the call that asked
    // then does nothing.
    static EventManager* Instance();

    template <class... Args>
    static void StartListening(const std::string& eventName, const EventListener<Args...>& listener);
    // Removes one occurrence of an equal listener. Does nothing (and searches nothing) once the
    // bus is gone, as during shutdown.
    template <class... Args>
    static void StopListening(const std::string& eventName, const EventListener<Args...>& listener);

    template <class T, class M>
    static void StartListening(const std::string& eventName, T* target, M method) {
        StartListening(eventName, MethodListener<M>::Type::Method(target, method));
    }
    template <class T, class M>
    static void StopListening(const std::string& eventName, T* target, M method) {
        StopListening(eventName, MethodListener<M>::Type::Method(target, method));
    }
    template <class R, class... P>
    static void StartListening(const std::string& eventName, R (*function)(P...)) {
        StartListening(eventName, EventListener<std::decay_t<P>...>::Function(function));
    }
    template <class R, class... P>
    static void StopListening(const std::string& eventName, R (*function)(P...)) {
        StopListening(eventName, EventListener<std::decay_t<P>...>::Function(function));
    }

    // No payload: reaches the no-payload listeners only.
    static void TriggerEvent(const std::string& eventName);
    // `any` payload: the `any` listeners, then the no-payload listeners of the name.
    static void TriggerEvent(const std::string& eventName, const std::any& eventParam);
    // One typed payload: the listeners of that type, then the `any` listeners with the payload boxed.
    template <class T>
    static void TriggerEvent(const std::string& eventName, const T& eventParam);
    // Two or three typed payloads: the listeners of exactly those types.
    template <class T, class U>
    static void TriggerEvent(const std::string& eventName, const T& eventParam1, const U& eventParam2);
    template <class T, class U, class V>
    static void TriggerEvent(const std::string& eventName, const T& eventParam1, const U& eventParam2,
                             const V& eventParam3);

private:
    // The table of a payload shape and the prefix of its log lines ("[T] Subscribed to X").
    struct Shape {
        EventTable EventManager::*table;
        const char* prefix;
    };
    template <class... Args>
    static constexpr Shape ShapeOf();
    // Invokes the chain of the name in `bus` (nothing when it is null). False when there is no bus
    // or the name stores another payload type (logged): the trigger stops there.
    template <class... Args>
    static bool Fire(EventManager* bus, const std::string& eventName, const Args&... args);
    // Logs and fires the one table of exactly these payload types (two or three payloads).
    template <class... Payload>
    static void TriggerOnly(const std::string& eventName, const Payload&... payload);
    static void LogLine(const char* prefix, const char* what, const std::string& eventName);

    EventTable _eventDictionary;       // no payload
    EventTable _eventParamDictionary;  // one std::any payload
    EventTable _oneParamDictionary;
    EventTable _twoParamDictionary;
    EventTable _threeParamDictionary;

    static inline Engine::Ref<EventManager> _eventManager;  // reads empty once the bus is destroyed
};

// ---- templates -------------------------------------------------------------------------------

template <class... Args>
constexpr EventManager::Shape EventManager::ShapeOf() {
    static_assert(sizeof...(Args) <= 3, "events carry at most three payloads");
    if constexpr (sizeof...(Args) == 0) {
        return {&EventManager::_eventDictionary, ""};
    } else if constexpr (sizeof...(Args) == 1 && (std::is_same_v<Args, std::any> && ...)) {
        return {&EventManager::_eventParamDictionary, "[P] "};
    } else if constexpr (sizeof...(Args) == 1) {
        return {&EventManager::_oneParamDictionary, "[T] "};
    } else if constexpr (sizeof...(Args) == 2) {
        return {&EventManager::_twoParamDictionary, "[T,U] "};
    } else {
        return {&EventManager::_threeParamDictionary, "[T,U,V] "};
    }
}

template <class... Args>
void EventManager::StartListening(const std::string& eventName, const EventListener<Args...>& listener) {
    EventManager* bus = Instance();
    if (!bus) return;
    if (bus->EnableLogging) LogLine(ShapeOf<Args...>().prefix, "Subscribed to ", eventName);
    (bus->*ShapeOf<Args...>().table).Subscribe(eventName, listener);
}

template <class... Args>
void EventManager::StopListening(const std::string& eventName, const EventListener<Args...>& listener) {
    EventManager* bus = _eventManager.Get();
    if (!bus) return;
    if (bus->EnableLogging) LogLine(ShapeOf<Args...>().prefix, "Unsubscribed from ", eventName);
    (bus->*ShapeOf<Args...>().table).Unsubscribe(eventName, listener);
}

// After a chain has run, callers read the bus again: one of its listeners may have destroyed it.
template <class... Args>
bool EventManager::Fire(EventManager* bus, const std::string& eventName, const Args&... args) {
    if (!bus) return false;
    const ListenerChain<Args...>* chain = nullptr;
    if (!(bus->*ShapeOf<Args...>().table).Chain(eventName, chain)) return false;
    if (chain) chain->Invoke(args...);  // Invoke holds the listeners while they run
    return true;
}

template <class T>
void EventManager::TriggerEvent(const std::string& eventName, const T& eventParam) {
    using Payload = std::decay_t<T>;
    if constexpr (std::is_same_v<Payload, std::any>) {
        TriggerEvent(eventName, static_cast<const std::any&>(eventParam));
    } else {
        EventManager* bus = Instance();
        if (!bus) return;
        if (bus->EnableLogging) LogLine(ShapeOf<Payload>().prefix, "Firing ", eventName);
        const Payload& payload = eventParam;
        if (!Fire<Payload>(bus, eventName, payload)) return;
        bus = _eventManager.Get();
        const ListenerChain<std::any>* boxedListeners = nullptr;
        if (bus && bus->_eventParamDictionary.Chain(eventName, boxedListeners) && boxedListeners &&
            !boxedListeners->empty()) {
            boxedListeners->Invoke(std::any(payload));
        }
    }
}

template <class... Payload>
void EventManager::TriggerOnly(const std::string& eventName, const Payload&... payload) {
    EventManager* bus = Instance();
    if (!bus) return;
    if (bus->EnableLogging) LogLine(ShapeOf<Payload...>().prefix, "Firing ", eventName);
    Fire<Payload...>(bus, eventName, payload...);
}

template <class T, class U>
void EventManager::TriggerEvent(const std::string& eventName, const T& eventParam1, const U& eventParam2) {
    TriggerOnly<std::decay_t<T>, std::decay_t<U>>(eventName, eventParam1, eventParam2);
}

template <class T, class U, class V>
void EventManager::TriggerEvent(const std::string& eventName, const T& eventParam1, const U& eventParam2,
                                const V& eventParam3) {
    TriggerOnly<std::decay_t<T>, std::decay_t<U>, std::decay_t<V>>(eventName, eventParam1, eventParam2, eventParam3);
}

}  // namespace Rooftop::Flow
