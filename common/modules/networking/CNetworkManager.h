#pragma once
// The network reachability module's contract: ask for a new check, and the last outcome.

#include "common/modules/Contract.h"

namespace Quillon::Common::Modules::Networking {

class NetworkManager;

enum class InternetStatus { None = 0, Connected = 1, NotReachable = 2 };

class CNetworkManager : public Contract<CNetworkManager> {
public:
    Engine::Rx::ReactiveCommand<> UpdateConnectionStatus;  // in: start a new check
    // Out: None from each enable until the first check ends; a new subscriber gets it at once.
    const Engine::Rx::IReadOnlyReactiveProperty<InternetStatus>& Status() const { return _state; }

private:
    friend class NetworkManager;
    Engine::Rx::ReactiveProperty<InternetStatus> _state{InternetStatus::None};
};

}  // namespace Quillon::Common::Modules::Networking
