#pragma once
// One table of the event bus: event name -> listener chain. A name carries chains of one payload
// type only; a call with another payload type under that name is a programming error, logged at
// error level and otherwise ignored. A name whose chain became empty keeps its entry.

#include <memory>
#include <string>
#include <unordered_map>

#include "common/core/TypeName.h"
#include "game/base/ListenerChain.h"

namespace Rooftop::Flow {

class EventTable {
public:
    EventTable() = default;
    // Not copied or moved: the lookup cache points into the table's own map.
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;

    template <class... Args>
    void Subscribe(const std::string& eventName, const EventListener<Args...>& listener) {
        auto it = _chains.find(eventName);
        if (it == _chains.end()) {
            auto entry = std::make_unique<Entry<Args...>>();
            entry->chain.Add(listener);
            _chains.emplace(eventName, std::move(entry));
        } else if (auto* entry = Typed<Args...>(eventName, *it->second)) {
            entry->chain.Add(listener);
        }
    }

    template <class... Args>
    void Unsubscribe(const std::string& eventName, const EventListener<Args...>& listener) {
        auto it = _chains.find(eventName);
        if (it == _chains.end()) return;
        if (auto* entry = Typed<Args...>(eventName, *it->second)) entry->chain.Remove(listener);
    }

    // The chain stored under the name in `chain` (null for an unknown name). False, with the
    // error logged, when the name stores another payload type. The chain stays where it is until
    // the table is destroyed (entries are never erased), but a caller that runs listeners keeps
    // a copy of the handle, as a listener may destroy the table.
    template <class... Args>
    bool Chain(const std::string& eventName, const ListenerChain<Args...>*& chain) const {
        chain = nullptr;
        EntryBase* found = Find(eventName);
        if (!found) return true;
        auto* entry = Typed<Args...>(eventName, *found);
        if (entry) chain = &entry->chain;
        return entry != nullptr;
    }

private:
    struct EntryBase {
        explicit EntryBase(const void* key) : payloadKey(key) {}
        virtual ~EntryBase() = default;
        virtual std::string PayloadNames() const = 0;
        const void* const payloadKey;  // the address of Entry<Args...>::kKey: one per payload type list
    };
    template <class... Args>
    struct Entry final : EntryBase {
        Entry() : EntryBase(&kKey) {}
        std::string PayloadNames() const override { return Quillon::Common::TypeNamesOf<Args...>(); }
        ListenerChain<Args...> chain;
        static inline char kKey = 0;  // writable, so never merged with another variable
    };

    template <class... Args>
    static Entry<Args...>* Typed(const std::string& eventName, EntryBase& entry) {
        if (entry.payloadKey == &Entry<Args...>::kKey) return static_cast<Entry<Args...>*>(&entry);
        LogPayloadMismatch(eventName, entry.PayloadNames(), Quillon::Common::TypeNamesOf<Args...>());
        return nullptr;
    }
    static void LogPayloadMismatch(const std::string& eventName, const std::string& stored,
                                   const std::string& requested);

    // Triggers come in runs of the same name: the last name found is compared before hashing.
    EntryBase* Find(const std::string& eventName) const {
        if (_lastName && *_lastName == eventName) return _lastEntry;
        auto it = _chains.find(eventName);
        if (it == _chains.end()) return nullptr;
        _lastName = &it->first;  // map nodes stay put: entries are never erased
        _lastEntry = it->second.get();
        return _lastEntry;
    }

    std::unordered_map<std::string, std::unique_ptr<EntryBase>> _chains;
    mutable const std::string* _lastName = nullptr;
    mutable EntryBase* _lastEntry = nullptr;
};

}  // namespace Rooftop::Flow
