#pragma once
// The one container of the program, where every module registers its contract: Modules::All.

#include "common/modules/Container.h"

namespace Quillon::Common::Modules {

inline Container All;

// For an enable hook: registers the contract in All unless this very contract is registered
// already (a module that keeps no registration handle, enabled again). A refusal is logged,
// never thrown out of the hook.
inline Engine::Rx::Disposable RegisterInAll(const Container::ContractPtr& contract) {
    if (All.IsRegistered(contract)) return {};
    return All.TryRegister(contract);
}

}  // namespace Quillon::Common::Modules
