/*
 * Keeps one linked list of infos per registration type and gives each registrant its own list
 * position, so a later removal needs no search.
 */
#include "common/modules/info_systems/Infos.h"

#include "common/core/TypeName.h"
#include "engine/core/Debug.h"

namespace Quillon::Common::InfoSystems::SystemImplementation {

void Infos::Add(const std::type_info& type, BaseInfoCore<>* info, InfoList::iterator& node) {
    InfoList& list = _infos[std::type_index(type)];
    node = list.insert(list.end(), info);
    // Published after the insert, so a subscriber that reads the list already finds the info in
    // it.
    NewInfoAdded.OnNext(InfoEvent{type, info});
    if (_logDebug) Engine::Debug::Log("[Infos]:\tAdded info of type #" + TypeNameOf(type) + "#");
}

void Infos::Remove(const std::type_info& type, BaseInfoCore<>* info, InfoList::iterator node) {
    auto it = _infos.find(std::type_index(type));
    if (it == _infos.end()) return;
    // Erasing a list node leaves iterators to the other nodes valid, so the positions held by
    // other infos still work.
    it->second.erase(node);
    InfoRemoved.OnNext(InfoEvent{type, info});
    if (_logDebug) Engine::Debug::Log("[Infos]:\tRemoved info of type #" + TypeNameOf(type) + "#");
}

}  // namespace Quillon::Common::InfoSystems::SystemImplementation
