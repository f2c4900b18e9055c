#pragma once
// The registry of enabled infos, by the type each registered under (the static type argument,
// not the run-time type). A type's list is made on first need and never removed, holds an info
// at most once, in registration order, and is the same list object for the whole run.
// Additions and removals are published synchronously to the subscribed systems.

#include <list>
#include <typeindex>
#include <unordered_map>

#include "common/core/Singleton.h"
#include "common/modules/info_systems/InfoCore.h"
#include "engine/rx/Subject.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {

using InfoImplementation::BaseInfoCore;
using InfoList = std::list<BaseInfoCore<>*>;

struct InfoEvent {
    std::type_index Type;
    BaseInfoCore<>* Info;
};

class Infos : public Singleton<Infos> {
public:
    Infos() = default;
    Infos(const Infos& other) : Singleton<Infos>(other), _logDebug(other._logDebug) {}

    bool _logDebug = false;  // authored: log every registration and removal
    Engine::Rx::Subject<InfoEvent> NewInfoAdded;
    Engine::Rx::Subject<InfoEvent> InfoRemoved;

    template <class T>
    void AddInfo(T* newInfo, InfoList::iterator& node) {
        Add(typeid(T), newInfo, node);
    }
    template <class T>
    void RemoveInfo(T* info, InfoList::iterator node) {
        Remove(typeid(T), info, node);
    }
    const InfoList& GetInfosOfType(std::type_index infoType) { return _infos[infoType]; }

private:
    void Add(const std::type_info& type, BaseInfoCore<>* info, InfoList::iterator& node);
    void Remove(const std::type_info& type, BaseInfoCore<>* info, InfoList::iterator node);

    std::unordered_map<std::type_index, InfoList> _infos;
};

}  // namespace Quillon::Common::InfoSystems::SystemImplementation
