#include "common/modules/Container.h"

#include <stdexcept>

#include "common/core/TypeName.h"
#include "engine/core/Debug.h"

namespace Quillon::Common {
namespace {

// The contract's dynamic type (taken of a reference: typeid of the pointer's dereference reads as a side effect).
const std::type_info& TypeOf(const Container::ContractPtr& contract) {
    const auto& object = *contract;
    return typeid(object);
}

}  // namespace

Engine::Rx::Disposable Container::Register(const ContractPtr& contract) {
    if (!contract) throw std::invalid_argument("contract");
    std::type_index key(TypeOf(contract));
    if (_state->contracts.count(key)) {
        throw std::logic_error("Current type " + TypeNameOf(TypeOf(contract)) + " of contract is exists in container");
    }
    std::uint64_t serial = _state->nextSerial++;
    std::weak_ptr<State> weak = _state;
    auto unregister = [weak, key, serial] {
        if (std::shared_ptr<State> state = weak.lock()) Unregister(*state, key, serial);
    };
    Entry& entry = _state->contracts[key];
    entry.contract = contract;
    entry.serial = serial;
    entry.onDisposed = contract->Disposed().Subscribe([unregister](Engine::Rx::Unit) { unregister(); });
    std::shared_ptr<State> keep = _state;  // a waiter may dispose the container
    keep->newContract.OnNext(contract);
    return Engine::Rx::Disposable::Create(unregister);
}

Engine::Rx::Disposable Container::TryRegister(const ContractPtr& contract) {
    try {
        return Register(contract);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[Container]: ") + error.what());
        return {};
    }
}

void Container::Unregister(State& state, std::type_index key, std::uint64_t serial) {
    auto it = state.contracts.find(key);
    // If serial 1 was removed and the class registered again as serial 2, the old handle changes
    // nothing.
    if (it == state.contracts.end() || it->second.serial != serial) return;
    // Copied out because erasing destroys the entry; erasing before disposal means a repeated call
    // finds nothing.
    Engine::Rx::Disposable watch = it->second.onDisposed;
    state.contracts.erase(it);
    watch.Dispose();
}

void Container::Dispose() {
    std::unordered_map<std::type_index, Entry> forgotten;
    // Swapping first leaves the loop on a local map that reentrant calls cannot alter. Serials
    // keep counting, so old handles cannot match later registrations.
    forgotten.swap(_state->contracts);
    for (auto& [key, entry] : forgotten) entry.onDisposed.Dispose();
}

bool Container::IsRegistered(const ContractPtr& contract) const {
    if (!contract) return false;
    auto it = _state->contracts.find(std::type_index(TypeOf(contract)));
    return it != _state->contracts.end() && it->second.contract == contract;
}

}  // namespace Quillon::Common
