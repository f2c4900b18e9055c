/*
 * Runs a reachability check as a coroutine and publishes its outcome on the contract. A command
 * from the contract stops the running check and starts another with the full time limit. The
 * coroutine loops over probe, judgement and back-off, polling once per frame. It keeps the request
 * in flight in _www, so that stopping it from outside can dispose the request too.
 */
#include "common/modules/networking/NetworkManager.h"

#include <algorithm>

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpRequest.h"
#include "engine/services/Clocks.h"
#include "engine/services/PlatformServices.h"

namespace Quillon::Common::Modules::Networking {

// Copies the settings and the clock only; the copy gets its own contract and subscriptions when it
// is enabled.
NetworkManager::NetworkManager(const NetworkManager& other)
    : Engine::Behaviour(other),
      _timeout(other._timeout),
      _stateAlwaysConnected(other._stateAlwaysConnected),
      _wwwForChinese(other._wwwForChinese),
      _probeUrl(other._probeUrl),
      _chineseProbeUrl(other._chineseProbeUrl),
      _requestTimeout(other._requestTimeout),
      _retryDelay(other._retryDelay),
      _maxRetryDelay(other._maxRetryDelay),
      _wallClock(other._wallClock) {}

void NetworkManager::OnEnable() {
    _contract = Extensions::Get<CNetworkManager>(this, "");
    // Subscribed before registering, so a user who finds the contract in the registry can ask for
    // a check at once.
    _lifeTimeDisposables.Add(_contract->UpdateConnectionStatus.Subscribe([this](Engine::Rx::Unit) { StartCheck(); }));
    _contract->_state.SetValue(InternetStatus::None);
    _lifeTimeDisposables.Add(All.TryRegister(_contract));
}

void NetworkManager::OnDisable() {
    StopCheck();
    _lifeTimeDisposables.Clear();
}

void NetworkManager::StartCheck() {
    if (_stateAlwaysConnected) {
        Engine::Debug::LogWarning("[MNetwork]: Connection state always is CONNECTED!!!");
        _contract->_state.SetValue(InternetStatus::Connected);
        return;
    }
    StopCheck();
    _waiterForInternet = StartCoroutine(CheckRoutine(_timeout));
}

void NetworkManager::StopCheck() {
    if (_waiterForInternet) StopCoroutine(_waiterForInternet);
    _waiterForInternet = {};
    DropRequest();
}

void NetworkManager::DropRequest() {
    if (_www) _www->Dispose();
    _www.reset();
}

Engine::Routine NetworkManager::CheckRoutine(float limit) {
    const std::function<double()> clock = _wallClock ? _wallClock : [] { return Engine::Clocks::BootSeconds(); };
    const double start = clock();
    auto elapsed = [&] { return clock() - start; };  // real seconds of this check
    double backOff = _retryDelay;
    _lastAttemptState = ConnectionAttemptState::None;
    const std::string& url = _wwwForChinese ? _chineseProbeUrl : _probeUrl;
    while (elapsed() < limit) {
        _lastAttemptState = ConnectionAttemptState::Wait;
        const double requestStart = elapsed();
        // Cut to what is left of the check. With the default times and probes that hang, the first
        // runs from 0 to 5 s, and the second starts at 5.25 s with 4.75 s instead of 5.
        const double requestLimit = std::min<double>(_requestTimeout, limit - requestStart);
        _www = Engine::Service<Engine::PlatformServices>().http.Get(url, requestLimit);
        while (!_www->IsDone() && elapsed() - requestStart < requestLimit) co_await Engine::WaitForNextFrame{};
        bool succeeded = _www->IsDone() && _www->Error().empty();
        _lastAttemptState = succeeded ? ConnectionAttemptState::Success : ConnectionAttemptState::Error;
        DropRequest();
        if (succeeded) break;
        // With the default delays, probes that fail at once are retried after 0.25, 0.5, 1, 2 and
        // again 2 s. The wait is cut at the limit, where the outer loop ends.
        const double retryAt = std::min<double>(elapsed() + backOff, limit);
        backOff = std::min<double>(backOff * 2.0, _maxRetryDelay);
        while (elapsed() < retryAt) co_await Engine::WaitForNextFrame{};
    }
    // With a limit of 0 or less no probe is sent, the attempt state stays None and the outcome is
    // NotReachable.
    bool connected = _lastAttemptState == ConnectionAttemptState::Success;
    _contract->_state.SetValue(connected ? InternetStatus::Connected : InternetStatus::NotReachable);
    _waiterForInternet = {};
}

}  // namespace Quillon::Common::Modules::Networking
