#pragma once
// One table of the event bus: event name -> listener chain. A name carries chains of one payload
// type only; a call with another payload type under that name is a programming error, logged at
// error level and otherwise ignored. A name whose chain became empty keeps its entry.

#include <memory>
#include <string>
#include <unordered_map>

#include "common/core/TypeName.h"
#include "game/flow/ListenerChain.h"

namespace Rooftop::Flow {

class EventTable {
public:
    template <class... Args>
    void Subscribe(const std::string& eventName, const EventListener<Args...>& listener) {
        auto it = _chains.find(eventName);
        if (it == _chains.end()) {
            auto entry = std::make_unique<Entry<Args...>>();
            entry->chain = entry->chain.Combine(listener);
            _chains.emplace(eventName, std::move(entry));
        } else if (auto* entry = Typed<Args...>(eventName, *it->second)) {
            entry->chain = entry->chain.Combine(listener);
        }
    }

    template <class... Args>
    void Unsubscribe(const std::string& eventName, const EventListener<Args...>& listener) {
        auto it = _chains.find(eventName);
        if (it == _chains.end()) return;
        if (auto* entry = Typed<Args...>(eventName, *it->second)) entry->chain = entry->chain.Remove(listener);
    }

    // Copies the chain stored under the name into `chain` (empty for an unknown name). False, with
    // the error logged, when the name stores another payload type.
    template <class... Args>
    bool Chain(const std::string& eventName, ListenerChain<Args...>& chain) const {
        auto it = _chains.find(eventName);
        if (it == _chains.end()) return true;
        auto* entry = Typed<Args...>(eventName, *it->second);
        if (entry) chain = entry->chain;
        return entry != nullptr;
    }

private:
    struct EntryBase {
        virtual ~EntryBase() = default;
        virtual std::string PayloadNames() const = 0;
    };
    template <class... Args>
    struct Entry final : EntryBase {
        std::string PayloadNames() const override { return Quillon::Common::TypeNamesOf<Args...>(); }
        ListenerChain<Args...> chain;
    };

    template <class... Args>
    static Entry<Args...>* Typed(const std::string& eventName, EntryBase& entry) {
        auto* typed = dynamic_cast<Entry<Args...>*>(&entry);
        if (!typed) LogPayloadMismatch(eventName, entry.PayloadNames(), Quillon::Common::TypeNamesOf<Args...>());
        return typed;
    }
    static void LogPayloadMismatch(const std::string& eventName, const std::string& stored,
                                   const std::string& requested);

    std::unordered_map<std::string, std::unique_ptr<EntryBase>> _chains;
};

}  // namespace Rooftop::Flow
